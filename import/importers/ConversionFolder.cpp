#include "import/importers/ConversionFolder.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win32/kernel/PathSpace.h"

namespace ImportMgmt {

namespace {

constexpr std::string_view kPrefix = "conversion-";
// The mark a folder is made with, under its first name until it is locked.
constexpr const char* kMark = ".mavlet-conversion";
constexpr const char* kMarkBeingMade = ".mavlet-conversion-new";
// What the converter writes (and the probe of a failed write).
constexpr std::string_view kConverterFiles[] = {"QW2MV.TXF", "QW2MVCG.TXF", "QW2MV.TMP"};

// A name mkdtemp gives after the prefix: six letters or digits.
bool isConversionName(std::string_view name) {
    if (name.size() != kPrefix.size() + 6 || name.substr(0, kPrefix.size()) != kPrefix)
        return false;
    for (char c : name.substr(kPrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool isConverterFile(std::string_view name) {
    for (std::string_view file : kConverterFiles)
        if (name == file)
            return true;
    return false;
}

// The temporary folder in the file system; empty when there is none.
std::string posixTemporaryFolder() {
    char temp[260] = "";
    if (GetTempPathA(sizeof temp, temp) == 0)
        return std::string();
    return win32::mapPath(temp).value_or(std::string());
}

// Removes a left conversion folder, opened without following a link, when
// it is one: its entries are plain files, its mark is there and no living
// program holds it, or (a folder made before folders were marked) it holds
// the converter's files and nothing else. Every removal is relative to the
// opened folders, so nothing outside them is reached.
bool removeIfLeft(int parent, const char* name) {
    struct stat folderStat {};
    if (fstatat(parent, name, &folderStat, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(folderStat.st_mode) ||
        folderStat.st_uid != getuid())
        return false;
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    DIR* entries = fdopendir(dup(folder));
    if (entries == nullptr) {
        close(folder);
        return false;
    }
    std::vector<std::string> files;
    bool marked = false;
    bool ours = true;
    while (const dirent* entry = readdir(entries)) {
        const std::string_view file = entry->d_name;
        if (file == "." || file == "..")
            continue;
        struct stat fileStat {};
        if (fstatat(folder, entry->d_name, &fileStat, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(fileStat.st_mode) || !(file == kMark || isConverterFile(file))) {
            ours = false;
            break;
        }
        marked = marked || file == kMark;
        files.emplace_back(file);
    }
    closedir(entries);
    int lock = -1;
    if (ours && marked) {
        // A living conversion holds its mark locked.
        lock = openat(folder, kMark, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        ours = lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0;
    } else if (ours) {
        // Unmarked: a folder of before marks, which holds converted data.
        ours = !files.empty();
    }
    bool removed = false;
    if (ours) {
        for (const std::string& file : files)
            unlinkat(folder, file.c_str(), 0);
        removed = unlinkat(parent, name, AT_REMOVEDIR) == 0;
    }
    if (lock >= 0)
        close(lock);
    close(folder);
    return removed;
}

} // namespace

ConversionFolder::ConversionFolder() {
    char temp[260] = "";
    if (GetTempPathA(sizeof temp, temp) == 0)
        return;
    m_parent = temp;
    std::optional<std::string> posixTemp = win32::mapPath(m_parent);
    if (!posixTemp)
        return;
    // mkdtemp makes the folder for its owner only.
    std::string pattern = *posixTemp + "/" + std::string(kPrefix) + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    // The mark is locked before it takes its name, so that no other
    // program's clearing up ever finds it unlocked while this one lives.
    const std::string beingMade = pattern + "/" + kMarkBeingMade;
    m_mark = open(beingMade.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_mark < 0 || flock(m_mark, LOCK_EX) != 0 ||
        std::rename(beingMade.c_str(), (pattern + "/" + kMark).c_str()) != 0) {
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
        if (m_mark >= 0)
            close(m_mark);
        m_mark = -1;
        return;
    }
    m_path = m_parent + (m_parent.ends_with('\\') ? "" : "\\") +
             std::filesystem::path(pattern).filename().string() + "\\";
}

ConversionFolder::~ConversionFolder() {
    if (!m_path.empty()) {
        if (std::optional<std::string> posixFolder = win32::mapPath(m_path)) {
            std::error_code ignored;
            std::filesystem::remove_all(*posixFolder, ignored);
        }
    }
    if (m_mark >= 0)
        close(m_mark);
}

int ConversionFolder::removeLeftOvers() {
    const std::string temporary = posixTemporaryFolder();
    if (temporary.empty())
        return 0;
    const int parent = open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return 0;
    std::vector<std::string> candidates;
    if (DIR* entries = fdopendir(dup(parent))) {
        while (const dirent* entry = readdir(entries))
            if (isConversionName(entry->d_name))
                candidates.emplace_back(entry->d_name);
        closedir(entries);
    }
    int removed = 0;
    for (const std::string& name : candidates)
        removed += removeIfLeft(parent, name.c_str()) ? 1 : 0;
    close(parent);
    return removed;
}

} // namespace ImportMgmt
