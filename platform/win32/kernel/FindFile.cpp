/*
 * Lists a folder through a Windows mask. FindFirstFileA reads the whole folder at once, keeps the
 * names that match the compiled mask, sorts them and stores them in a FileSearch behind the
 * returned handle. FindNextFileA only steps through that stored list, so files created or deleted
 * meanwhile do not change a running search. FindClose ends it and releases the list.
 */
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/PathSpace.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A mask compiled the way Windows compiles it for a directory search: a "*"
// before a "." matches no further than the name's last dot, and a "." before
// "*", "?" or the end matches a dot or the end of the name. So "*.*" matches
// every name, "*." names without an extension, and "*.t*" extensions that
// begin with t.
enum class Token : char { Literal, AnyRun, RunToLastDot, OneChar, DotOrEnd };

// The character matters for Literal parts only, where it is already in upper case.
struct MaskPart {
    Token token;
    char c;
};

// Changes a to z only and does not depend on the locale; accented letters are therefore compared
// exactly.
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Each mask character gives one part, chosen with a look at its successor. "*.*" becomes
// RunToLastDot, DotOrEnd, AnyRun; in "*.t*" the dot stands before a letter and stays a Literal.
std::vector<MaskPart> compileMask(const std::string& mask) {
    std::vector<MaskPart> parts;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        const char next = i + 1 < mask.size() ? mask[i + 1] : '\0';
        if (c == '*')
            parts.push_back({next == '.' ? Token::RunToLastDot : Token::AnyRun, c});
        else if (c == '?')
            parts.push_back({Token::OneChar, c});
        else if (c == '.' && (next == '*' || next == '?' || next == '\0'))
            parts.push_back({Token::DotOrEnd, c});
        else
            parts.push_back({Token::Literal, upperAscii(c)});
    }
    return parts;
}

bool matches(const std::vector<MaskPart>& mask, const std::string& name) {
    const std::size_t m = mask.size(), n = name.size();
    const std::size_t lastDot = name.rfind('.');
    // rest[i][j]: mask from i matches name from j.
    std::vector<std::vector<char>> rest(m + 1, std::vector<char>(n + 1, 0));
    rest[m][n] = 1;
    // Filled from the ends backwards, because a cell needs the row below it and the cell to its
    // right. The work is bounded by mask length times name length, however many "*" the mask has.
    for (std::size_t i = m; i-- > 0;) {
        for (std::size_t j = n + 1; j-- > 0;) {
            const bool more = j < n;
            bool ok = false;
            switch (mask[i].token) {
            case Token::AnyRun:
                ok = rest[i + 1][j] || (more && rest[i][j + 1]);
                break;
            case Token::RunToLastDot:
                // The run may stop at the last dot but not pass it. For "*." and "a.txt" it stops
                // at the dot, DotOrEnd takes the dot, and "txt" is left over, so there is no
                // match. Without a dot lastDot is npos and the run is free to reach the end.
                ok = rest[i + 1][j] || (more && j != lastDot && rest[i][j + 1]);
                break;
            case Token::OneChar:
                ok = more && rest[i + 1][j + 1];
                break;
            case Token::DotOrEnd:
                // At the end of the name the part matches without using a character: with "*.*"
                // and "readme" the run takes all six letters, and the dot and the last "*" match
                // nothing.
                ok = (more && name[j] == '.' && rest[i + 1][j + 1]) || (!more && rest[i + 1][j]);
                break;
            case Token::Literal:
                ok = more && upperAscii(name[j]) == mask[i].c && rest[i + 1][j + 1];
                break;
            }
            rest[i][j] = ok;
        }
    }
    return rest[0][0];
}

FILETIME toFileTime(const timespec& time) {
    // 100-nanosecond steps since 1 January 1601.
    constexpr std::int64_t epochDifference = 11644473600LL;
    // The Unix epoch, 0 seconds, becomes 116444736000000000 ticks. Nanoseconds below a full 100
    // are dropped.
    const auto ticks =
        static_cast<std::uint64_t>((time.tv_sec + epochDifference) * 10000000LL + time.tv_nsec / 100);
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

WIN32_FIND_DATAA describe(const std::string& name, const struct stat& info) {
    WIN32_FIND_DATAA data{};
    if (S_ISDIR(info.st_mode))
        data.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    else
        data.dwFileAttributes = (info.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    data.ftCreationTime = toFileTime(info.st_ctim);
    data.ftLastAccessTime = toFileTime(info.st_atim);
    data.ftLastWriteTime = toFileTime(info.st_mtim);
    // Folders keep a size of 0 from the zeroed structure.
    if (!S_ISDIR(info.st_mode)) {
        const auto size = static_cast<std::uint64_t>(info.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    // copy writes no terminating zero; it is there because the structure starts zeroed and
    // FindFirstFileA admits only names shorter than MAX_PATH.
    name.copy(data.cFileName, name.size());
    return data;
}

class FileSearch final : public win32::KernelObject {
public:
    explicit FileSearch(std::vector<WIN32_FIND_DATAA> entries) : m_entries(std::move(entries)) {}
    bool closedByCloseHandle() const override { return false; }

    // Once the list is used up this keeps returning false and leaves data untouched.
    bool next(WIN32_FIND_DATAA& data) {
        if (m_next >= m_entries.size())
            return false;
        data = m_entries[m_next++];
        return true;
    }

private:
    std::vector<WIN32_FIND_DATAA> m_entries;
    std::size_t m_next = 0;
};

std::string foldedName(const WIN32_FIND_DATAA& data) {
    std::string name = data.cFileName;
    std::transform(name.begin(), name.end(), name.begin(), upperAscii);
    return name;
}

HANDLE failSearch(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

} // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
    if (pattern == nullptr || data == nullptr)
        return failSearch(ERROR_INVALID_PARAMETER);
    std::string text = pattern;
    std::replace(text.begin(), text.end(), '/', '\\');
    // "C:\docs\*.txt" splits into "C:\docs\" and "*.txt", "C:*.txt" into "C:" and "*.txt", and a
    // bare "*.txt" searches ".". The backslash stays with the folder, since "C:" and "C:\" are
    // different places.
    const std::size_t cut = text.rfind('\\');
    std::string folder, mask;
    if (cut != std::string::npos)
        folder = text.substr(0, cut + 1), mask = text.substr(cut + 1);
    else if (text.size() >= 2 && text[1] == ':')
        folder = text.substr(0, 2), mask = text.substr(2);
    else
        folder = ".", mask = text;
    const auto windowsFolder = win32::fullWindowsPath(folder);
    const auto posixFolder = win32::mapPath(folder);
    // A pattern that ends in a backslash names no entry, and this is reported before any trouble
    // with the folder.
    if (mask.empty())
        return failSearch(ERROR_FILE_NOT_FOUND);
    if (!windowsFolder || !posixFolder)
        return failSearch(ERROR_PATH_NOT_FOUND);
    DIR* dir = opendir(posixFolder->c_str());
    if (dir == nullptr)
        return failSearch(ERROR_PATH_NOT_FOUND);
    const bool driveRoot = windowsFolder->size() == 3; // "X:\"
    const std::vector<MaskPart> compiled = compileMask(mask);
    std::vector<WIN32_FIND_DATAA> entries;
    while (const dirent* entry = readdir(dir)) {
        const std::string utf8 = entry->d_name;
        if (driveRoot && (utf8 == "." || utf8 == ".."))
            continue;
        bool lossy = false;
        const std::string name = win32::utf8ToAnsi(utf8, &lossy);
        // A name the program could not write back is left out.
        if (lossy || name.size() >= MAX_PATH || !matches(compiled, name))
            continue;
        // The path on disk is built from the original UTF-8 name, not from the converted one the
        // program sees.
        const std::string full = *posixFolder + (*posixFolder == "/" ? "" : "/") + utf8;
        struct stat info {};
        // stat fails on a link whose target is gone, and lstat then describes the link itself. An
        // entry that has vanished since readdir fails both and is skipped.
        if (stat(full.c_str(), &info) != 0 && lstat(full.c_str(), &info) != 0)
            continue;
        entries.push_back(describe(name, info));
    }
    closedir(dir);
    if (entries.empty())
        return failSearch(ERROR_FILE_NOT_FOUND);
    // POSIX folders may hold both "README" and "readme", which are equal when folded; strcmp then
    // settles the order, with "README" first.
    std::sort(entries.begin(), entries.end(), [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
        const std::string x = foldedName(a), y = foldedName(b);
        return x != y ? x < y : std::strcmp(a.cFileName, b.cFileName) < 0;
    });
    auto search = std::make_unique<FileSearch>(std::move(entries));
    // Cannot fail, as the list is not empty. It has to come before the search object is moved
    // away.
    search->next(*data);
    SetLastError(ERROR_SUCCESS);
    return win32::addKernelObject(std::move(search));
}

BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data) {
    auto* found = win32::findKernelObjectAs<FileSearch>(search);
    if (found == nullptr || data == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!found->next(*data)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL FindClose(HANDLE search) {
    // The type is checked before removal, so a handle from CreateFileA is refused here and stays
    // open.
    if (win32::findKernelObjectAs<FileSearch>(search) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    win32::removeKernelObject(search);
    return TRUE;
}
