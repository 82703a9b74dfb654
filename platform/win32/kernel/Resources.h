#pragma once

// The resource table. Resources are not linked into the executable as on
// Windows: the program's resource library registers each one (menus, dialog
// templates, bitmaps as packed DIBs, icons, strings ...) under its module,
// type and name at start-up. Types and names are integers
// (MAKEINTRESOURCE) or strings compared without regard to case.

#include "platform/win32/base/WinTypes.h"

#include <cstddef>
#include <memory>
#include <string_view>

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// A NULL module is the program (win32::programInstance()).
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

// Copies at most size - 1 characters and a zero; answers the number copied,
// 0 when the string does not exist.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);

namespace win32 {

// Registers a copy of the data; a second registration of the same module,
// type and name replaces the first. A NULL module is the program.
void registerResource(HMODULE module, LPCSTR type, LPCSTR name, const void* data, std::size_t size);
// Registers data that lasts as long as the program (bytes compiled into it)
// without copying it: the table keeps the address it is given.
void registerBuiltInResource(HMODULE module, LPCSTR type, LPCSTR name, const void* data, std::size_t size);
void registerString(HMODULE module, UINT id, std::string_view text);

// The whole table, so that a test driver can put it back as it was.
class ResourceTableState;
std::shared_ptr<const ResourceTableState> saveResourceTable();
void restoreResourceTable(std::shared_ptr<const ResourceTableState> state);

} // namespace win32
