#pragma once

// An INI file held as its lines, so that a change rewrites one line and
// keeps every other line (comments, blank lines, unknown entries, line ends)
// as it was. Section and key names compare case-insensitively (ASCII).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view text);

    // Reads a file; false (and an empty file) when it cannot be read.
    bool load(const std::string& posixPath);
    // Replaces the file's contents in one step (ReplaceFile.h): a reader
    // never sees half of it. False, the file as it was, when it cannot be
    // written.
    bool save(const std::string& posixPath) const;
    std::string text() const;

    // The value of the first such key in the first such section, with blanks
    // around it and one pair of enclosing quotes removed.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Section names in file order, and the keys of a section in file order.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // Replaces the key's line in place, or adds it at the end of its section,
    // adding the section at the end of the file when it is missing.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

private:
    struct Line {
        std::string text; // without its line end
        std::string end;  // "\r\n", "\n" or "" for a last line without one
    };

    int findSection(std::string_view section) const;
    int sectionEnd(int header) const;
    int findKey(int header, std::string_view key) const;
    std::string newLineEnd() const;

    std::vector<Line> m_lines;
};

} // namespace win32
