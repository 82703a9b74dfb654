/*
 * Reads a registration script and applies it to HKEY_CLASSES_ROOT, either writing its keys or
 * taking them away. The text is split by tokenize, Parser turns the tokens into a tree of Key
 * objects, and registerKey or unregisterKey walks that tree recursively. The whole script is
 * parsed before the first registry call, which is why a syntax error changes nothing. Replacements
 * are made inside single tokens after the splitting, so a value with blanks or braces in it cannot
 * alter the structure.
 */
#include "platform/com/Registrar.h"

#include "platform/win32/advapi/Registry.h"
#include "platform/win32/advapi/RegistryFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace com {

namespace {

struct Token {
    std::string text;
    bool quoted = false;

    // Keywords and punctuation match in either case but never when quoted, so a quoted 'NoRemove'
    // or '{' can serve as a key name.
    bool is(std::string_view word) const {
        if (quoted || text.size() != word.size())
            return false;
        return std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    }
};

struct NamedValue {
    std::string name; // "" is the default value
    bool isNumber = false;
    std::string text;
    DWORD number = 0;
};

// One key of the script with everything below it. Without a defaultValue, registering does not
// write the key's default value; an empty text, in contrast, is written.
struct Key {
    std::string name;
    bool noRemove = false;
    bool forceRemove = false;
    std::optional<NamedValue> defaultValue;
    std::vector<NamedValue> values;
    std::vector<Key> keys;
};

// Only blanks and line ends close an unquoted token, so braces and "=" must stand apart: "{val" is
// one token, not two.
std::optional<std::vector<Token>> tokenize(std::string_view script) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < script.size()) {
        const char c = script[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        Token token;
        if (c == '\'') {
            token.quoted = true;
            for (++i;; ++i) {
                if (i >= script.size())
                    return std::nullopt; // an open quote
                if (script[i] == '\'') {
                    // Two quotes in a row stand for one and the token goes on: 'it''s' gives it's.
                    // A single quote ends it.
                    if (i + 1 < script.size() && script[i + 1] == '\'') {
                        token.text += '\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text += script[i];
            }
        } else {
            while (i < script.size() && script[i] != ' ' && script[i] != '\t' && script[i] != '\r' &&
                   script[i] != '\n')
                token.text += script[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::string replaced(std::string text, const Replacements& replacements) {
    for (const auto& [name, value] : replacements) {
        const std::string marker = "%" + name + "%";
        // The search resumes behind the inserted value, so a value that contains its own marker
        // does not loop forever. The pairs run in order, and a later one also applies to text that
        // an earlier one put in.
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    }
    return text;
}

// A recursive-descent parser that never steps back: isNext consumes its token even on a mismatch,
// which is fine because a failure ends the whole parse. Where a part is optional, peekIs looks
// without consuming. The replacements are held by reference and must outlive the parser.
class Parser {
public:
    Parser(std::vector<Token> tokens, const Replacements& replacements)
        : m_tokens(std::move(tokens)), m_replacements(replacements) {}

    // The keys under HKCR, or nothing when the script cannot be read.
    std::optional<std::vector<Key>> script() {
        std::vector<Key> keys;
        while (!atEnd()) {
            const Token* root = next();
            // Several root blocks may follow one another and their keys join one list. The null
            // owner makes block refuse a "val" directly under the root.
            if (!(root->is("HKCR") || root->is("HKEY_CLASSES_ROOT")) || !isNext("{") ||
                !block(nullptr, keys, 0))
                return std::nullopt;
        }
        return keys;
    }

private:
    bool atEnd() const { return m_at >= m_tokens.size(); }
    // The next token, or nullptr at the end.
    const Token* next() { return atEnd() ? nullptr : &m_tokens[m_at++]; }
    bool isNext(std::string_view word) {
        const Token* token = next();
        return token && token->is(word);
    }
    bool peekIs(std::string_view word) const { return !atEnd() && m_tokens[m_at].is(word); }
    std::string text(const Token& token) const { return replaced(token.text, m_replacements); }

    // "= s text" or "= d number".
    bool value(NamedValue& v) {
        if (!isNext("="))
            return false;
        const Token* type = next();
        const Token* data = next();
        if (!type || !data)
            return false;
        if (type->is("s")) {
            v.text = text(*data);
            return true;
        }
        if (!type->is("d"))
            return false;
        const std::string digits = text(*data);
        char* end = nullptr;
        // Base 0 takes the base from the prefix: 16, 0x10 and 020 all give 16.
        v.number = static_cast<DWORD>(std::strtoul(digits.c_str(), &end, 0));
        v.isNumber = true;
        // The whole text must be a number: "12x" stops at the x and is refused, as is an empty
        // text.
        return !digits.empty() && *end == '\0';
    }

    // The sub-keys and named values of `owner` (none at the top) up to the
    // closing "}".
    bool block(Key* owner, std::vector<Key>& keys, int depth) {
        // Bounds the recursion, so that a deeply nested script fails instead of using up the
        // stack.
        if (depth > 32)
            return false;
        for (;;) {
            const Token* token = next();
            if (!token)
                return false;
            if (token->is("}"))
                return true;
            if (token->is("val")) {
                const Token* name = next();
                NamedValue v;
                if (!owner || !name || !value(v))
                    return false;
                v.name = text(*name);
                owner->values.push_back(std::move(v));
                continue;
            }
            Key key;
            // The prefixes may come in any order or together; the first other token is the key's
            // name.
            for (; token; token = next()) {
                if (token->is("NoRemove"))
                    key.noRemove = true;
                else if (token->is("ForceRemove"))
                    key.forceRemove = true;
                else
                    break;
            }
            if (!token || token->is("{") || token->is("}") || token->is("="))
                return false;
            key.name = text(*token);
            if (peekIs("=")) {
                NamedValue v;
                if (!value(v))
                    return false;
                key.defaultValue = std::move(v);
            }
            if (peekIs("{")) {
                // Steps over the "{" that peekIs left in place, since block expects to start
                // behind it.
                ++m_at;
                if (!block(&key, key.keys, depth + 1))
                    return false;
            }
            keys.push_back(std::move(key));
        }
    }

    std::vector<Token> m_tokens;
    const Replacements& m_replacements;
    std::size_t m_at = 0;
};

// An empty name writes the key's default value, which is how a defaultValue, whose name is never
// filled in, gets to its place.
void setValue(HKEY key, const NamedValue& v) {
    if (v.isNumber) {
        const DWORD number = v.number;
        RegSetValueExA(key, v.name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                       sizeof number);
    } else {
        // The size of a REG_SZ counts the terminating zero: "abc" is written as 4 bytes.
        RegSetValueExA(key, v.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text.c_str()),
                       static_cast<DWORD>(v.text.size() + 1));
    }
}

std::string upper(std::string_view text) {
    return win32::registry::upperCase(text);
}

// Removes the key and every key under it, deepest first.
void removeTree(const std::string& path) {
    std::ifstream in(win32::registry::defaultStoreFile(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const win32::registry::Hive hive = win32::registry::parseStore(content.str());
    const std::string root = "HKEY_CLASSES_ROOT\\";
    const std::string wanted = upper(root + path);
    std::vector<std::string> doomed;
    for (const auto* stored : hive.keys()) {
        const std::string full = upper(stored->path);
        // The added backslash limits the match to real descendants: CLSID\AB is not taken for a
        // key under CLSID\A.
        if (full == wanted || full.rfind(wanted + "\\", 0) == 0)
            doomed.push_back(stored->path.substr(root.size()));
    }
    // A key's path is longer than its parent's, so sorting by falling length deletes children
    // first. RegDeleteKeyA refuses a key that still has sub-keys.
    std::sort(doomed.begin(), doomed.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& key : doomed)
        RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
}

bool exists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != 0)
        return false;
    RegCloseKey(key);
    return true;
}

void registerKey(const std::string& parent, const Key& k) {
    const std::string path = parent.empty() ? k.name : parent + "\\" + k.name;
    // The old tree must go before the key is created, or stale values and sub-keys would survive
    // the new registration.
    if (k.forceRemove && exists(path))
        removeTree(path);
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != 0)
        return;
    if (k.defaultValue)
        setValue(key, *k.defaultValue);
    for (const NamedValue& v : k.values)
        setValue(key, v);
    RegCloseKey(key);
    // The sub-keys come last because their paths build on this key, which exists by now.
    for (const Key& sub : k.keys)
        registerKey(path, sub);
}

void unregisterKey(const std::string& parent, const Key& k) {
    const std::string path = parent.empty() ? k.name : parent + "\\" + k.name;
    if (!exists(path))
        return;
    // ForceRemove is tested first, so it wins over NoRemove when a key carries both.
    if (k.forceRemove) {
        removeTree(path);
        return;
    }
    // Sub-keys go before their parent, since the plain delete at the end works only on a key with
    // none left.
    for (const Key& sub : k.keys)
        unregisterKey(path, sub);
    if (k.noRemove) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, &key) == 0) {
            // Only the named values are deleted here; the default value of a NoRemove key stays as
            // it is.
            for (const NamedValue& v : k.values)
                RegDeleteValueA(key, v.name.c_str());
            RegCloseKey(key);
        }
        return;
    }
    // Fails, leaving the key, when something not ours is still under it.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
}

} // namespace

HRESULT runRegistryScript(std::string_view script, const Replacements& replacements, bool doRegister) {
    auto tokens = tokenize(script);
    if (!tokens)
        return E_FAIL;
    Parser parser(std::move(*tokens), replacements);
    auto keys = parser.script();
    if (!keys)
        return E_FAIL;
    for (const Key& key : *keys) {
        if (doRegister)
            registerKey("", key);
        else
            unregisterKey("", key);
    }
    return S_OK;
}

std::string guidText(REFGUID guid) {
    // The text takes 38 characters, made of 32 digits, 4 dashes and 2 braces, and with the
    // terminating zero 39 of the 40 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

} // namespace com
