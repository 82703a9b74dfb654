/*
 * Splits INI text into lines and answers each query by scanning those lines afresh; no index is
 * kept, so an edit leaves nothing else to bring up to date. A lookup goes from findSection to a
 * header's line number, then through findKey within the range that sectionEnd bounds. Edits touch
 * as few lines as they can, and text() joins the lines again, which gives back the parsed text
 * byte for byte when nothing was changed.
 */
#include "platform/win32/kernel/IniFile.h"

#include "platform/win32/kernel/ReplaceFile.h"

#include <fstream>
#include <iterator>

namespace win32 {
namespace {

// The answer is a view into the caller's text, so it must not outlive it. Only blanks and tabs go;
// a stray "\r" stays.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Folds only a to z, so other bytes must match exactly and the locale plays no part.
bool sameKeyName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The name of a section header line, or nothing for another line.
std::optional<std::string_view> headerName(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // A missing "]" is tolerated and anything after the first one is ignored: "[Fonts" and
    // "[Fonts] old" both name Fonts.
    const auto close = line.find(']');
    return trim(close == std::string_view::npos ? line : line.substr(0, close));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entry(std::string_view line) {
    const std::string_view trimmed = trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[')
        return std::nullopt;
    // Splits at the first "=", so "a=b=c" is key a with value "b=c". A ";" further along the line
    // belongs to the value.
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Entry{trim(trimmed.substr(0, equals)), trim(trimmed.substr(equals + 1))};
}

} // namespace

IniFile::IniFile(std::string_view text) {
    std::size_t start = 0;
    // Text that ends in a newline leaves start at its size, so no extra empty line is stored.
    // "a\r\nb" gives "a" with "\r\n" and "b" with "".
    while (start < text.size()) {
        const auto newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            m_lines.push_back({std::string(text.substr(start)), ""});
            break;
        }
        std::size_t end = newline;
        // The test against start keeps the look back inside this line; on an empty first line
        // there is no byte before it.
        const bool crlf = end > start && text[end - 1] == '\r';
        if (crlf)
            --end;
        m_lines.push_back({std::string(text.substr(start, end - start)), crlf ? "\r\n" : "\n"});
        start = newline + 1;
    }
}

bool IniFile::load(const std::string& posixPath) {
    std::ifstream in(posixPath, std::ios::binary);
    if (!in) {
        m_lines.clear();
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    *this = IniFile(text);
    return true;
}

bool IniFile::save(const std::string& posixPath) const {
    return files::replaceFile(posixPath, text());
}

std::string IniFile::text() const {
    std::string out;
    for (const Line& line : m_lines)
        out += line.text + line.end;
    return out;
}

// The line number of the first matching header, or -1. Later sections of the same name are never
// reached by a lookup, though sections() still lists them.
int IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = headerName(m_lines[i].text);
        if (name && sameKeyName(*name, section))
            return static_cast<int>(i);
    }
    return -1;
}

// One past the section's last line: the next header, or the number of lines for the last section.
// The body runs from header + 1 up to it and may be empty.
int IniFile::sectionEnd(int header) const {
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < m_lines.size(); ++i) {
        if (headerName(m_lines[i].text))
            return static_cast<int>(i);
    }
    return static_cast<int>(m_lines.size());
}

// Needs the line number of a real header; callers turn -1 away first. The first of several equal
// keys wins.
int IniFile::findKey(int header, std::string_view key) const {
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const auto found = entry(m_lines[static_cast<std::size_t>(i)].text);
        if (found && sameKeyName(found->key, key))
            return i;
    }
    return -1;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const int header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const int line = findKey(header, key);
    if (line < 0)
        return std::nullopt;
    // The entry is there to dereference, since findKey answers only lines that parse as one. The
    // size test leaves a lone quote alone, and blanks inside the quotes survive: "' a '" gives " a
    // ".
    std::string_view value = entry(m_lines[static_cast<std::size_t>(line)].text)->value;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        if (const auto name = headerName(line.text))
            names.emplace_back(*name);
    }
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    const int header = findSection(section);
    if (header < 0)
        return names;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (const auto found = entry(m_lines[static_cast<std::size_t>(i)].text))
            names.emplace_back(found->key);
    }
    return names;
}

// The first line end found stands for the whole file, so added lines match a file that uses "\n".
std::string IniFile::newLineEnd() const {
    for (const Line& line : m_lines) {
        if (!line.end.empty())
            return line.end;
    }
    return "\r\n"; // what Windows writes
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string end = newLineEnd();
    std::string text = std::string(key) + "=" + std::string(value);
    int header = findSection(section);
    if (header < 0) {
        // Without this, the new header would join an unfinished last line, as in "a=1[New]", and
        // be lost as a header.
        if (!m_lines.empty() && m_lines.back().end.empty())
            m_lines.back().end = end;
        m_lines.push_back({"[" + std::string(section) + "]", end});
        m_lines.push_back({std::move(text), end});
        return;
    }
    const int existing = findKey(header, key);
    if (existing >= 0) {
        // The line keeps its own line end, but takes the caller's spelling of the key and loses
        // blanks around the "=".
        m_lines[static_cast<std::size_t>(existing)].text = std::move(text);
        return;
    }
    // After the section's last non-blank line, so that blank lines before
    // the next section stay where they are.
    int after = header;
    // With the header at 0, "a=1" at 1, a blank at 2 and the next header at 3, after becomes 1 and
    // the new line goes in at 2. In a section without other lines it stays at the header.
    for (int i = header + 1, stop = sectionEnd(header); i < stop; ++i) {
        if (!trim(m_lines[static_cast<std::size_t>(i)].text).empty())
            after = i;
    }
    // Only the last line of the file can lack a line end. It is completed before the insert, which
    // may move the lines and leave this reference dangling.
    Line& previous = m_lines[static_cast<std::size_t>(after)];
    if (previous.end.empty())
        previous.end = end;
    m_lines.insert(m_lines.begin() + after + 1, Line{std::move(text), end});
}

void IniFile::removeKey(std::string_view section, std::string_view key) {
    const int header = findSection(section);
    if (header < 0)
        return;
    const int line = findKey(header, key);
    // Removes the first such key only; a second one further down then becomes the one value()
    // finds.
    if (line >= 0)
        m_lines.erase(m_lines.begin() + line);
}

void IniFile::removeSection(std::string_view section) {
    const int header = findSection(section);
    // Comments and blank lines up to the next header go with the section.
    if (header >= 0)
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
}

} // namespace win32
