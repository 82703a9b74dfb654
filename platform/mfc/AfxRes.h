#pragma once

// Identifiers of the class library's own commands and resources that the
// program names.

#include "platform/win32/base/WinTypes.h"

constexpr UINT ID_FILE_PRINT = 0xE107;                 // 57607
constexpr UINT AFX_IDS_PRINTONPORT = 0xF040;           // 61504: "on %1"
constexpr UINT AFX_IDS_PRINTPAGENUM = 0xF043;          // 61507: "Page %u"
constexpr UINT AFX_IDP_FAILED_TO_START_PRINT = 0xF106; // 61702
constexpr UINT AFX_IDD_PRINTDLG = 0x7802;              // 30722: the printing-status dialog

// Puts the library's own strings into the program's resource table unless
// they are there already (the application's constructor does it).
void AfxRegisterLibraryResources();
