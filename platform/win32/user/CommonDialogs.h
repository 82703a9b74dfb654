#pragma once

// The common file dialogs: the user picks a file to open or a name to save
// under. The dialog lists the folders and the files of the chosen filter in
// its current folder; the name field takes a name, a relative or full path
// (a folder is entered, a pattern with "*" or "?" filters the list). OK
// applies the rules of the flags: OFN_PATHMUSTEXIST and OFN_FILEMUSTEXIST
// refuse a missing folder or file with a message box, OFN_OVERWRITEPROMPT
// asks before an existing file is taken for saving. The default extension is
// added to a name without one. The chosen folder becomes the current
// directory unless OFN_NOCHANGEDIR is given.
//
// The dialog is made from the template "#1536"; the test driver finds its
// name field (FileDialogNameId) and reads what the program asked for
// (fileDialogRequest).

#include "platform/win32/user/UserTypes.h"

#include <string>
#include <utility>
#include <vector>

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

constexpr WORD FILEOPENORD = 1536;

// The dialog's controls.
constexpr int FileDialogFolderId = 1088; // the current folder
constexpr int FileDialogListId = 1120;   // folders as "[name]", then the files
constexpr int FileDialogTypeId = 1136;   // the filters
constexpr int FileDialogNameId = 1152;   // the name field

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// lpstrFilter: pairs of description and patterns (";" between patterns),
// each ending with a zero, the last pair followed by another zero.
// nFilterIndex counts from 1. On OK lpstrFile holds the full path,
// nFileOffset the offset of its name, nFileExtension that of its extension
// (0 when it has none) and lpstrFileTitle the name.
struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAMEA = OPENFILENAMEA*;

// TRUE when a file was chosen; FALSE for Cancel and for a path longer than
// lpstrFile holds.
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);

namespace win32::user {

// What the program asked a file dialog for.
struct FileDialogRequest {
    bool open = true;
    HWND owner = nullptr;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters; // description, patterns
    int filterIndex = 1;
    std::string initialDir; // lpstrInitialDir as given
    std::string folder;     // the folder the dialog opened in
    std::string fileName;   // the name it offered
    std::string defaultExtension;
    DWORD flags = 0;
};

// The request of a file dialog that is open and not answered yet; null for
// another window.
const FileDialogRequest* fileDialogRequest(HWND dialog);

} // namespace win32::user
