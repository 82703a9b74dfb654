#pragma once

// The Windows path space. Every kernel, shell, spool and MFC function takes
// and answers Windows paths ("X:\dir\name"; "\" or "/" on input, "\" on
// output). The drive map of the settings ties each drive letter, or a
// Windows folder below one, to a POSIX folder. Existing names are found
// case-insensitively (ASCII) one component at a time, the exact spelling
// first; new names keep the case given. Windows-1252 names are UTF-8 on disk.
// "." and ".." are resolved in the Windows path, and ".." stops at the drive
// root, so no path leaves the folders of the drive map.

#include "platform/win32/base/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// A Windows folder ("C:" for a whole drive) and the POSIX folder it stands for.
struct DriveMapping {
    std::string windowsFolder;
    std::string posixFolder;
};

// The drive map now in force, longest Windows folder first.
std::vector<DriveMapping> driveMap();

// The absolute Windows form of a path: drive letter in upper case, "\"
// separators, "." and ".." resolved, no trailing "\" except at a drive root.
// A path without a drive is taken on the current drive, a relative one in
// the current directory. Fails for an empty path, a network path, or a
// character Windows does not allow in a name (wildcards among them).
std::optional<std::string> fullWindowsPath(std::string_view windowsPath);

// Windows path to POSIX path. Fails (setting the last error) as
// fullWindowsPath does and when no drive map entry covers the path.
std::optional<std::string> mapPath(std::string_view windowsPath);

// The POSIX path a Windows path stands for when every name on it is spelt
// as the disk has it, worked out without looking at the disk. A caller that
// finds nothing there looks the path up with mapPath, which also finds a
// name spelt in another case. Fails (setting the last error) as mapPath does.
std::optional<std::string> spelledPath(std::string_view windowsPath);

// POSIX path to Windows path: the entry of the drive map whose POSIX folder
// holds the path (the deepest one) gives its Windows folder. Fails for a
// relative path, a path outside every entry and a name without a
// Windows-1252 form.
std::optional<std::string> unmapPath(std::string_view posixPath);

// The Windows folder ("C:\WINDOWS" by default) and the temporary folder of
// the settings, without trailing "\".
std::string windowsDirectory();
std::string tempDirectory();

} // namespace win32

// The process-wide current directory, in Windows form with its drive.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
// Fails with ERROR_PATH_NOT_FOUND (or ERROR_FILE_NOT_FOUND) for a missing folder.
BOOL SetCurrentDirectoryA(LPCSTR path);

// The temporary folder, ending with "\" (created when missing, owner-only).
DWORD GetTempPathA(DWORD size, LPSTR buffer);
DWORD GetWindowsDirectoryA(LPSTR buffer, UINT size);
