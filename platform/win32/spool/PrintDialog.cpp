#include "platform/win32/spool/PrintDialog.h"

#include "platform/win32/kernel/GlobalMemory.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/spool/Printers.h"
#include "platform/win32/spool/Spool.h"
#include "platform/win32/spool/SpoolInternal.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using win32::spool::PrinterSettings;

// The first printer's radio button; the others follow.
constexpr int FirstPrinterId = 0x0400;
constexpr int GroupId = 0x0430;

// The module the dialog's templates belong to (the common dialogs', not the
// program's, so that they never meet the program's own resource ids).
HMODULE dialogModule() {
    static const char module = 0;
    return reinterpret_cast<HMODULE>(const_cast<char*>(&module));
}

const DLGITEMTEMPLATE TemplateItems[] = {
    {"Button", GroupId, "Printer", WS_VISIBLE | BS_GROUPBOX, 0, 7, 7, 150, 20},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 163, 7, 50, 14},
    {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 163, 24, 50, 14},
};

DLGTEMPLATE dialogTemplate(const char* caption) {
    DLGTEMPLATE t{};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    t.cx = 220;
    t.cy = 45;
    t.caption = caption;
    t.fontFace = "MS Sans Serif";
    t.pointSize = 8;
    t.items = TemplateItems;
    t.itemCount = static_cast<WORD>(std::size(TemplateItems));
    return t;
}

struct DialogState {
    std::vector<PrinterSettings> printers;
    size_t chosen = 0;
};

RECT dialogUnits(HWND dialog, int left, int top, int right, int bottom) {
    RECT r{left, top, right, bottom};
    MapDialogRect(dialog, &r);
    return r;
}

// One radio button per printer inside the group box, which grows (and the
// dialog with it) to hold them.
void addPrinterButtons(HWND dialog, const DialogState& state) {
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    const int count = static_cast<int>(state.printers.size());
    for (int i = 0; i < count; ++i) {
        const RECT r = dialogUnits(dialog, 14, 19 + 12 * i, 150, 29 + 12 * i);
        DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
        if (i == 0)
            style |= WS_GROUP | WS_TABSTOP;
        HWND button = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "Button", state.printers[i].name.c_str(), style,
                                      r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstPrinterId + i)),
                                      nullptr, nullptr);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The frame goes under the buttons it surrounds, so that they take the clicks.
    const RECT group = dialogUnits(dialog, 7, 7, 157, 7 + 16 + 12 * count);
    SetWindowPos(GetDlgItem(dialog, GroupId), HWND_BOTTOM, group.left, group.top, group.right - group.left,
                 group.bottom - group.top, SWP_NOACTIVATE);
    const RECT needed = dialogUnits(dialog, 0, 0, 0, std::max(45, 7 + 16 + 12 * count + 7));
    RECT client, window;
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &window);
    const int grow = needed.bottom - client.bottom;
    if (grow > 0)
        SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + grow,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CheckRadioButton(dialog, FirstPrinterId, FirstPrinterId + count - 1,
                     FirstPrinterId + static_cast<int>(state.chosen));
}

INT_PTR CALLBACK printDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        addPrinterButtons(dialog, *reinterpret_cast<DialogState*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && state) {
            for (size_t i = 0; i < state->printers.size(); ++i)
                if (IsDlgButtonChecked(dialog, FirstPrinterId + static_cast<int>(i)) == BST_CHECKED)
                    state->chosen = i;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// The template's name as the caller's dialog resource is named, registered
// in the dialogs' module.
LPCSTR registerTemplate(const PRINTDLGA& pd, const DLGTEMPLATE& tmpl) {
    LPCSTR name = MAKEINTRESOURCE((pd.Flags & PD_PRINTSETUP) ? PRNSETUPDLGORD : PRINTDLGORD);
    if ((pd.Flags & PD_PRINTSETUP) && (pd.Flags & PD_ENABLESETUPTEMPLATE) && pd.lpSetupTemplateName)
        name = pd.lpSetupTemplateName;
    win32::registerResource(dialogModule(), RT_DIALOG, name, &tmpl, sizeof tmpl);
    return name;
}

HDC createPrinterDC(const PrinterSettings& printer, HGLOBAL devMode) {
    const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(devMode));
    HDC dc = CreateDCA("winspool", printer.name.c_str(), printer.port.c_str(), mode);
    GlobalUnlock(devMode);
    return dc;
}

// A new device mode for the chosen printer that keeps the orientation of
// the one passed in when that was for the same printer.
HGLOBAL devModeFor(const PrinterSettings& printer, HGLOBAL previous) {
    HGLOBAL mode = win32::spool::makeDevMode(printer);
    const auto* old = static_cast<const DEVMODEA*>(GlobalLock(previous));
    auto* fresh = static_cast<DEVMODEA*>(GlobalLock(mode));
    if (old && fresh && GlobalSize(previous) >= sizeof(DEVMODEA) && (old->dmFields & DM_ORIENTATION) &&
        win32::spool::equalsNoCase(
            std::string(reinterpret_cast<const char*>(old->dmDeviceName),
                        strnlen(reinterpret_cast<const char*>(old->dmDeviceName), CCHDEVICENAME)),
            printer.name))
        fresh->dmOrientation = old->dmOrientation;
    GlobalUnlock(mode);
    GlobalUnlock(previous);
    return mode;
}

BOOL answer(PRINTDLGA& pd, const PrinterSettings& printer) {
    HGLOBAL mode = devModeFor(printer, pd.hDevMode);
    HGLOBAL names = win32::spool::makeDevNames(printer);
    if (!mode || !names) {
        GlobalFree(mode);
        GlobalFree(names);
        return FALSE;
    }
    if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
    pd.hDevMode = mode;
    pd.hDevNames = names;
    pd.nCopies = 1;
    if (pd.Flags & PD_RETURNDC) {
        pd.hDC = createPrinterDC(printer, mode);
        if (!pd.hDC)
            return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL PrintDlgA(LPPRINTDLGA pd) {
    if (!pd)
        return FALSE;
    if (pd->Flags & PD_RETURNDEFAULT) {
        // Only for a caller that holds no printer settings yet.
        const PrinterSettings* printer = win32::spool::defaultPrinter();
        if (pd->hDevMode || pd->hDevNames || !printer)
            return FALSE;
        return answer(*pd, *printer);
    }

    DialogState state;
    state.printers = win32::spool::printers();
    if (state.printers.empty())
        return FALSE;
    std::string current = win32::spool::deviceNameOf(pd->hDevNames);
    if (current.empty() || !win32::spool::findPrinter(current))
        current = win32::spool::defaultPrinter()->name;
    for (size_t i = 0; i < state.printers.size(); ++i)
        if (win32::spool::equalsNoCase(state.printers[i].name, current))
            state.chosen = i;

    const DLGTEMPLATE tmpl = dialogTemplate((pd->Flags & PD_PRINTSETUP) ? "Print Setup" : "Print");
    const LPCSTR name = registerTemplate(*pd, tmpl);
    const INT_PTR result = DialogBoxParamA(dialogModule(), name, pd->hwndOwner, printDialogProc,
                                           reinterpret_cast<LPARAM>(&state));
    if (result != IDOK)
        return FALSE;
    return answer(*pd, state.printers[state.chosen]);
}
