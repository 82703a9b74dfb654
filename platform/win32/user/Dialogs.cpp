// The dialog manager: dialogs made from templates in dialog units, the
// default dialog procedure, keyboard navigation (IsDialogMessageA), the
// default button, and modal loops ended by EndDialog.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/kernel/Resources.h"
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

// Builds dialog windows from templates, routes their messages and runs them until they end.
// Creation moves a DialogState into the new window, and later calls find it again through
// dialogState, so a missing state also means that the dialog is gone. A modal call creates the
// dialog hidden, disables the owner and enters runModalLoop, which waits for EndDialog to set the
// ended flag. Keys pass through IsDialogMessageA and become focus moves or WM_COMMAND, and
// DefDlgProcA offers each message to the dialog's own procedure first. The handler held here, when
// set, answers modal dialogs in place of a message loop.
ModalHandler* g_modalHandler = nullptr;

// Measures the average letter width and the height of a font; a null font means the system font.
// The 52 letters divided by 26 give twice the average, and adding 1 before halving rounds it: a
// width of 390 gives 15 and then 8. If measuring fails, 4 by 8 is used, which makes one dialog
// unit one pixel.
SIZE baseUnitsOf(HFONT font) {
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, font ? font : GetStockObject(SYSTEM_FONT));
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{0, 0};
    GetTextExtentPoint32A(hdc, letters, 52, &extent);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    // The old font must be back in the device context before that is released, or the measured
    // font would stay selected in it.
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    LONG x = (extent.cx / 26 + 1) / 2;
    return {x > 0 ? x : 4, tm.tmHeight > 0 ? tm.tmHeight : 8};
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. The size is converted apart from the position, so equal controls stay equal wherever
// they stand. With a base width of 6, x 3 and width 3 each become 5 and right is 10, where
// converting 6 at once would give 9.
RECT toPixels(SIZE units, short x, short y, short cx, short cy) {
    RECT r{MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), 0, 0};
    r.right = r.left + MulDiv(cx, units.cx, 4);
    r.bottom = r.top + MulDiv(cy, units.cy, 8);
    return r;
}

// Makes a printable name for a template: ordinal 101 becomes "#101", text is copied and null gives
// an empty string.
std::string templateLabel(LPCSTR name) {
    if (!name)
        return {};
    return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(name)) : std::string(name);
}

// Asks a control which keys it wants for itself. With a message it can answer for that very key; a
// null window wants nothing.
UINT dlgCode(HWND hwnd, const MSG* msg) {
    return hwnd ? static_cast<UINT>(
                      SendMessageA(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)))
                : 0;
}

// The controls that Tab visits, in order: visible, enabled windows with
// WS_TABSTOP, the children of a WS_EX_CONTROLPARENT window in its place.
void collectTabStops(HWND parent, std::vector<HWND>& out) {
    Window* p = wm().find(parent);
    if (!p)
        return;
    for (HWND child : p->children) {
        Window* c = wm().find(child);
        // A hidden or disabled container is skipped with everything inside it.
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED))
            continue;
        if (c->exStyle & WS_EX_CONTROLPARENT) {
            // A container that is itself a stop comes ahead of its children.
            if (c->style & WS_TABSTOP)
                out.push_back(child);
            collectTabStops(child, out);
        } else if (c->style & WS_TABSTOP) {
            out.push_back(child);
        }
    }
}

// Tells the dialog that a button was clicked without touching the button, so it works with a null
// control when the dialog has no such button.
void pressButton(HWND dialog, int id, HWND control) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

} // namespace

namespace win32::user {

const char* const DialogClassName = "#32770";

// Null for a dead handle as well as for a window that is not a dialog. The window owns the state,
// so the pointer must be fetched again after any call that could destroy the dialog.
DialogState* dialogState(HWND hwnd) {
    Window* w = wm().find(hwnd);
    return w ? w->dialog.get() : nullptr;
}

// A null control is accepted because a dialog may have no tab stops. Text in a control that
// supports it is selected whole, so typing replaces it. The state is looked up last, since the
// focus change runs handlers that may close the dialog.
void setDialogFocus(HWND dialog, HWND control) {
    if (!control)
        return;
    SetFocus(control);
    if (dlgCode(control, nullptr) & DLGC_HASSETSEL)
        SendMessageA(control, EM_SETSEL, 0, -1);
    if (DialogState* d = dialogState(dialog))
        d->focusControl = control;
}

void setDialogTemplateName(HWND dialog, std::string name) {
    if (DialogState* d = dialogState(dialog))
        d->templateName = std::move(name);
}

std::string dialogTemplateName(HWND dialog) {
    DialogState* d = dialogState(dialog);
    return d ? d->templateName : std::string();
}

// Hands back the previous handler so that the caller can restore it; null brings back the ordinary
// loop.
ModalHandler* setModalHandler(ModalHandler* handler) {
    ModalHandler* old = g_modalHandler;
    g_modalHandler = handler;
    return old;
}

ModalHandler* modalHandler() {
    return g_modalHandler;
}

// Runs until the dialog has ended or is destroyed, in one of three ways: the installed handler
// answers it, it is cancelled for want of input, or messages are pumped. It returns the value
// given to EndDialog, or -1 if the dialog vanished or the loop was left before it ended. The
// window is not destroyed here; runDialogBox does that.
INT_PTR runModalLoop(HWND dialog, MessageFilter filter) {
    DialogState* d = dialogState(dialog);
    if (!d)
        return -1;
    // A dialog may end itself while it is being made (in WM_INITDIALOG); the
    // loop then returns at once.
    struct ModalDepth {
        // The count tells EndDialog that a loop is running, so it leaves the window shown for the
        // caller to take down. The constructor relies on the state check above, while the
        // destructor must look again because the dialog may be gone by then.
        explicit ModalDepth(HWND h) : dialog(h) { ++dialogState(h)->modalDepth; }
        ~ModalDepth() {
            if (DialogState* s = dialogState(dialog))
                --s->modalDepth;
        }
        HWND dialog;
    } depth(dialog);
    ScopedMessageFilter scope(std::move(filter));
    if (!IsWindowVisible(dialog))
        ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);

    // A destroyed dialog counts as ended; otherwise the loop would wait for a flag that nobody can
    // set any more.
    auto ended = [dialog] {
        DialogState* s = dialogState(dialog);
        return !s || s->ended;
    };
    if (g_modalHandler) {
        ModalRequest request;
        request.kind = ModalRequest::Dialog;
        request.window = dialog;
        request.owner = GetWindow(dialog, GW_OWNER);
        request.templateName = dialogTemplateName(dialog);
        char caption[512] = "";
        GetWindowTextA(dialog, caption, sizeof caption);
        request.caption = caption;
        // Messages already queued are worked off before the handler acts, and they may end the
        // dialog, hence the test that follows.
        pumpUntilIdle();
        if (!ended())
            g_modalHandler->runDialog(request);
        if (!ended()) {
            // A handler that returns without an answer is told so, and the dialog is cancelled so
            // that the modal call still finishes.
            g_modalHandler->dialogLeftOpen(request);
            EndDialog(dialog, IDCANCEL);
        }
    } else if (!displayDriver().takesInput()) {
        // Nothing is shown, so nobody can answer: the dialog is cancelled.
        char caption[512] = "";
        GetWindowTextA(dialog, caption, sizeof caption);
        std::fprintf(stderr, "%s: there is no display to answer this dialog on; it is cancelled.\n",
                     win32::ansiToUtf8(caption).c_str());
        if (!ended())
            EndDialog(dialog, IDCANCEL);
    } else {
        while (!ended()) {
            MSG msg;
            if (!GetMessageA(&msg, nullptr, 0, 0)) {
                // WM_QUIT ends every loop; the outer one must see it too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            processMessage(msg);
        }
    }
    // The pointer from the start may be stale after all the messages handled since.
    d = dialogState(dialog);
    if (!d)
        return -1;
    return d->ended ? d->result : -1;
}

} // namespace win32::user

namespace {

// Over the middle of the owner's window (of the screen without one), then
// moved as little as needed to lie inside the screen.
void placeDialog(HWND dialog, HWND owner, bool centre) {
    RECT self{};
    GetWindowRect(dialog, &self);
    const LONG width = self.right - self.left, height = self.bottom - self.top;
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    LONG x = self.left, y = self.top;
    if (centre) {
        RECT area = screen;
        HWND over = owner ? topLevelOf(owner) : nullptr;
        // A hidden or minimized owner has no useful place on the screen, so the screen itself is
        // used.
        if (over && IsWindowVisible(over) && !IsIconic(over))
            GetWindowRect(over, &area);
        // An owner from 100 to 500 and a width of 200 give 300 - 100 = 200 as the left edge.
        x = (area.left + area.right) / 2 - width / 2;
        y = (area.top + area.bottom) / 2 - height / 2;
    }
    // The order matters for a dialog larger than the screen. At width 900 on a screen of 800 the
    // inner limit is -100 and the outer one lifts it to 0, so the top left corner, and with it the
    // caption, stays in view.
    x = std::max(screen.left, std::min(x, screen.right - width));
    y = std::max(screen.top, std::min(y, screen.bottom - height));
    if (x != self.left || y != self.top)
        SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// The order of the steps is fixed: the font gives the base units, these give the sizes, the
// controls must exist before WM_INITDIALOG, and placing and showing come last. The result is null
// if the window or any control cannot be made, or if the dialog destroys itself while starting.
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc,
                                LPARAM param) {
    if (!tmpl)
        return nullptr;
    auto state = std::make_unique<DialogState>();
    state->proc = proc;
    if (tmpl->style & DS_SETFONT) {
        HDC screen = GetDC(nullptr);
        // A negative height asks for the height of the characters without their internal leading.
        // 9 points at 96 dots per inch give -12.
        int height = -MulDiv(tmpl->pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        state->font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, tmpl->fontFace);
        // Only a font made here is marked as owned; WM_NCDESTROY deletes it.
        state->ownsFont = state->font != nullptr;
    }
    state->baseUnits = baseUnitsOf(state->font);
    // The dialog's default button is IDOK until DM_SETDEFID names another.
    state->defId = IDOK;
    for (WORD i = 0; i < tmpl->itemCount; ++i) {
        const DLGITEMTEMPLATE& item = tmpl->items[i];
        // The button type is a number in the low style bits, not a flag, so it is masked and
        // compared. The first default button in the template wins.
        if (item.className && sameText(item.className, "Button") &&
            (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            state->defId = item.id;
            break;
        }
    }
    // Copies are taken because the state is moved into the window below and cannot be read through
    // this pointer afterwards.
    const SIZE units = state->baseUnits;
    HFONT font = state->font;

    DWORD exStyle = tmpl->dwExtendedStyle;
    if (tmpl->style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    const DWORD style = tmpl->style;
    // The template gives the size of the client area; the frame and caption are added around it,
    // which can push left and top below zero, so the size is taken from differences.
    RECT client = toPixels(units, 0, 0, tmpl->cx, tmpl->cy);
    AdjustWindowRectEx(&client, style, FALSE, exStyle);
    RECT place = toPixels(units, tmpl->x, tmpl->y, 0, 0);
    int x = place.left, y = place.top;
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (!(style & WS_CHILD)) {
        // A pop-up dialog's position is counted from its owner's client area.
        POINT origin{0, 0};
        if (parent)
            ClientToScreen(parent, &origin);
        x += origin.x;
        y += origin.y;
        if (style & DS_CENTER) {
            RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            if (parent)
                GetWindowRect(topLevelOf(parent), &area);
            x = area.left + ((area.right - area.left) - width) / 2;
            y = area.top + ((area.bottom - area.top) - height) / 2;
        }
    }
    // The dialog is created without WS_VISIBLE so that it is not seen before its controls exist
    // and WM_INITDIALOG has run.
    HWND dialog =
        createWindow(exStyle, DialogClassName, tmpl->caption, style & ~WS_VISIBLE, x, y, width, height,
                     parent, nullptr, instance, reinterpret_cast<LPVOID>(param), std::move(state));
    if (!dialog)
        return nullptr;
    SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (WORD i = 0; i < tmpl->itemCount; ++i) {
        const DLGITEMTEMPLATE& item = tmpl->items[i];
        RECT r = toPixels(units, item.x, item.y, item.cx, item.cy);
        HWND control =
            CreateWindowExA(item.dwExtendedStyle | WS_EX_NOPARENTNOTIFY, item.className, item.text,
                            item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        if (!control) {
            // One failed control gives up the whole dialog; destroying it also removes the
            // controls made so far and the font it owns.
            DestroyWindow(dialog);
            return nullptr;
        }
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    RECT before{};
    // Taken just before WM_INITDIALOG, to tell afterwards whether the dialog procedure moved the
    // window.
    GetWindowRect(dialog, &before);
    // A nonzero answer asks for the focus to go to the first tab stop; zero means that the
    // procedure has set the focus itself. The window is tested after the call because the
    // procedure may have destroyed it.
    if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first &&
        IsWindow(dialog))
        setDialogFocus(dialog, first);
    // A pop-up dialog whose template gives it no place, and that did not
    // place itself while it was made or started, comes up over the middle
    // of its owner;
    // every pop-up dialog comes up inside the screen.
    if (IsWindow(dialog) && !(style & WS_CHILD)) {
        RECT now{};
        GetWindowRect(dialog, &now);
        // The two comparisons cover moves during creation and during WM_INITDIALOG. A dialog that
        // moves itself to 50, 50 in WM_INITDIALOG keeps that place and is only held inside the
        // screen.
        const bool unplaced = tmpl->x == 0 && tmpl->y == 0 && before.left == x && before.top == y &&
                              now.left == before.left && now.top == before.top;
        placeDialog(dialog, parent, unplaced);
    }
    if (IsWindow(dialog) && (style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : nullptr;
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
    HRSRC found = FindResourceA(instance, templateName, RT_DIALOG);
    if (!found)
        return nullptr;
    auto* tmpl = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(instance, found)));
    HWND dialog = CreateDialogIndirectParamA(instance, tmpl, parent, proc, param);
    // The name is stored after creation, so it is still empty while WM_INITDIALOG runs.
    setDialogTemplateName(dialog, templateLabel(templateName));
    return dialog;
}

namespace {

INT_PTR runDialogBox(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, const std::string& name, HWND owner,
                     DLGPROC proc, LPARAM param) {
    if (!tmpl)
        return -1;
    // The whole top-level window is disabled; disabling only a child owner would leave the rest of
    // it open to input.
    HWND top = owner ? topLevelOf(owner) : nullptr;
    // The style is changed in a copy, so the caller's template stays as it is. runModalLoop shows
    // the dialog later.
    DLGTEMPLATE hidden = *tmpl;
    hidden.style &= ~WS_VISIBLE;
    HWND dialog = CreateDialogIndirectParamA(instance, &hidden, top, proc, param);
    if (!dialog)
        return -1;
    setDialogTemplateName(dialog, name);
    // An owner that was already disabled is left so, and this call will not enable it at the end.
    // That keeps an outer modal dialog's owner disabled when an inner one closes.
    const bool disableOwner = top && IsWindowEnabled(top);
    if (disableOwner)
        EnableWindow(top, FALSE);
    INT_PTR result =
        runModalLoop(dialog, [dialog](MSG& msg) { return IsDialogMessageA(dialog, &msg) != FALSE; });
    // The owner is enabled before the dialog is destroyed, because a disabled window cannot take
    // the activation back.
    if (disableOwner)
        EnableWindow(top, TRUE);
    returnFromModal(dialog, top);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

} // namespace

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA tmpl, HWND owner, DLGPROC proc,
                                LPARAM param) {
    return runDialogBox(instance, tmpl, std::string(), owner, proc, param);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    HRSRC found = FindResourceA(instance, templateName, RT_DIALOG);
    if (!found)
        return -1;
    auto* tmpl = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(instance, found)));
    return runDialogBox(instance, tmpl, templateLabel(templateName), owner, proc, param);
}

// Only records the result and the flag; the window itself is not destroyed. With no modal loop
// running, as for a modeless dialog, it is hidden instead.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* d = dialogState(dialog);
    if (!d)
        return FALSE;
    d->result = result;
    d->ended = true;
    if (d->modalDepth == 0)
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    // The list is built anew on each call, so controls shown, hidden or disabled since the last
    // Tab are taken into account.
    std::vector<HWND> stops;
    collectTabStops(dialog, stops);
    if (stops.empty())
        return nullptr;
    // The control itself, or the nearest of its ancestors that is a stop.
    auto it = stops.end();
    // The climb serves controls with inner windows: from the edit field inside a combo box it
    // reaches the combo box, which is the stop.
    for (HWND cur = control; cur && cur != dialog && it == stops.end(); cur = GetParent(cur))
        it = std::find(stops.begin(), stops.end(), cur);
    // With no starting stop the search begins at the matching end. Otherwise it wraps: with stops
    // A, B and C, the next after C is A and the one before A is C.
    if (it == stops.end())
        return previous ? stops.back() : stops.front();
    if (previous)
        return it == stops.begin() ? stops.back() : *(it - 1);
    return (it + 1 == stops.end()) ? stops.front() : *(it + 1);
}

// TRUE means that the message has been dealt with, dispatching included, so the caller must not
// dispatch it again. Messages for windows outside the dialog are refused.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog))
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        const UINT code = dlgCode(msg->hwnd, msg);
        switch (msg->wParam) {
        case VK_TAB:
            // A control that wants the key gets it as an ordinary message through the dispatch at
            // the end.
            if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
                break;
            setDialogFocus(dialog, GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0));
            return TRUE;
        case VK_RETURN: {
            if (code & DLGC_WANTALLKEYS)
                break;
            HWND focus = GetFocus();
            // A focused push button takes Enter for itself, ahead of the dialog's default button.
            if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && focus == msg->hwnd &&
                IsWindowEnabled(focus)) {
                pressButton(dialog, GetDlgCtrlID(focus), focus);
                return TRUE;
            }
            LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
            // The high word of the answer says whether the low word holds an id at all; without it
            // IDOK is assumed.
            const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            HWND button = GetDlgItem(dialog, id);
            // A disabled default button only beeps. A missing one does not stop the command, which
            // is then sent with a null control.
            if (button && !IsWindowEnabled(button)) {
                MessageBeep(0);
                return TRUE;
            }
            pressButton(dialog, id, button);
            return TRUE;
        }
        case VK_ESCAPE:
            if (code & DLGC_WANTALLKEYS)
                break;
            // Sent even if the dialog has no Cancel button, so a dialog procedure can rely on
            // IDCANCEL for Escape.
            pressButton(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
            return TRUE;
        default:
            break;
        }
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogState* d = dialogState(dialog);
    if (!d)
        return DefWindowProcA(dialog, msg, wParam, lParam);
    if (d->proc) {
        // Cleared first so that a result left by an earlier message is not returned for this one.
        d->msgResult = 0;
        INT_PTR handled = d->proc(dialog, msg, wParam, lParam);
        if (handled) {
            // For these messages the procedure's return value is the answer itself, such as a
            // brush or a comparison. For the others nonzero only means handled, and the answer is
            // in msgResult, read from a fresh lookup because the procedure may have destroyed the
            // dialog.
            switch (msg) {
            case WM_INITDIALOG:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSTATIC:
            case WM_COMPAREITEM:
            case WM_VKEYTOITEM:
                return handled;
            default:
                d = dialogState(dialog);
                return d ? d->msgResult : 0;
            }
        }
        if (!(d = dialogState(dialog)))
            return DefWindowProcA(dialog, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_ERASEBKGND: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        // Asking through a message lets the dialog procedure choose the background; if it does
        // not, DefWindowProcA answers with the button face brush.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT client;
        GetClientRect(dialog, &client);
        FillRect(hdc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            // The focused control is remembered on deactivation, so that it gets the focus back
            // when the dialog is activated again.
            if (focus && IsChild(dialog, focus))
                d->focusControl = focus;
            return 0;
        }
        [[fallthrough]];
    case WM_SETFOCUS: {
        HWND target = d->focusControl;
        // The remembered control may have been destroyed or moved elsewhere since, and then the
        // first tab stop takes its place.
        if (!target || !IsWindow(target) || !IsChild(dialog, target))
            target = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (target)
            setDialogFocus(dialog, target);
        else if (msg == WM_ACTIVATE)
            SetFocus(dialog);
        return 0;
    }
    case WM_CLOSE:
        // Closing is the same as pressing Cancel; the window stays until the dialog procedure acts
        // on the command.
        pressButton(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return 0;
    case DM_GETDEFID:
        return d->defId ? MAKELONG(d->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID: {
        HWND old = GetDlgItem(dialog, d->defId);
        // The style is changed only if the control reports itself as a default push button, so
        // other kinds of control are left alone. The new button is tested the same way below.
        if (old && (dlgCode(old, nullptr) & DLGC_DEFPUSHBUTTON))
            SendMessageA(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        d->defId = static_cast<int>(wParam);
        HWND now = GetDlgItem(dialog, d->defId);
        if (now && (dlgCode(now, nullptr) & DLGC_UNDEFPUSHBUTTON))
            SendMessageA(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        // A nonzero low word of lParam means that wParam is the control itself; otherwise a
        // nonzero wParam asks for the previous stop and zero for the next.
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        setDialogFocus(dialog, target);
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(d->font);
    case WM_SETFONT:
        d->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_NCDESTROY:
        // By now the child windows are gone, so no control still uses the font. Clearing the
        // handle keeps it from being deleted twice.
        if (d->ownsFont && d->font) {
            DeleteObject(d->font);
            d->font = nullptr;
        }
        return DefWindowProcA(dialog, msg, wParam, lParam);
    default:
        return DefWindowProcA(dialog, msg, wParam, lParam);
    }
}

// Converts in place with the dialog's own font units. With a base of 6 by 13, left 4 and top 8
// become 6 and 13.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    DialogState* d = dialogState(dialog);
    if (!d || !rect)
        return FALSE;
    *rect = {MulDiv(rect->left, d->baseUnits.cx, 4), MulDiv(rect->top, d->baseUnits.cy, 8),
             MulDiv(rect->right, d->baseUnits.cx, 4), MulDiv(rect->bottom, d->baseUnits.cy, 8)};
    return TRUE;
}

LONG GetDialogBaseUnits() {
    // Measured once, on the first call, with the system font; a dialog with another font needs
    // MapDialogRect instead.
    static const SIZE units = baseUnitsOf(nullptr);
    return MAKELONG(units.cx, units.cy);
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    return SetWindowTextA(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // The buffer is emptied for a missing control, so a caller that ignores the result does
        // not read old contents.
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

// Zero may mean a missing control as well as a true answer of zero.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageA(item, msg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

// Sets every id from first to last, so the group needs consecutive ids. Gaps are skipped by
// SendDlgItemMessageA, and a checkId outside the range leaves the whole group unchecked.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        SendDlgItemMessageA(dialog, id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}
