#pragma once

// The shell's "open" and its special folders.

#include "platform/win32/base/WinTypes.h"

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_NOASSOC = 31;

constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_COMMON_PROGRAMS = 0x0017;

// "open" (or no verb) of a web address (http or https) or of a document or
// folder by its Windows path, relative ones in `directory` when given: the
// desktop's opener (xdg-open) is started with the address or the document's
// POSIX path as its one argument. Answers a value above 32 when it was
// handed over; SE_ERR_FNF or SE_ERR_PNF for a missing document;
// SE_ERR_NOASSOC for another verb, another scheme ("money:") or when there
// is no opener. Parameters are for programs and are not used.
HINSTANCE ShellExecuteA(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show);

// CSIDL_COMMON_PROGRAMS: [Folders] CommonPrograms of the settings, by default
// "C:\Documents and Settings\All Users\Start Menu\Programs"; CSIDL_PERSONAL,
// the person's documents: [Folders] Personal, by default
// "C:\Users\<user>\Documents". Made when `create` is set. FALSE for any
// other folder. The buffer holds MAX_PATH.
BOOL SHGetSpecialFolderPathA(HWND window, LPSTR path, int folder, BOOL create);
