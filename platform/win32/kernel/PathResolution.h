#pragma once

// Inside the kernel: how its file functions resolve Windows paths and report
// POSIX failures as Windows errors.

#include "platform/win32/base/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace win32::detail {

// The POSIX path of a Windows path; sets the last error when there is none.
std::optional<std::string> resolvePath(std::string_view windowsPath);

// ERROR_FILE_NOT_FOUND when the path's folder exists, else ERROR_PATH_NOT_FOUND.
DWORD notFoundError(const std::string& posixPath);

// The Windows error for an errno value of a call on posixPath.
DWORD errorFromErrno(int error, const std::string& posixPath);

// Whether an existing regular file has the read-only attribute.
bool isReadOnlyFile(const std::string& posixPath);

// Copies text and its zero when they fit and answers the length; otherwise
// answers the size needed with the zero and writes nothing.
DWORD copyOut(std::string_view text, LPSTR buffer, DWORD size);

// The entry of a folder whose name equals name (UTF-8) without regard to
// ASCII case: the exact spelling when it exists, else the first in byte order.
std::optional<std::string> findEntry(const std::string& folder, std::string_view name);

// The running executable's POSIX path ("" when unknown).
std::string executablePath();

// Makes the folder and any missing folders above it, each owner-only.
bool makeFolders(const std::string& posixPath);

} // namespace win32::detail
