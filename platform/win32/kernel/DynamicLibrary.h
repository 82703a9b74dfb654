#pragma once

// Libraries loaded at run time. A Windows library name stands for a shared
// object of the same base name: "ZURorOvero.dll" (any case of ".dll") is
// "ZURorOvero.so", looked for in the program's folder and then in the
// folders of the settings' [Libraries] Path (separated by ":" or ";"). A
// name with a folder is a Windows path: it is mapped and its extension
// replaced by ".so". Missing libraries fail with ERROR_MOD_NOT_FOUND.

#include "platform/win32/base/WinTypes.h"

using FARPROC = INT_PTR (*)();

constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;

HMODULE LoadLibraryA(LPCSTR name);
HMODULE LoadLibraryExA(LPCSTR path, HANDLE file, DWORD flags);
// A library already loaded, without loading it or counting a reference;
// NULL gives the program itself.
HMODULE GetModuleHandleA(LPCSTR name);
// The exported function of that exact name, NULL when there is none.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The library stays loaded while another LoadLibraryA still holds it.
BOOL FreeLibrary(HMODULE module);
