// Buttons and statics. Buttons press, click, check and draw; owner-drawn
// ones ask their parent to draw them (WM_DRAWITEM). Statics draw their text
// or icon on the brush their parent chooses.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/StandardControlsInternal.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>

using namespace win32::user;

namespace win32::user::controls {

namespace {

// Runs the window procedures of buttons and statics. Both offer a message to commonMessage first,
// which deals with fonts, text, enabling and the final clean-up, and then switch on what it
// leaves. A button's check, pressed and focused flags are kept by window handle and reached
// through stateOf, while its type is read from the style each time because BM_SETSTYLE can change
// it. Mouse and keyboard input move the pressed flag through setPressed, and a completed press
// ends in click, which updates the mark and then notifies the parent. Statics keep an icon by
// window handle.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pressed = false;
    bool focused = false; // kept here: while the focus leaves, GetFocus still names the button
};

StateTable<ButtonState>& buttons() {
    static StateTable<ButtonState> table;
    return table;
}

ButtonState& stateOf(HWND hwnd) {
    return *buttons().make(hwnd);
}

DWORD buttonType(HWND hwnd) {
    return styleOf(hwnd) & BS_TYPEMASK;
}

bool isCheckable(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_AUTORADIOBUTTON;
}

bool isRadio(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Messages every button and static answers the same way; true when handled.
bool commonMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_SETFONT:
        rememberFont(hwnd, reinterpret_cast<HFONT>(wParam));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(rememberedFont(hwnd));
        return true;
    case WM_SETTEXT:
        // The default processing stores the new text; the repaint asked for next reads it back
        // through windowText.
        result = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message a window gets. Entries left behind would pass to a
        // later window that is given the same handle.
        buttons().erase(hwnd);
        forgetFont(hwnd);
        result = DefWindowProcA(hwnd, msg, wParam, lParam);
        return true;
    default:
        return false;
    }
}

// Puts back the font but leaves the text colour and background mode changed in hdc. The grey of a
// disabled control is set here, after the callers and the parent have chosen their colours, so it
// wins over theirs.
void drawText(HWND hwnd, HDC hdc, RECT rect, UINT format) {
    HGDIOBJ oldFont = SelectObject(hdc, drawingFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = windowText(hwnd);
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SelectObject(hdc, oldFont);
}

// ------------------------------------------------------------------ Button

UINT ownerDrawState(HWND hwnd) {
    UINT state = 0;
    if (stateOf(hwnd).pressed)
        state |= ODS_SELECTED;
    if (stateOf(hwnd).focused)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    return state;
}

// The structure lives on this stack frame and hdc belongs to the caller, so the parent must finish
// drawing before it returns and keep neither. The action tells it why it is asked: the whole
// button, a press or a focus change.
void drawOwner(HWND hwnd, HDC hdc, UINT action) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = action;
    item.itemState = ownerDrawState(hwnd);
    item.hwndItem = hwnd;
    item.hDC = hdc;
    GetClientRect(hwnd, &item.rcItem);
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// A state change of an owner-drawn button is drawn at once.
void redrawButton(HWND hwnd, UINT action) {
    if (buttonType(hwnd) != BS_OWNERDRAW) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    // Nothing is lost by leaving here: the callers change the state first, so the next WM_PAINT
    // draws it as it then is.
    if (!canDrawNow(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    drawOwner(hwnd, hdc, action);
    ReleaseDC(hwnd, hdc);
}

void paintPushButton(HWND hwnd, HDC hdc, const RECT& r, bool defaultButton) {
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    // With the null brush, Rectangle draws its outline alone; another brush would fill over the
    // button face.
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    // The second outline, one pixel inside the first, gives the default button a border two pixels
    // thick.
    if (defaultButton)
        Rectangle(hdc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    RECT text = r;
    if (stateOf(hwnd).pressed) { // the text of a pressed button moves down and right
        ++text.left;
        ++text.top;
        ++text.right;
        ++text.bottom;
    }
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    drawText(hwnd, hdc, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // DrawFocusRect works by XOR, so it relies on the fresh face laid by FillRect above; drawn
    // again over its own rectangle, it would erase it.
    if (stateOf(hwnd).focused) {
        RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        DrawFocusRect(hdc, &focus);
    }
}

// A check box's square with a tick, or a radio button's circle with a dot.
void paintMark(HWND hwnd, HDC hdc, const RECT& r, DWORD type) {
    // Centres the mark vertically: in a client area 21 high, top is (21 - 13) / 2 = 4 and the mark
    // runs from 4 to 17.
    const int box = 13, top = r.top + (r.bottom - r.top - box) / 2;
    RECT mark{r.left, top, r.left + box, top + box};
    // A value other than BST_CHECKED is kept and reported by BM_GETCHECK, but it draws as an empty
    // mark.
    const bool checked = stateOf(hwnd).check == BST_CHECKED;
    HGDIOBJ oldBrush =
        SelectObject(hdc, GetSysColorBrush(stateOf(hwnd).pressed ? COLOR_BTNFACE : COLOR_WINDOW));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    if (isRadio(type)) {
        Ellipse(hdc, mark.left, mark.top, mark.right, mark.bottom);
        if (checked) {
            // The brush returned here is the one selected above, not the original, so it is
            // dropped; oldBrush still holds the one to restore.
            SelectObject(hdc, GetSysColorBrush(COLOR_WINDOWTEXT));
            Ellipse(hdc, mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4);
        }
    } else {
        Rectangle(hdc, mark.left, mark.top, mark.right, mark.bottom);
        if (checked) {
            MoveToEx(hdc, mark.left + 3, mark.top + 6, nullptr);
            LineTo(hdc, mark.left + 5, mark.top + 9);
            LineTo(hdc, mark.left + 10, mark.top + 3);
        }
    }
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    RECT text{r.left + box + 4, r.top, r.right, r.bottom};
    drawText(hwnd, hdc, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (stateOf(hwnd).focused) {
        RECT focus{text.left - 1, r.top, r.right, r.bottom};
        DrawFocusRect(hdc, &focus);
    }
}

// A group box draws its frame and its title only: the controls it groups
// lie under it and show through.
void paintGroupBox(HWND hwnd, HDC hdc, const RECT& r) {
    // Asked for before any drawing, because the parent's answer may also set the text colour that
    // the title is drawn with.
    HBRUSH brush = parentBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
    const std::string title = windowText(hwnd);
    TextMeasure measure(drawingFont(hwnd));
    // The top of the frame runs through the middle of the title: with a line height of 16 it lies
    // 8 below the top of the control.
    const int half = measure.lineHeight() / 2;
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(hdc, shadow);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, r.left, r.top + half, r.right, r.bottom);
    SelectObject(hdc, oldBrush);
    // The pen has to leave the device context before DeleteObject, since GDI does not delete a
    // selected pen.
    SelectObject(hdc, oldPen);
    DeleteObject(shadow);
    if (title.empty())
        return;
    // This box wipes the frame behind the title, with two pixels to spare on either side, and
    // stops 6 short of the right edge. In a box 100 wide, a title 40 wide gets 6 to 50 and its
    // text starts at 8.
    RECT text{r.left + 6, r.top, std::min<LONG>(r.right - 6, r.left + 10 + measure.width(title)),
              r.top + measure.lineHeight()};
    FillRect(hdc, &text, brush);
    text.left += 2;
    drawText(hwnd, hdc, text, DT_LEFT | DT_SINGLELINE);
}

void paintButton(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const DWORD type = buttonType(hwnd);
    if (type == BS_OWNERDRAW) {
        drawOwner(hwnd, hdc, ODA_DRAWENTIRE);
    } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        paintPushButton(hwnd, hdc, r, type == BS_DEFPUSHBUTTON);
    } else if (type == BS_GROUPBOX) {
        paintGroupBox(hwnd, hdc, r);
    } else { // check boxes and radio buttons are coloured as statics
        // WM_ERASEBKGND is answered without erasing, so this fill is what removes the old mark and
        // text.
        FillRect(hdc, &r, parentBrush(hwnd, hdc, WM_CTLCOLORSTATIC));
        paintMark(hwnd, hdc, r, type);
    }
    EndPaint(hwnd, &ps);
}

void setCheck(HWND hwnd, UINT check) {
    // Push buttons, owner-drawn buttons and group boxes hold no check, so BM_SETCHECK leaves them
    // as they are.
    if (!isCheckable(buttonType(hwnd)))
        return;
    ButtonState& state = stateOf(hwnd);
    if (state.check != check) {
        state.check = check;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// An automatic radio button checks itself and clears the others of its
// group: from the last WS_GROUP control at or before it to the next one.
void checkInGroup(HWND hwnd) {
    Window* p = wm().find(GetParent(hwnd));
    if (!p)
        return;
    // A copy of the child list, so the loops do not depend on the parent's own list staying as it
    // is.
    const auto siblings = p->children;
    size_t at = 0;
    while (at < siblings.size() && siblings[at] != hwnd)
        ++at;
    size_t first = at;
    // Index 0 ends the search even without WS_GROUP, so the controls before the first marked one
    // form a group too.
    while (first > 0 && !(styleOf(siblings[first]) & WS_GROUP))
        --first;
    // With children A (WS_GROUP), B, C and D (WS_GROUP), a click on C takes first from 2 back to
    // 0; the loop clears A and B and stops at D.
    for (size_t i = first; i < siblings.size(); ++i) {
        if (i > first && (styleOf(siblings[i]) & WS_GROUP))
            break;
        // Plain BS_RADIOBUTTON controls in the group are passed over: their marks are left to the
        // program.
        if (siblings[i] != hwnd && buttonType(siblings[i]) == BS_AUTORADIOBUTTON)
            setCheck(siblings[i], BST_UNCHECKED);
    }
    setCheck(hwnd, BST_CHECKED);
}

// The mark changes before BN_CLICKED goes out, so a parent that sends BM_GETCHECK in its handler
// reads the new state. Plain check boxes and radio buttons only notify. The parent may destroy the
// button while it handles this, so callers do not touch the button afterwards.
void click(HWND hwnd) {
    switch (buttonType(hwnd)) {
    case BS_AUTOCHECKBOX:
        setCheck(hwnd, stateOf(hwnd).check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTORADIOBUTTON:
        checkInGroup(hwnd);
        break;
    default:
        break;
    }
    notifyParent(hwnd, BN_CLICKED);
}

void setPressed(HWND hwnd, bool pressed) {
    ButtonState& state = stateOf(hwnd);
    // Mouse moves call this again and again; leaving when nothing changes spares a redraw for each
    // of them.
    if (state.pressed == pressed)
        return;
    state.pressed = pressed;
    redrawButton(hwnd, ODA_SELECT);
}

bool pointInClient(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    // The coordinates are signed 16-bit values. While the button has the capture the pointer may
    // be to its left, where a low word of 0xFFFB means -5 and not 65531.
    const LONG x = static_cast<SHORT>(LOWORD(lParam)), y = static_cast<SHORT>(HIWORD(lParam));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

UINT buttonDialogCode(HWND hwnd) {
    switch (buttonType(hwnd)) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    // A group box answers as a static, so dialog code does not take it for something to press.
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

} // namespace

LRESULT buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (commonMessage(hwnd, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_GETDLGCODE:
        return buttonDialogCode(hwnd);
    case WM_NCHITTEST: // the pointer reaches what a group box groups
        return buttonType(hwnd) == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProcA(hwnd, msg, wParam, lParam);
    case BM_GETCHECK:
        return stateOf(hwnd).check;
    case BM_SETCHECK:
        setCheck(hwnd, static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return stateOf(hwnd).check | (stateOf(hwnd).pressed ? BST_PUSHED : 0) |
               (stateOf(hwnd).focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        setPressed(hwnd, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // Replaces the type bits alone; the rest of the style, such as WS_GROUP, which
        // checkInGroup relies on, stays.
        DWORD style = (styleOf(hwnd) & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        click(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A double click on a button is a second click.
        SetFocus(hwnd);
        // The capture brings moves and the release here even when the pointer has left the button.
        // WM_MOUSEMOVE and WM_LBUTTONUP do nothing without it.
        SetCapture(hwnd);
        setPressed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button lets it up and dragging back presses it again, so the user can
        // still call off the click.
        if (GetCapture() == hwnd)
            setPressed(hwnd, pointInClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (GetCapture() != hwnd)
            return 0;
        // Read before ReleaseCapture, because the WM_CAPTURECHANGED that follows clears the
        // pressed flag; read later it would be false and no click would come.
        const bool wasPressed = stateOf(hwnd).pressed && pointInClient(hwnd, lParam);
        ReleaseCapture();
        setPressed(hwnd, false);
        // Redrawing an owner-drawn button runs the parent's code, which may have destroyed the
        // button.
        if (wasPressed && IsWindow(hwnd))
            click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture; when the button takes it again itself, the
        // press goes on.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            setPressed(hwnd, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            setPressed(hwnd, true);
        return 0;
    case WM_KEYUP:
        // If the focus left while Space was down, WM_KILLFOCUS has cleared the flag and the
        // release clicks nothing.
        if (wParam == VK_SPACE && stateOf(hwnd).pressed) {
            setPressed(hwnd, false);
            click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        stateOf(hwnd).focused = msg == WM_SETFOCUS;
        // Cleared directly and not by setPressed, so that the one redraw below shows both changes.
        if (msg == WM_KILLFOCUS)
            stateOf(hwnd).pressed = false;
        redrawButton(hwnd, ODA_FOCUS);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the button paints all of itself
    case WM_PAINT:
        paintButton(hwnd);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// ------------------------------------------------------------------ Static

namespace {

// Holds handles only: dropping or replacing an entry does not destroy the icon.
std::map<HWND, HICON>& staticIcons() {
    static std::map<HWND, HICON> icons;
    return icons;
}

HICON iconOf(HWND hwnd) {
    auto it = staticIcons().find(hwnd);
    return it == staticIcons().end() ? nullptr : it->second;
}

bool isIconStatic(HWND hwnd) {
    return (styleOf(hwnd) & 0x1F) == SS_ICON;
}

void paintStatic(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(hdc, &r, parentBrush(hwnd, hdc, WM_CTLCOLORSTATIC));
    if (isIconStatic(hwnd)) {
        if (HICON icon = iconOf(hwnd))
            DrawIcon(hdc, 0, 0, icon);
    } else {
        drawText(hwnd, hdc, r, DT_WORDBREAK | ((styleOf(hwnd) & SS_NOPREFIX) ? DT_NOPREFIX : 0));
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This has to come before commonMessage, which handles WM_NCDESTROY itself and so ends the
    // procedure there.
    if (msg == WM_NCDESTROY)
        staticIcons().erase(hwnd);
    LRESULT result = 0;
    if (commonMessage(hwnd, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_CREATE: {
        // An icon static made from a template names its icon resource in its text.
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // lpszName may be a resource number in place of a pointer, so IS_INTRESOURCE is tested
        // before the name is dereferenced. An empty name loads nothing.
        if (isIconStatic(hwnd) && cs && cs->lpszName && (IS_INTRESOURCE(cs->lpszName) || *cs->lpszName))
            staticIcons()[hwnd] = LoadIconA(cs->hInstance, cs->lpszName);
        return 0;
    }
    case STM_SETICON: {
        // The earlier icon, or null, goes back to the sender, who can then dispose of it.
        HICON old = iconOf(hwnd);
        staticIcons()[hwnd] = reinterpret_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(iconOf(hwnd));
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintStatic(hwnd);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win32::user::controls
