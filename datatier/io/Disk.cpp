#include "datatier/io/Disk.h"

#include <cerrno>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "datatier/io/WinPath.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Program.h"

namespace IOMgmt::Disk {

namespace {

DWORD attributes(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}

// A file read through its open descriptor, which it closes.
class DescriptorInput : public std::istream {
public:
    explicit DescriptorInput(int descriptor)
        : std::istream(nullptr), m_buffer(descriptor, std::ios::in | std::ios::binary) {
        rdbuf(&m_buffer);
    }

private:
    __gnu_cxx::stdio_filebuf<char> m_buffer;
};

// The file at a POSIX path, opened for reading; null for a missing or
// unreadable file and for a folder, with errno saying which.
std::unique_ptr<std::istream> openFileAt(const std::string& native) {
    const int descriptor = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        errno = EISDIR;
        return nullptr;
    }
    return std::make_unique<DescriptorInput>(descriptor);
}

} // namespace

bool isFile(const std::string& path) {
    const DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool isDirectory(const std::string& path) {
    const DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isReadOnly(const std::string& path) {
    const DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}

bool createDirectories(const std::string& path) {
    const std::optional<std::string> full = win32::fullWindowsPath(path);
    if (!full)
        return false;
    if (isDirectory(*full))
        return true;
    // From the drive root down, one level at a time.
    for (std::size_t at = full->find(WinPath::kSeparator); at != std::string::npos;) {
        at = full->find(WinPath::kSeparator, at + 1);
        const std::string level = full->substr(0, at);
        if (!isDirectory(level) && !CreateDirectoryA(level.c_str(), nullptr))
            return false;
    }
    return isDirectory(*full);
}

bool deleteFile(const std::string& path) {
    return DeleteFileA(path.c_str()) != FALSE;
}

bool canCreateFileIn(const std::string& folder) {
    const std::string probe = WinPath::join(folder, "~mavlet" + std::to_string(::getpid()) + ".tmp");
    HANDLE file =
        CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    DeleteFileA(probe.c_str());
    return true;
}

bool replaceFile(const std::string& from, const std::string& to) {
    if (isReadOnly(to) || isDirectory(to))
        return false;
    const std::optional<std::string> source = win32::mapPath(from);
    const std::optional<std::string> target = win32::mapPath(to);
    return source && target && std::rename(source->c_str(), target->c_str()) == 0;
}

std::unique_ptr<std::istream> openInput(const std::string& path) {
    // Nearly every path is spelt as the disk has it: the file is opened
    // there at once, and only a path not found that way is looked up name by
    // name (a name in another case, a folder not made yet).
    if (const std::optional<std::string> spelt = win32::spelledPath(path)) {
        if (auto in = openFileAt(*spelt))
            return in;
        if (errno != ENOENT && errno != ENOTDIR)
            return nullptr;
    }
    const std::optional<std::string> native = win32::mapPath(path);
    return native ? openFileAt(*native) : nullptr;
}

std::unique_ptr<std::ostream> openOutput(const std::string& path) {
    // The read-only attribute holds even where the file system would let the user write.
    if (isReadOnly(path) || isDirectory(path))
        return nullptr;
    const std::optional<std::string> native = win32::mapPath(path);
    if (!native)
        return nullptr;
    auto out = std::make_unique<std::ofstream>(*native, std::ios::binary | std::ios::trunc);
    if (!*out)
        return nullptr;
    return out;
}

std::string programPath() {
    return win32::modulePath();
}

std::string temporaryFolder() {
    return win32::tempDirectory();
}

} // namespace IOMgmt::Disk
