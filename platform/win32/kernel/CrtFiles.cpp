#include "platform/win32/kernel/CrtFiles.h"

#include "platform/win32/kernel/PathResolution.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file opened in text mode: CR LF on disk, LF in the program.
struct TextFile {
    std::FILE* raw;
    bool pendingCr = false; // a CR read at the end of the last chunk
};

ssize_t readText(void* cookie, char* buffer, std::size_t size) {
    auto* file = static_cast<TextFile*>(cookie);
    std::size_t out = 0;
    while (out < size) {
        const int c = std::fgetc(file->raw);
        if (c == EOF) {
            if (file->pendingCr) {
                buffer[out++] = '\r';
                file->pendingCr = false;
            }
            break;
        }
        if (file->pendingCr) {
            file->pendingCr = false;
            if (c != '\n')
                buffer[out++] = '\r';
            if (out == size) {
                std::ungetc(c, file->raw);
                break;
            }
        }
        if (c == '\r')
            file->pendingCr = true;
        else
            buffer[out++] = static_cast<char>(c);
    }
    return std::ferror(file->raw) ? -1 : static_cast<ssize_t>(out);
}

ssize_t writeText(void* cookie, const char* buffer, std::size_t size) {
    auto* file = static_cast<TextFile*>(cookie);
    for (std::size_t i = 0; i < size; ++i) {
        if (buffer[i] == '\n' && std::fputc('\r', file->raw) == EOF)
            return i > 0 ? static_cast<ssize_t>(i) : -1;
        if (std::fputc(buffer[i], file->raw) == EOF)
            return i > 0 ? static_cast<ssize_t>(i) : -1;
    }
    return static_cast<ssize_t>(size);
}

// Positions are those of the file on disk, as on Windows in text mode.
int seekText(void* cookie, off64_t* offset, int whence) {
    auto* file = static_cast<TextFile*>(cookie);
    // A CR read ahead and not yet delivered is still to come.
    if (file->pendingCr && fseeko(file->raw, -1, SEEK_CUR) != 0)
        return -1;
    file->pendingCr = false;
    if (fseeko(file->raw, *offset, whence) != 0)
        return -1;
    *offset = ftello(file->raw);
    return 0;
}

int closeText(void* cookie) {
    auto* file = static_cast<TextFile*>(cookie);
    const int result = std::fclose(file->raw);
    delete file;
    return result;
}

bool writes(const std::string& mode) {
    return mode.find_first_of("wa+") != std::string::npos;
}

} // namespace

namespace crt {

std::FILE* fopen(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    const auto posix = win32::detail::resolvePath(path);
    if (!posix) {
        errno = ENOENT;
        return nullptr;
    }
    // The mode for the C library: its access letters, always binary.
    std::string access;
    bool text = false;
    for (const char* p = mode; *p != '\0'; ++p) {
        if (*p == 'r' || *p == 'w' || *p == 'a' || *p == '+')
            access += *p;
        else if (*p == 't')
            text = true;
    }
    if (access.empty() || std::strchr("rwa", access[0]) == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    if (writes(access) && win32::detail::isReadOnlyFile(*posix)) {
        errno = EACCES;
        return nullptr;
    }
    std::FILE* raw = ::fopen(posix->c_str(), (access + "e").c_str());
    if (raw == nullptr || !text)
        return raw;
    static const cookie_io_functions_t textFunctions = {readText, writeText, seekText, closeText};
    std::FILE* file = fopencookie(new TextFile{raw}, access.c_str(), textFunctions);
    if (file == nullptr) {
        std::fclose(raw);
        return nullptr;
    }
    // Unbuffered, so that the C library seeks to the very position asked for
    // rather than to a block boundary before it, which it would then skip
    // by counting translated characters as bytes on disk.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

} // namespace crt

int _access(const char* path, int mode) {
    const auto posix = path != nullptr ? win32::detail::resolvePath(path) : std::nullopt;
    struct stat info {};
    if (!posix || stat(posix->c_str(), &info) != 0) {
        errno = ENOENT;
        return -1;
    }
    if ((mode & 2) && win32::detail::isReadOnlyFile(*posix)) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

int _unlink(const char* path) {
    const auto posix = path != nullptr ? win32::detail::resolvePath(path) : std::nullopt;
    struct stat info {};
    if (!posix || lstat(posix->c_str(), &info) != 0) {
        errno = ENOENT;
        return -1;
    }
    if (S_ISDIR(info.st_mode) || win32::detail::isReadOnlyFile(*posix)) {
        errno = EACCES;
        return -1;
    }
    return ::unlink(posix->c_str());
}
