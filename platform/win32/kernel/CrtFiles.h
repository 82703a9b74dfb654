#pragma once

// The C library's file calls that the program makes with Windows paths.

#include <cstdio>
#include <memory>

namespace crt {

// fopen through the path space. A mode with "t" translates line ends (LF is
// written as CR LF, CR LF is read as LF); without "t" the file is byte-exact,
// the program's default mode being binary. A read-only file cannot be opened
// for writing (errno EACCES).
std::FILE* fopen(const char* path, const char* mode);

// An open file that closes when it goes out of scope.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace crt

// 0 when the path exists and allows the access (0 exists, 2 write, 4 read,
// 6 both); else -1 with errno ENOENT or EACCES.
int _access(const char* path, int mode);

// Deletes a file: 0, or -1 with errno ENOENT or EACCES (read-only file,
// folder).
int _unlink(const char* path);
