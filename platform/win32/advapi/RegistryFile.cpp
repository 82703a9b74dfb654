/*
 * Keeps the registry tree and converts it to and from text made of bracketed key lines and
 * name=data lines. parseStore joins continued lines, then passes key lines to Hive::create and
 * value lines to readValueLine; formatStore walks the keys in map order and writes each value
 * through formatData. The tree is stored flat, with the upper-cased full path as the map key,
 * while each entry keeps its own spelling for output. Lines that cannot be read are skipped
 * without an error, so they are absent from the text written next.
 */
#include "platform/win32/advapi/RegistryFile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace win32::registry {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    return upperCase(a) == upperCase(b);
}

// The inverse of readQuoted: a"b\c becomes "a\"b\\c". Line breaks pass through as they are, which
// is why isPlainString turns away data that holds them.
std::string quotedText(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

// A quoted text at `pos`, with \" and \\ escapes; pos moves past it.
bool readQuoted(std::string_view line, std::size_t& pos, std::string& text) {
    if (pos >= line.size() || line[pos] != '"')
        return false;
    text.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        // Whatever follows a backslash is taken literally, so \n gives the letter n and not a line
        // break.
        if (c == '\\' && pos + 1 < line.size())
            c = line[++pos];
        text += c;
    }
    // The closing quote is missing; text may hold a part by now and must not be used.
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "01,ff, 3a" into bytes.
bool readHexBytes(std::string_view text, std::string& bytes) {
    bytes.clear();
    // The first digit of a pair waits in high, and -1 means none is waiting. A separator inside a
    // pair fails, as in "0,1", and so does a digit left over at the end. Empty text is valid and
    // gives no bytes.
    int high = -1;
    for (char c : text) {
        if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            if (high >= 0)
                return false;
            continue;
        }
        int digit = hexDigit(c);
        if (digit < 0)
            return false;
        if (high < 0) {
            high = digit;
        } else {
            bytes += static_cast<char>(high * 16 + digit);
            high = -1;
        }
    }
    return high < 0;
}

// On failure value may be partly filled, so the caller has to drop it.
bool readData(std::string_view text, StoredValue& value) {
    if (!text.empty() && text.front() == '"') {
        std::size_t pos = 0;
        std::string string;
        if (!readQuoted(text, pos, string))
            return false;
        value.type = kTypeString;
        // The stored data includes the terminating zero, which the quoted form leaves out;
        // formatData strips it again.
        value.data = string + '\0';
        return true;
    }
    if (text.substr(0, 6) == "dword:") {
        std::string digits(text.substr(6));
        // Eight hex digits are the most a DWORD can hold. Each one is checked below because
        // strtoul would accept a sign or stop quietly at a bad character.
        if (digits.empty() || digits.size() > 8)
            return false;
        for (char c : digits) {
            if (hexDigit(c) < 0)
                return false;
        }
        auto number = static_cast<DWORD>(std::strtoul(digits.c_str(), nullptr, 16));
        value.type = kTypeDword;
        // On a little-endian machine dword:00000010 becomes the bytes 10 00 00 00, the order in
        // which formatData reads them.
        value.data.assign(reinterpret_cast<const char*>(&number), sizeof number);
        return true;
    }
    DWORD type = 3;
    if (text.substr(0, 4) == "hex:") {
        text.remove_prefix(4);
    } else if (text.substr(0, 4) == "hex(") {
        std::size_t close = text.find("):");
        // A close at 4 means empty brackets. In "hex(2):41,00" close is 5, the digits are "2", and
        // dropping 7 characters leaves "41,00".
        if (close == std::string_view::npos || close == 4)
            return false;
        std::string digits(text.substr(4, close - 4));
        for (char c : digits) {
            if (hexDigit(c) < 0)
                return false;
        }
        type = static_cast<DWORD>(std::strtoul(digits.c_str(), nullptr, 16));
        text.remove_prefix(close + 2);
    } else {
        return false;
    }
    value.type = type;
    return readHexBytes(text, value.data);
}

// The line must not be empty, as its first character is read unchecked; parseStore sees to that.
// An "@" leaves the name empty, which is how the default value is stored.
void readValueLine(std::string_view line, StoredKey& key) {
    StoredValue value;
    std::size_t pos = 0;
    if (line[0] == '@') {
        pos = 1;
    } else if (!readQuoted(line, pos, value.name)) {
        return;
    }
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return;
    ++pos;
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    if (!readData(line.substr(pos), value))
        return;
    // When a name occurs twice in a key, the later line wins and keeps the earlier one's place.
    if (StoredValue* existing = key.findValue(value.name))
        *existing = value;
    else
        key.values.push_back(value);
}

// Whether a string value can be written as a quoted text: one zero, at the end.
bool isPlainString(const StoredValue& value) {
    if (value.type != kTypeString || value.data.empty() || value.data.back() != '\0')
        return false;
    // The last byte is the terminator and is not looked at. A zero further in would cut the text
    // short and a line break would split the line, so such data is written as hex bytes.
    for (std::size_t i = 0; i + 1 < value.data.size(); ++i) {
        char c = value.data[i];
        if (c == '\0' || c == '\r' || c == '\n')
            return false;
    }
    return true;
}

std::string formatData(const StoredValue& value) {
    if (isPlainString(value))
        return quotedText(std::string_view(value.data).substr(0, value.data.size() - 1));
    // The longest text put here is "hex(ffffffff):", 14 characters and the terminating zero.
    char text[16];
    // A dword of any other size falls through to the hex form, which keeps its type and exact
    // bytes.
    if (value.type == kTypeDword && value.data.size() == sizeof(DWORD)) {
        DWORD number = 0;
        for (std::size_t i = 0; i < sizeof number; ++i)
            number |= static_cast<DWORD>(static_cast<unsigned char>(value.data[i])) << (8 * i);
        std::snprintf(text, sizeof text, "%08x", number);
        return std::string("dword:") + text;
    }
    std::string result;
    if (value.type == 3) {
        result = "hex:";
    } else {
        std::snprintf(text, sizeof text, "hex(%x):", value.type);
        result = text;
    }
    // Only the first byte goes without a comma. Empty data leaves just the prefix, which
    // readHexBytes takes back as no bytes.
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        std::snprintf(text, sizeof text, i == 0 ? "%02x" : ",%02x",
                      static_cast<unsigned char>(value.data[i]));
        result += text;
    }
    return result;
}

// Takes HOME only if it is an absolute path, then the user's passwd entry, then /tmp.
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return "/tmp";
}

} // namespace

// The pointer leads into values, so it must not be used after a value is added or erased.
StoredValue* StoredKey::findValue(std::string_view name) {
    for (StoredValue& value : values) {
        if (sameName(value.name, name))
            return &value;
    }
    return nullptr;
}

const StoredValue* StoredKey::findValue(std::string_view name) const {
    return const_cast<StoredKey*>(this)->findValue(name);
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    // toupper is undefined for negative values, so bytes above 127 need the cast to unsigned char.
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Leading and repeated separators are dropped on the way, so at most one is left at the end to
// remove: "/Software//App/" becomes Software\App.
std::string normalizePath(std::string_view path) {
    std::string result;
    for (char c : path) {
        if (c == '/')
            c = '\\';
        if (c == '\\' && (result.empty() || result.back() == '\\'))
            continue;
        result += c;
    }
    if (!result.empty() && result.back() == '\\')
        result.pop_back();
    return result;
}

StoredKey* Hive::find(std::string_view path) {
    auto entry = m_keys.find(upperCase(normalizePath(path)));
    return entry == m_keys.end() ? nullptr : &entry->second;
}

const StoredKey* Hive::find(std::string_view path) const {
    return const_cast<Hive*>(this)->find(path);
}

// Makes each missing key along the path: A\B\C gives A, then A\B, then A\B\C. Existing entries
// keep their values. In the last round end is npos, so substr takes the whole path and its entry
// is returned.
StoredKey& Hive::create(std::string_view path) {
    std::string normal = normalizePath(path);
    std::size_t end = 0;
    StoredKey* key = nullptr;
    do {
        end = normal.find('\\', end + 1);
        std::string prefix = normal.substr(0, end);
        StoredKey& entry = m_keys[upperCase(prefix)];
        // Only a new entry has an empty path, so the first spelling of a key stays even when it is
        // later created in another case.
        if (entry.path.empty())
            entry.path = prefix;
        key = &entry;
    } while (end != std::string::npos);
    return *key;
}

bool Hive::erase(std::string_view path) {
    return m_keys.erase(upperCase(normalizePath(path))) != 0;
}

bool Hive::hasSubKeys(std::string_view path) const {
    // The closing backslash keeps SOFTWARE\APP2 from counting as a sub-key of SOFTWARE\APP.
    // Sub-keys sort from this prefix on, so looking at the first entry there is enough.
    std::string prefix = upperCase(normalizePath(path)) + "\\";
    auto next = m_keys.lower_bound(prefix);
    return next != m_keys.end() && next->first.compare(0, prefix.size(), prefix) == 0;
}

// A parent comes before its sub-keys, since its path is a prefix of theirs. The pointers lead into
// the hive and must not outlive it or a removed key.
std::vector<const StoredKey*> Hive::keys() const {
    std::vector<const StoredKey*> result;
    for (const auto& entry : m_keys)
        result.push_back(&entry.second);
    return result;
}

Hive parseStore(std::string_view text) {
    Hive hive;
    StoredKey* current = nullptr;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view piece =
            text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        // A value may go on over several lines, each but the last ending in "\".
        if (!line.empty()) {
            // Indentation of a continued line is dropped, so "hex:01,\" followed by "  02" joins
            // to "hex:01,02".
            while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front())))
                piece.remove_prefix(1);
        }
        line += piece;
        // Only a line with "=" that is not a key line can go on; a quoted string ends in a quote,
        // so its escaped backslashes do not count.
        if (!line.empty() && line.back() == '\\' && line.find('=') != std::string::npos && line[0] != '[') {
            line.pop_back();
            continue;
        }
        // The brackets must hold something, and a line starting with "[-" creates no key.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']' && line[1] != '-') {
            current = &hive.create(line.substr(1, line.size() - 2));
        } else if (current != nullptr && !line.empty() && (line[0] == '"' || line[0] == '@')) {
            readValueLine(line, *current);
        }
        line.clear();
    }
    return hive;
}

// A key without values still gets its bracket line and so survives a reload. Equal hives give
// equal bytes, which lets save() skip a needless write.
std::string formatStore(const Hive& hive) {
    std::string text = "REGEDIT4\n";
    for (const StoredKey* key : hive.keys()) {
        text += "\n[" + key->path + "]\n";
        for (const StoredValue& value : key->values)
            text += (value.name.empty() ? std::string("@") : quotedText(value.name)) + "=" +
                    formatData(value) + "\n";
    }
    return text;
}

// A missing key, a missing value and a value of another type all give "", so callers cannot tell
// them from an empty string.
std::string stringValue(const Hive& hive, std::string_view keyPath, std::string_view valueName) {
    const StoredKey* key = hive.find(keyPath);
    const StoredValue* value = key == nullptr ? nullptr : key->findValue(valueName);
    if (value == nullptr || (value->type != kTypeString && value->type != 2))
        return "";
    // Cuts at the first zero; without one, find gives npos and the whole data is returned.
    return value->data.substr(0, value->data.find('\0'));
}

std::string defaultStoreFile() {
    std::string folder;
    // A relative XDG_CONFIG_HOME is ignored, like an unset one, so the result does not depend on
    // the current folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
        folder = config;
    else
        folder = homeFolder() + "/.config";
    return folder + "/mavlet/registry.reg";
}

} // namespace win32::registry
