/*
 * Folders, attributes and existence go through the Win32 file calls, while contents and times go
 * through the standard library and POSIX calls, with posixPath as the bridge between the two.
 * Paths that are made or written are completed by fullPath first. The checks end in refuse, which
 * throws with the path named, so the lines after a check can rely on its result.
 */
#include "platform/testdriver/FileSystem.h"

#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace testdriver {
namespace {

[[noreturn]] void refuse(const std::string& what, std::string_view windowsPath) {
    throw std::runtime_error(what + " " + std::string(windowsPath));
}

std::string fullPath(std::string_view windowsPath) {
    const auto full = win32::fullWindowsPath(windowsPath);
    if (!full)
        refuse("Not a Windows path:", windowsPath);
    return *full;
}

} // namespace

std::string posixPath(std::string_view windowsPath) {
    const auto posix = win32::mapPath(windowsPath);
    if (!posix)
        refuse("No folder of the drive map holds", windowsPath);
    return *posix;
}

void makeFolder(std::string_view windowsPath) {
    const std::string full = fullPath(windowsPath);
    // Each level in turn, through the path space, so that existing folders
    // are found whatever their case.
    for (std::size_t cut = full.find('\\', 3);; cut = full.find('\\', cut + 1)) {
        // The search starts at 3 to pass over the root: "C:\A\B" is cut at 4 to give "C:\A", then
        // no backslash is left and the whole path is the last level.
        const std::string level = full.substr(0, cut);
        const DWORD attributes = GetFileAttributesA(level.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES && !CreateDirectoryA(level.c_str(), nullptr))
            refuse("Cannot make the folder", level);
        if (cut == std::string::npos)
            return;
    }
}

void writeFile(std::string_view windowsPath, std::string_view bytes) {
    const std::string full = fullPath(windowsPath);
    const std::size_t cut = full.rfind('\\');
    // A cut at 2 is the root's own backslash, as in "C:\a.txt". For "C:\A\b.txt" it is 4, and
    // "C:\A" is made first because opening the stream makes no folders.
    if (cut > 2)
        makeFolder(full.substr(0, cut));
    std::ofstream out(posixPath(full), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so a write that fails only then still shows in the check below.
    out.close();
    if (!out)
        refuse("Cannot write", windowsPath);
}

std::string readFile(std::string_view windowsPath) {
    std::ifstream in(posixPath(windowsPath), std::ios::binary);
    if (!in)
        refuse("Cannot read", windowsPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void installProgramFiles(const std::string& installation) {
    // The contents land directly in Mavlet. The copy makes that folder but not its parent, which
    // must exist already.
    std::filesystem::copy(installation, posixPath("C:\\Program Files\\Mavlet"),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

bool fileExists(std::string_view windowsPath) {
    // A folder counts as existing too.
    return GetFileAttributesA(std::string(windowsPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void setReadOnly(std::string_view windowsPath, bool readOnly) {
    if (!SetFileAttributesA(std::string(windowsPath).c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : 0))
        refuse("Cannot change the attributes of", windowsPath);
}

void setModificationTime(std::string_view windowsPath, std::int64_t secondsSinceEpoch) {
    // Access time first, then modification time, both set to the same whole second.
    const timespec times[2] = {{static_cast<time_t>(secondsSinceEpoch), 0},
                               {static_cast<time_t>(secondsSinceEpoch), 0}};
    if (utimensat(AT_FDCWD, posixPath(windowsPath).c_str(), times, 0) != 0)
        refuse("Cannot set the modification time of", windowsPath);
}

} // namespace testdriver
