// Message boxes: in tests the modal handler answers; in the running program
// a plain dialog of our own shows the text and the buttons.

#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace win32::user;

namespace {

struct Button {
    int id;
    const char* text;
};

std::vector<Button> buttonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}

// The button the type makes the default (MB_DEFBUTTON1 to 3), the last one
// when it names one beyond them.
int defaultButtonOf(UINT type) {
    const auto buttons = buttonsOf(type);
    const std::size_t index = std::min<std::size_t>((type & MB_DEFMASK) / MB_DEFBUTTON2, buttons.size() - 1);
    return buttons[index].id;
}

bool hasCancel(UINT type) {
    for (const Button& b : buttonsOf(type))
        if (b.id == IDCANCEL)
            return true;
    return false;
}

INT_PTR messageBoxProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // The default button takes the keyboard, so that Enter presses it,
        // as with Windows' own message box.
        SetFocus(GetDlgItem(dialog, defaultButtonOf(static_cast<UINT>(lParam))));
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const UINT type = static_cast<UINT>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (id == IDCANCEL && !hasCancel(type)) {
            // Escape and the close box answer a box of OK alone with OK;
            // a question without Cancel waits for its answer.
            if ((type & MB_TYPEMASK) == MB_OK)
                EndDialog(dialog, IDOK);
            return TRUE;
        }
        EndDialog(dialog, id);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// A dialog template built for the text and the buttons: the text wraps at
// about sixty characters; the buttons sit in a row under it.
int showBuiltIn(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    int lines = 1, column = 0, widest = 0;
    for (char c : text) {
        if (c == '\n' || column >= 60) {
            ++lines;
            widest = std::max(widest, column);
            column = 0;
        }
        if (c != '\n')
            ++column;
    }
    widest = std::max(widest, column);
    const auto buttons = buttonsOf(type);
    const short buttonRow = static_cast<short>(buttons.size() * 56);
    const short width = static_cast<short>(std::max<int>(buttonRow + 14, widest * 4 + 20));
    const short textHeight = static_cast<short>(lines * 8);
    const int defaultId = defaultButtonOf(type);

    std::vector<DLGITEMTEMPLATE> items;
    items.push_back({"Static", 0xFFFF, text.c_str(), WS_VISIBLE | SS_LEFT, 0, 10, 10,
                     static_cast<short>(width - 20), textHeight});
    short x = static_cast<short>((width - buttonRow) / 2 + 3);
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD style =
            WS_VISIBLE | WS_TABSTOP | (buttons[i].id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        items.push_back({"Button", static_cast<WORD>(buttons[i].id), buttons[i].text, style, 0, x,
                         static_cast<short>(textHeight + 18), 50, 14});
        x = static_cast<short>(x + 56);
    }
    DLGTEMPLATE tmpl{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                     0,
                     0,
                     0,
                     width,
                     static_cast<short>(textHeight + 40),
                     caption.c_str(),
                     "MS Sans Serif",
                     8,
                     items.data(),
                     static_cast<WORD>(items.size())};
    INT_PTR answer =
        DialogBoxIndirectParamA(nullptr, &tmpl, owner, messageBoxProc, static_cast<LPARAM>(type));
    return answer > 0 ? static_cast<int>(answer) : 0;
}

// With nothing shown nobody can answer: the text goes to standard error and
// the box answers as cautiously as it can, with Cancel or No where it has
// them, else with its default button.
int answerUnseen(const std::string& text, const std::string& caption, UINT type) {
    std::fprintf(stderr, "%s: %s\n", win32::ansiToUtf8(caption).c_str(), win32::ansiToUtf8(text).c_str());
    const auto buttons = buttonsOf(type);
    for (int cautious : {IDCANCEL, IDNO})
        for (const Button& b : buttons)
            if (b.id == cautious)
                return cautious;
    return defaultButtonOf(type);
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    ModalRequest request;
    request.kind = ModalRequest::MessageBox;
    request.owner = owner;
    request.caption = caption ? caption : "Error";
    request.text = text ? text : "";
    request.type = type;
    ModalHandler* handler = modalHandler();
    if (!handler && !displayDriver().takesInput())
        return answerUnseen(request.text, request.caption, type);
    if (!handler)
        return showBuiltIn(owner, request.text, request.caption, type);
    HWND top = owner ? topLevelOf(owner) : nullptr;
    // The window that had the keyboard gets it back when the box goes, as
    // the dialog manager gives it back.
    HWND focus = GetFocus();
    const bool disable = top && IsWindowEnabled(top);
    if (disable)
        EnableWindow(top, FALSE);
    int answer = handler->answerMessageBox(request);
    if (disable)
        EnableWindow(top, TRUE);
    if (top && IsWindow(top))
        SetActiveWindow(top);
    if (focus != nullptr && IsWindow(focus) && GetFocus() == nullptr)
        SetFocus(focus);
    return answer;
}
