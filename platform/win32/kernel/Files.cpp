/*
 * Carries out the Windows file calls on POSIX files. A path goes through resolve first, and then
 * the call checks the Windows rules that POSIX would not enforce, such as the read-only attribute,
 * before it changes anything. CreateFileA wraps the descriptor in an OpenFile and registers it as
 * a kernel object; ReadFile, WriteFile and GetFileSize find it again by its handle. Failures leave
 * their reason in the last error, with errno values translated by errorFromErrno.
 */
#include "platform/win32/kernel/Files.h"

#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/PathResolution.h"
#include "platform/win32/kernel/PathSpace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns the descriptor, which is closed when the object is destroyed. The two rights record what
// the caller asked for, because the descriptor may allow more: CREATE_ALWAYS with GENERIC_WRITE
// alone opens it O_RDWR, and ReadFile must still refuse.
class OpenFile final : public win32::KernelObject {
public:
    OpenFile(int fd, bool canRead, bool canWrite) : m_fd(fd), m_canRead(canRead), m_canWrite(canWrite) {}
    ~OpenFile() override { close(m_fd); }

    int fd() const { return m_fd; }
    bool canRead() const { return m_canRead; }
    bool canWrite() const { return m_canWrite; }

private:
    int m_fd;
    bool m_canRead;
    bool m_canWrite;
};

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Reads errno, so nothing that might change it may come between the failing system call and this
// one.
BOOL failErrno(const std::string& posixPath) {
    return fail(win32::detail::errorFromErrno(errno, posixPath));
}

// On an empty result the callers return at once without setting an error of their own.
std::optional<std::string> resolve(LPCSTR path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return win32::detail::resolvePath(path);
}

// Compares the text exactly, so the path must be spelled as the mapping spells it.
bool isDriveMapRoot(const std::string& posixPath) {
    for (const win32::DriveMapping& mapping : win32::driveMap()) {
        if (mapping.posixFolder == posixPath)
            return true;
    }
    return false;
}

int openFlags(DWORD disposition, bool read, bool write) {
    int flags = O_CLOEXEC;
    const bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    // Truncating needs a writable descriptor whatever access was asked for, since O_TRUNC with
    // O_RDONLY is undefined in POSIX. With neither right the file is opened for reading, which is
    // enough for GetFileSize.
    flags |= (read && write) || truncates ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    if (disposition == CREATE_NEW)
        flags |= O_CREAT | O_EXCL;
    else if (disposition == CREATE_ALWAYS)
        flags |= O_CREAT | O_TRUNC;
    else if (disposition == OPEN_ALWAYS)
        flags |= O_CREAT;
    else if (disposition == TRUNCATE_EXISTING)
        flags |= O_TRUNC;
    return flags;
}

bool copyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write may take only part of the data: if 40000 of 65536 bytes go out, the next round
        // sends the other 25536. An interrupted write counts as 0 bytes and is tried again.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR)
                return false;
            done += put > 0 ? put : 0;
        }
    }
}

} // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                   HANDLE) {
    const auto posix = resolve(path);
    if (!posix)
        return INVALID_HANDLE_VALUE;
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const bool read = access & GENERIC_READ;
    const bool write = access & GENERIC_WRITE;
    struct stat info {};
    // Must be known before open, which may create the file; afterwards ERROR_ALREADY_EXISTS could
    // no longer be decided.
    const bool existing = stat(posix->c_str(), &info) == 0;
    DWORD error = ERROR_SUCCESS;
    // The first match wins, so CREATE_NEW on an existing folder gives ERROR_ACCESS_DENIED and not
    // ERROR_FILE_EXISTS. The read-only test cannot be left to open, which lets a privileged user
    // write regardless of the mode.
    if (existing && S_ISDIR(info.st_mode))
        error = ERROR_ACCESS_DENIED;
    else if (existing && disposition == CREATE_NEW)
        error = ERROR_FILE_EXISTS;
    else if (!existing && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING))
        error = win32::detail::notFoundError(*posix);
    else if (existing && win32::detail::isReadOnlyFile(*posix) &&
             (write || disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING))
        error = ERROR_ACCESS_DENIED;
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = open(posix->c_str(), openFlags(disposition, read, write), 0666);
    if (fd < 0) {
        failErrno(*posix);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = win32::addKernelObject(std::make_unique<OpenFile>(fd, read, write));
    const bool reported = existing && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(reported ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED) {
    // Cleared first, so that a failure does not leave an old count behind.
    if (read != nullptr)
        *read = 0;
    const auto* open = win32::findKernelObjectAs<OpenFile>(file);
    if (open == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    if (!open->canRead())
        return fail(ERROR_ACCESS_DENIED);
    DWORD done = 0;
    // Goes on after short reads until the request is filled or the file ends. Reaching the end is
    // a success: asking for 100 bytes with 30 left returns TRUE and a count of 30, and the next
    // call returns TRUE with 0.
    while (done < toRead) {
        const ssize_t got = ::read(open->fd(), static_cast<char*>(buffer) + done, toRead - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(ERROR_GEN_FAILURE);
        if (got == 0)
            break;
        done += static_cast<DWORD>(got);
    }
    if (read != nullptr)
        *read = done;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED) {
    if (written != nullptr)
        *written = 0;
    const auto* open = win32::findKernelObjectAs<OpenFile>(file);
    if (open == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    if (!open->canWrite())
        return fail(ERROR_ACCESS_DENIED);
    DWORD done = 0;
    while (done < toWrite) {
        const ssize_t put = ::write(open->fd(), static_cast<const char*>(buffer) + done, toWrite - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return fail(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_GEN_FAILURE);
        // The count is stored after each partial write, so after a full disk the caller still sees
        // how much was written.
        done += static_cast<DWORD>(put);
        if (written != nullptr)
            *written = done;
    }
    return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    const auto* open = win32::findKernelObjectAs<OpenFile>(file);
    struct stat info {};
    if (open == nullptr || fstat(open->fd(), &info) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    // The size is split into two halves: 5368709120 bytes (5 GiB) give 1 in the high part and
    // 0x40000000 in the low part.
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (sizeHigh != nullptr)
        *sizeHigh = static_cast<DWORD>(size >> 32);
    // A low part of 0xFFFFFFFF can be a real size and equals INVALID_FILE_SIZE; the cleared last
    // error lets the caller tell the two apart.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

BOOL DeleteFileA(LPCSTR path) {
    const auto posix = resolve(path);
    if (!posix)
        return FALSE;
    struct stat info {};
    // lstat looks at a symbolic link itself, so a link to a folder is not refused as a directory,
    // and unlink removes the link, not its target.
    if (lstat(posix->c_str(), &info) != 0)
        return failErrno(*posix);
    if (S_ISDIR(info.st_mode) || win32::detail::isReadOnlyFile(*posix))
        return fail(ERROR_ACCESS_DENIED);
    return unlink(posix->c_str()) == 0 ? TRUE : failErrno(*posix);
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
    const auto posix = resolve(path);
    if (!posix)
        return FALSE;
    if (mkdir(posix->c_str(), 0777) == 0)
        return TRUE;
    // Without its parent folder the path itself is what cannot be found.
    return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : win32::detail::errorFromErrno(errno, *posix));
}

BOOL RemoveDirectoryA(LPCSTR path) {
    const auto posix = resolve(path);
    if (!posix)
        return FALSE;
    // Removing this folder would take away what a drive letter stands for, so it is refused even
    // when empty.
    if (isDriveMapRoot(*posix))
        return fail(ERROR_ACCESS_DENIED);
    if (rmdir(posix->c_str()) == 0)
        return TRUE;
    if (errno == ENOTDIR)
        return fail(ERROR_DIRECTORY);
    // POSIX lets rmdir report a folder with contents as EEXIST, which here must not be read as a
    // file that exists already.
    return fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : win32::detail::errorFromErrno(errno, *posix));
}

BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists) {
    const auto from = resolve(source);
    // The target is resolved only once the source has been, so the last error belongs to the first
    // path that failed.
    const auto to = from ? resolve(target) : std::nullopt;
    if (!from || !to)
        return FALSE;
    struct stat sourceInfo {};
    struct stat targetInfo {};
    if (stat(from->c_str(), &sourceInfo) != 0)
        return failErrno(*from);
    if (!S_ISREG(sourceInfo.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    // These checks must come before the target is opened, because O_TRUNC empties it at once.
    if (stat(to->c_str(), &targetInfo) == 0) {
        if (failIfExists)
            return fail(ERROR_FILE_EXISTS);
        // Copying a file onto itself would empty it first.
        if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino)
            return fail(ERROR_SHARING_VIOLATION);
        if (!S_ISREG(targetInfo.st_mode) || win32::detail::isReadOnlyFile(*to))
            return fail(ERROR_ACCESS_DENIED);
    }
    const int in = open(from->c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failErrno(*from);
    const int out = open(to->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        // Saved because close may overwrite errno.
        const int error = errno;
        close(in);
        return fail(win32::detail::errorFromErrno(error, *to));
    }
    const bool copied = copyBytes(in, out);
    // The copy keeps the read-only attribute and the modification time.
    const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    // Set after the last write, which would otherwise move the modification time again. The mode
    // can lose its write bit at this point because the descriptor is already open.
    futimens(out, times);
    fchmod(out, sourceInfo.st_mode & 07777);
    close(in);
    // close may be the first call to report a delayed write error, so its result counts towards
    // success.
    const bool closed = close(out) == 0;
    return copied && closed ? TRUE : fail(ERROR_GEN_FAILURE);
}

DWORD GetFileAttributesA(LPCSTR path) {
    const auto posix = resolve(path);
    if (!posix)
        return INVALID_FILE_ATTRIBUTES;
    struct stat info {};
    if (stat(posix->c_str(), &info) != 0) {
        failErrno(*posix);
        return INVALID_FILE_ATTRIBUTES;
    }
    // Tested first, so a folder without the owner-write bit is still reported as a plain
    // directory.
    if (S_ISDIR(info.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return (info.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
    const auto posix = resolve(path);
    if (!posix)
        return FALSE;
    struct stat info {};
    if (stat(posix->c_str(), &info) != 0)
        return failErrno(*posix);
    // Folders and other special files are left as they are, and the call still succeeds.
    if (!S_ISREG(info.st_mode))
        return TRUE;
    // Only the owner-write bit changes: setting the attribute turns 0644 into 0444, clearing it
    // turns 0444 back into 0644.
    const mode_t mode =
        (attributes & FILE_ATTRIBUTE_READONLY) ? (info.st_mode & ~S_IWUSR) : (info.st_mode | S_IWUSR);
    return chmod(posix->c_str(), mode & 07777) == 0 ? TRUE : failErrno(*posix);
}
