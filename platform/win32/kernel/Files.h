#pragma once

// Files and directories of the Windows path space (see PathSpace.h). Reads
// and writes are byte-exact. The read-only attribute is the owner-write bit
// of the POSIX mode, and it is honoured even for a privileged user: a
// read-only file can be neither opened for writing, overwritten nor deleted
// until the attribute is cleared.

#include "platform/win32/base/WinTypes.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/KernelTypes.h"

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;

constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;

// Sharing modes are accepted and not enforced. CREATE_ALWAYS and OPEN_ALWAYS
// on an existing file succeed with the last error ERROR_ALREADY_EXISTS.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);

BOOL DeleteFileA(LPCSTR path);
// One level: the parent folder must exist.
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
// The folder must be empty.
BOOL RemoveDirectoryA(LPCSTR path);
// Copies contents, read-only attribute and modification time.
BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists);

DWORD GetFileAttributesA(LPCSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect, and only on files.
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);

// Windows wildcards in the last component, without regard to case: "*" any
// run, "?" one character, "*.*" every name, "*." names without an
// extension. Outside a drive root "." and ".." are listed when the mask
// matches them. Entries come in name order.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE search);
