// The common file dialogs (GetOpenFileNameA, GetSaveFileNameA): a modal
// dialog over the Windows path space with the folder's entries, the name
// field and the filters.

#include "platform/win32/user/CommonDialogs.h"

#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <strings.h>

namespace {

using win32::user::FileDialogRequest;

// The module the dialog's template belongs to (the common dialogs', so that
// it never meets the program's own resource ids).
HMODULE dialogModule() {
    // Only the address matters: a static object's address is unique in the process, so it serves
    // as a module handle of its own.
    static const char module = 0;
    return reinterpret_cast<HMODULE>(const_cast<char*>(&module));
}

constexpr DWORD Child = WS_VISIBLE;
// The order here is the tab order, and each label with an & stands directly before the field its
// mnemonic leads to. The list box has no LBS_SORT, because its row numbers must stay equal to the
// indices in FileDialog::entries. Labels carry 0xFFFF as nothing looks them up by id.
const DLGITEMTEMPLATE TemplateItems[] = {
    {"Static", 0xFFFF, "Look in:", Child | SS_LEFT, 0, 7, 7, 40, 8},
    {"Static", FileDialogFolderId, "", Child | SS_LEFT | SS_NOPREFIX, 0, 50, 7, 203, 8},
    {"ListBox", FileDialogListId, "",
     Child | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 7, 20, 246, 100},
    {"Static", 0xFFFF, "File &name:", Child | SS_LEFT, 0, 7, 128, 50, 8},
    {"Edit", FileDialogNameId, "", Child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 60, 126, 140, 12},
    {"Static", 0xFFFF, "Files of &type:", Child | SS_LEFT, 0, 7, 146, 50, 8},
    {"ComboBox", FileDialogTypeId, "", Child | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 60, 144, 140,
     80},
    {"Button", IDOK, "&Open", Child | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 207, 125, 46, 14},
    {"Button", IDCANCEL, "Cancel", Child | WS_TABSTOP | BS_PUSHBUTTON, 0, 207, 143, 46, 14},
};

// The size is in dialog units, like the item positions, so it scales with the font that DS_SETFONT
// makes the dialog use.
DLGTEMPLATE dialogTemplate() {
    DLGTEMPLATE t{};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    t.cx = 260;
    t.cy = 165;
    t.caption = "";
    t.fontFace = "MS Sans Serif";
    t.pointSize = 8;
    t.items = TemplateItems;
    t.itemCount = static_cast<WORD>(std::size(TemplateItems));
    return t;
}

// The name is kept as it is on disk. The list shows a folder "docs" as "[docs]", so paths must be
// built from here and not from the row's text.
struct Entry {
    std::string name;
    bool folder;
};

// The state of one dialog run. It lives on the stack of runFileDialog, and the dialog procedure
// reaches it through DWLP_USER. The caller's record is written only by deliver, so a cancelled
// dialog leaves it as it was.
struct FileDialog {
    OPENFILENAMEA* ofn = nullptr;
    FileDialogRequest request;
    std::string folder;                     // full Windows path
    // Zero-based, while nFilterIndex in the caller's record counts from one. It is also 0 when
    // there are no filters, so check that the list is not empty before indexing with it.
    int filter = 0;                         // into request.filters
    // While not empty these take the place of the chosen filter; entering a folder or choosing a
    // type clears them.
    std::vector<std::string> typedPatterns; // a pattern typed into the name field
    std::vector<Entry> entries;             // as the list shows them
    // Set when the caller's buffer cannot hold the path; runFileDialog then reports failure.
    bool tooLong = false;
};

// Maps each open dialog to its state for fileDialogRequest. The pointers lead into stack frames of
// runFileDialog, so an entry must be gone before that function returns.
std::map<HWND, const FileDialog*>& openDialogs() {
    static std::map<HWND, const FileDialog*> dialogs;
    return dialogs;
}

bool lessNoCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

// Strips spaces and tabs at both ends. Text of nothing else gives an empty string, and after that
// check the second search is sure to find a character.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits at semicolons and drops empty parts. For "*.txt; *.doc" (12 characters) the first part
// ends at 5, the second runs from 6 to 12, and `at` becomes 13, which ends the loop.
std::vector<std::string> splitPatterns(const std::string& patterns) {
    std::vector<std::string> result;
    size_t at = 0;
    while (at <= patterns.size()) {
        // With no further semicolon, find gives npos, and min turns that into the end of the text.
        const size_t end = std::min(patterns.find(';', at), patterns.size());
        if (std::string pattern = trimmed(patterns.substr(at, end - at)); !pattern.empty())
            result.push_back(pattern);
        at = end + 1;
    }
    return result;
}

// Reads pairs of zero-terminated strings, a description and then its patterns, until an empty
// description. For "Text\0*.txt\0\0" it gives one pair, "Text" and "*.txt". A null filter gives no
// pairs.
std::vector<std::pair<std::string, std::string>> parseFilters(LPCSTR filter) {
    std::vector<std::pair<std::string, std::string>> filters;
    while (filter && *filter) {
        std::string description = filter;
        filter += description.size() + 1;
        std::string patterns = filter;
        filter += patterns.size() + 1;
        filters.emplace_back(std::move(description), std::move(patterns));
    }
    return filters;
}

// Adds no second backslash after a drive root: "C:\" and "a.txt" give "C:\a.txt".
std::string joinPath(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// A path that does not exist is neither a folder nor a file, so a false result here does not mean
// that isFile is true.
bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder part of a full path ("C:\" for a file at a drive's root).
std::string folderOf(const std::string& path) {
    // A backslash at index 2 or before belongs to the root and is kept: "C:\a.txt" gives "C:\",
    // while "C:\docs\a.txt" gives "C:\docs".
    const size_t slash = path.rfind('\\');
    if (slash == std::string::npos)
        return {};
    return slash <= 2 ? path.substr(0, slash + 1) : path.substr(0, slash);
}

// The entries of the folder that match a pattern: folders or files.
std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern, bool folders) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    // A failed search, such as one where nothing matches, counts as an empty folder and not as an
    // error.
    HANDLE search = FindFirstFileA(joinPath(folder, pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const bool entryIsFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The "." entry is dropped because it leads nowhere new; ".." passes when the search
        // reports it, and gives the list its way up.
        if (entryIsFolder == folders && std::strcmp(data.cFileName, ".") != 0)
            names.emplace_back(data.cFileName);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return names;
}

// Typed patterns come first, then the chosen filter, then "*.*" when the caller gave no filters.
std::vector<std::string> currentPatterns(const FileDialog& state) {
    if (!state.typedPatterns.empty())
        return state.typedPatterns;
    if (state.request.filters.empty())
        return {"*.*"};
    return splitPatterns(state.request.filters[static_cast<size_t>(state.filter)].second);
}

// Rebuilds state.entries and the list box together. Both get the folders first and then the files,
// in the same order, so that a selected row can be used directly as an index into entries.
void fillList(HWND dialog, FileDialog& state) {
    // Folders are listed with "*" whatever the filter is, so that the person can still move about
    // when no file matches.
    std::vector<std::string> folders = listFolder(state.folder, "*", true);
    std::vector<std::string> files;
    // A file can match several patterns: with "*.txt;a*" the name "a.txt" is found twice. Only the
    // first is kept, compared without regard to case.
    for (const std::string& pattern : currentPatterns(state))
        for (std::string& name : listFolder(state.folder, pattern, false))
            if (std::none_of(files.begin(), files.end(), [&name](const std::string& f) {
                    return strcasecmp(f.c_str(), name.c_str()) == 0;
                }))
                files.push_back(std::move(name));
    std::sort(folders.begin(), folders.end(), lessNoCase);
    std::sort(files.begin(), files.end(), lessNoCase);

    state.entries.clear();
    HWND list = GetDlgItem(dialog, FileDialogListId);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : folders) {
        state.entries.push_back({name, true});
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("[" + name + "]").c_str()));
    }
    for (const std::string& name : files) {
        state.entries.push_back({name, false});
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SetDlgItemTextA(dialog, FileDialogFolderId, state.folder.c_str());
}

// Moves the dialog to another folder. When the path cannot be resolved or is no folder, the state
// and the list stay as they are and no message is shown.
void enterFolder(HWND dialog, FileDialog& state, const std::string& folder) {
    const std::optional<std::string> full = win32::fullWindowsPath(folder);
    if (!full || !isFolder(*full))
        return;
    state.folder = *full;
    state.typedPatterns.clear();
    fillList(dialog, state);
}

// The dialog is answered: from now on it is no longer an open file dialog.
void endFileDialog(HWND dialog, INT_PTR result) {
    // Erased before EndDialog, so that fileDialogRequest already gives null for this dialog while
    // it is being closed.
    openDialogs().erase(dialog);
    EndDialog(dialog, result);
}

// Shows the message and leaves the dialog open, with the whole name selected so that typing
// replaces it. Callers must return afterwards without ending the dialog.
void refuse(HWND dialog, const FileDialog& state, const std::string& text) {
    MessageBoxA(dialog, text.c_str(), state.request.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
    HWND name = GetDlgItem(dialog, FileDialogNameId);
    SetFocus(name);
    SendMessageA(name, EM_SETSEL, 0, -1);
}

// The default extension without the "*" and "." a caller may have put in front.
std::string defaultExtension(const FileDialog& state) {
    const std::string& extension = state.request.defaultExtension;
    // "*.txt" and ".txt" both give "txt"; "*.*" gives nothing, so no extension is added.
    const size_t start = extension.find_first_not_of("*.");
    return start == std::string::npos ? std::string() : extension.substr(start);
}

// Hands the chosen path to the caller's record.
bool deliver(FileDialog& state, const std::string& path) {
    OPENFILENAMEA& ofn = *state.ofn;
    // The terminating zero needs room too: "C:\docs\a.txt" has 13 characters and needs nMaxFile to
    // be at least 14. On failure nothing in the record has been changed yet.
    if (!ofn.lpstrFile || path.size() + 1 > ofn.nMaxFile) {
        state.tooLong = true;
        return false;
    }
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    // For "C:\docs\a.txt" the last backslash is at 7 and the dot at 9, so the name offset is 8 and
    // the extension offset 10.
    const size_t nameAt = path.rfind('\\') + 1;
    const size_t dot = path.rfind('.');
    ofn.nFileOffset = static_cast<WORD>(nameAt);
    // A dot before nameAt belongs to a folder's name, as in "C:\my.dir\report", and the extension
    // offset is then 0.
    ofn.nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameAt ? dot + 1 : 0);
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        const std::string name = path.substr(nameAt);
        // Unlike the full path, a title that is too long is cut to fit, and it is still
        // zero-terminated.
        const size_t n = std::min<size_t>(name.size(), ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, name.data(), n);
        ofn.lpstrFileTitle[n] = 0;
    }
    // Back to counting from one, as the caller's record does.
    ofn.nFilterIndex = static_cast<DWORD>(state.filter + 1);
    if (!(state.request.flags & OFN_NOCHANGEDIR))
        SetCurrentDirectoryA(folderOf(path).c_str());
    return true;
}

// OK: a folder is entered, a pattern filters the list, a file name is
// checked against the flags and taken.
void accept(HWND dialog, FileDialog& state) {
    char buffer[1024] = "";
    GetDlgItemTextA(dialog, FileDialogNameId, buffer, sizeof buffer);
    const std::string text = trimmed(buffer);
    // With an empty name field, OK opens the selected folder, if there is one; otherwise the
    // dialog just stays open.
    if (text.empty()) {
        const LRESULT row = SendDlgItemMessageA(dialog, FileDialogListId, LB_GETCURSEL, 0, 0);
        if (row >= 0 && static_cast<size_t>(row) < state.entries.size() && state.entries[row].folder)
            enterFolder(dialog, state, joinPath(state.folder, state.entries[row].name));
        return;
    }
    // Tested before the text is resolved as a path, since text with wildcards names no single
    // file. Several patterns may be typed at once, as in "*.c;*.h".
    if (text.find_first_of("*?") != std::string::npos) {
        state.typedPatterns = splitPatterns(text);
        fillList(dialog, state);
        return;
    }
    // Text that starts with a slash or a drive is resolved by itself; anything else is taken
    // relative to the folder shown, not to the current directory.
    const bool absolute = text[0] == '\\' || text[0] == '/' || (text.size() > 1 && text[1] == ':');
    std::optional<std::string> full = win32::fullWindowsPath(absolute ? text : joinPath(state.folder, text));
    if (!full) {
        refuse(dialog, state, text + "\nThis is not a valid file name.");
        return;
    }
    // Checked before the default extension is added, or typing "docs" would be taken for
    // "docs.txt" instead of opening the folder.
    if (isFolder(*full)) {
        enterFolder(dialog, state, *full);
        SetDlgItemTextA(dialog, FileDialogNameId, "");
        return;
    }
    std::string path = *full;
    const std::string extension = defaultExtension(state);
    // The search for a dot starts at the last backslash, so dots in folder names do not count:
    // with "txt", "C:\my.dir\report" becomes "C:\my.dir\report.txt". A name that already has a dot
    // is left alone. This comes before the checks below so that they test the path which is
    // delivered.
    if (!extension.empty() && path.find('.', path.rfind('\\')) == std::string::npos)
        path += "." + extension;
    const DWORD flags = state.request.flags;
    const std::string folder = folderOf(path);
    // OFN_FILEMUSTEXIST asks for the folder as well, so a missing folder gets its own message
    // before the one about the file.
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !isFolder(folder)) {
        refuse(dialog, state, folder + "\nThis folder does not exist.\nCheck the name and try again.");
        return;
    }
    const bool exists = isFile(path);
    if ((flags & OFN_FILEMUSTEXIST) && !exists) {
        refuse(dialog, state,
               path.substr(path.rfind('\\') + 1) +
                   "\nThis file does not exist.\nCheck the name and try again.");
        return;
    }
    // Only a save dialog asks about replacing. Any answer but Yes keeps the dialog open with the
    // name unchanged.
    if (!state.request.open && (flags & OFN_OVERWRITEPROMPT) && exists &&
        MessageBoxA(dialog, ("The file " + path + " already exists.\nReplace it?").c_str(),
                    state.request.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // A path that does not fit the caller's buffer also closes the dialog, as if it had been
    // cancelled.
    endFileDialog(dialog, deliver(state, path) ? IDOK : IDCANCEL);
}

// Selecting a file copies its name to the name field, and a double click then goes through accept,
// so it meets the same checks as OK. Selecting a folder leaves the field alone, so a typed name
// survives moving between folders.
void listNotification(HWND dialog, FileDialog& state, WORD code) {
    const LRESULT row = SendDlgItemMessageA(dialog, FileDialogListId, LB_GETCURSEL, 0, 0);
    if (row < 0 || static_cast<size_t>(row) >= state.entries.size())
        return;
    // A copy, because enterFolder clears and refills state.entries.
    const Entry entry = state.entries[static_cast<size_t>(row)];
    if (!entry.folder)
        SetDlgItemTextA(dialog, FileDialogNameId, entry.name.c_str());
    if (code != LBN_DBLCLK)
        return;
    if (entry.folder)
        enterFolder(dialog, state, joinPath(state.folder, entry.name));
    else
        accept(dialog, state);
}

// The filter must be selected and the state registered with its folder already set, which
// placeFileDialog does before the dialog is created.
void initDialog(HWND dialog, FileDialog& state) {
    openDialogs()[dialog] = &state;
    SetWindowTextA(dialog, state.request.title.c_str());
    SetDlgItemTextA(dialog, IDOK, state.request.open ? "&Open" : "&Save");
    HWND types = GetDlgItem(dialog, FileDialogTypeId);
    for (const auto& [description, patterns] : state.request.filters)
        SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.c_str()));
    SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(state.filter), 0);
    fillList(dialog, state);
    HWND name = GetDlgItem(dialog, FileDialogNameId);
    SetWindowTextA(name, state.request.fileName.c_str());
    SetFocus(name);
    SendMessageA(name, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK fileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer, so commands sent while the controls are
    // being created are passed over.
    auto* state = reinterpret_cast<FileDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        initDialog(dialog, *reinterpret_cast<FileDialog*>(lParam));
        return FALSE; // the name field has the focus
    case WM_DESTROY:
        // Covers a dialog destroyed without an answer; after endFileDialog there is nothing left
        // to erase and this does nothing.
        openDialogs().erase(dialog);
        return FALSE;
    case WM_COMMAND:
        if (!state)
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDOK:
            accept(dialog, *state);
            return TRUE;
        case IDCANCEL:
            endFileDialog(dialog, IDCANCEL);
            return TRUE;
        case FileDialogListId:
            if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)
                listNotification(dialog, *state, HIWORD(wParam));
            return TRUE;
        case FileDialogTypeId:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                const LRESULT chosen = SendDlgItemMessageA(dialog, FileDialogTypeId, CB_GETCURSEL, 0, 0);
                // With no selection the combo box answers a negative value, which falls back to
                // the first filter.
                state->filter = chosen >= 0 ? static_cast<int>(chosen) : 0;
                state->typedPatterns.clear();
                fillList(dialog, *state);
            }
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// Where the dialog opens and the name it offers: the folder of a path given
// as the file, else the initial folder, else the current directory.
void placeFileDialog(FileDialog& state) {
    const OPENFILENAMEA& ofn = *state.ofn;
    // The buffer is read no further than nMaxFile, so it need not be zero-terminated.
    std::string file = ofn.lpstrFile ? std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)) : "";
    const size_t slash = file.find_last_of("\\/");
    std::optional<std::string> folder;
    if (slash != std::string::npos || (file.size() > 1 && file[1] == ':')) {
        // "C:\docs\a.txt" splits into "C:\docs\" and "a.txt"; "C:a.txt" has no slash and splits
        // into "C:" and "a.txt". If the folder part is unusable, the name is still offered and the
        // next choice of folder is tried.
        const std::string given = slash != std::string::npos ? file.substr(0, slash + 1) : file.substr(0, 2);
        if (std::optional<std::string> full = win32::fullWindowsPath(given); full && isFolder(*full))
            folder = full;
        file = slash != std::string::npos ? file.substr(slash + 1) : file.substr(2);
    }
    if (!folder && !state.request.initialDir.empty())
        if (std::optional<std::string> full = win32::fullWindowsPath(state.request.initialDir);
            full && isFolder(*full))
            folder = full;
    if (!folder) {
        char current[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, current);
        folder = current;
    }
    state.folder = *folder;
    state.request.folder = *folder;
    state.request.fileName = file;
}

// Copies the caller's settings into the state, runs the dialog modally and reports whether a path
// was delivered. The state can live on the stack because DialogBoxParamA returns only once the
// dialog is over.
BOOL runFileDialog(LPOPENFILENAMEA ofn, bool open) {
    if (!ofn)
        return FALSE;
    FileDialog state;
    state.ofn = ofn;
    FileDialogRequest& request = state.request;
    request.open = open;
    request.owner = ofn->hwndOwner;
    request.title = ofn->lpstrTitle && *ofn->lpstrTitle ? ofn->lpstrTitle : (open ? "Open" : "Save As");
    request.filters = parseFilters(ofn->lpstrFilter);
    request.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    request.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    request.flags = ofn->Flags;
    const int count = static_cast<int>(request.filters.size());
    const int index = static_cast<int>(ofn->nFilterIndex);
    // An nFilterIndex of 2 with three filters gives 1; 0 or a value beyond the count selects the
    // first filter.
    state.filter = index >= 1 && index <= count ? index - 1 : 0;
    request.filterIndex = state.filter + 1;
    placeFileDialog(state);

    // Static, like the items it points to, so the template stays valid after this call.
    static const DLGTEMPLATE tmpl = dialogTemplate();
    const LPCSTR name = MAKEINTRESOURCE(FILEOPENORD);
    win32::registerResource(dialogModule(), RT_DIALOG, name, &tmpl, sizeof tmpl);
    const INT_PTR result = DialogBoxParamA(dialogModule(), name, ofn->hwndOwner, fileDialogProc,
                                           reinterpret_cast<LPARAM>(&state));
    // Removes whatever entry still points to this state, however the dialog ended, before the
    // state goes out of scope.
    std::erase_if(openDialogs(), [&state](const auto& entry) { return entry.second == &state; });
    return result == IDOK && !state.tooLong;
}

} // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
    return runFileDialog(ofn, true);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) {
    return runFileDialog(ofn, false);
}

namespace win32::user {

// Gives null for a window that is not an open file dialog. The pointer leads into the running
// dialog's state, so it must not be kept once the dialog has been answered.
const FileDialogRequest* fileDialogRequest(HWND dialog) {
    const auto found = openDialogs().find(dialog);
    return found == openDialogs().end() ? nullptr : &found->second->request;
}

} // namespace win32::user
