// The platform's own window classes: the dialog class and the standard
// controls. Buttons click, check and draw (owner-drawn ones through their
// parent); statics draw their text. Edit, list and combo boxes can be created
// and answer the dialog manager, but do not edit or list anything yet.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <map>

using namespace win32::user;

namespace {

struct ControlState {
    HFONT font = nullptr;
    UINT check = BST_UNCHECKED;
    bool pressed = false;
};

std::map<HWND, ControlState>& states() {
    static std::map<HWND, ControlState> map;
    return map;
}

ControlState& stateOf(HWND hwnd) {
    return states()[hwnd];
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

DWORD buttonType(HWND hwnd) {
    return styleOf(hwnd) & BS_TYPEMASK;
}

std::string textOf(HWND hwnd) {
    int n = GetWindowTextLengthA(hwnd);
    std::string text(n, '\0');
    if (n > 0)
        GetWindowTextA(hwnd, text.data(), n + 1);
    return text;
}

// Messages every control answers the same way; true when handled.
bool commonMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_SETFONT:
        stateOf(hwnd).font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(stateOf(hwnd).font);
        return true;
    case WM_SETTEXT:
        result = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return true;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case WM_NCDESTROY:
        states().erase(hwnd);
        result = DefWindowProcA(hwnd, msg, wParam, lParam);
        return true;
    default:
        return false;
    }
}

void drawText(HWND hwnd, HDC hdc, RECT rect, UINT format) {
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = stateOf(hwnd).font)
        oldFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = textOf(hwnd);
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    if (oldFont)
        SelectObject(hdc, oldFont);
}

// ------------------------------------------------------------------ Button

UINT ownerDrawState(HWND hwnd) {
    UINT state = 0;
    if (stateOf(hwnd).pressed)
        state |= ODS_SELECTED;
    if (GetFocus() == hwnd)
        state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    return state;
}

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
    if (!IsWindowVisible(hwnd))
        return;
    HDC hdc = GetDC(hwnd);
    drawOwner(hwnd, hdc, action);
    ReleaseDC(hwnd, hdc);
}

// A pressed push button's text moves down and right by a pixel.
void nudge(RECT& r) {
    r.left += 1;
    r.top += 1;
    r.right += 1;
    r.bottom += 1;
}

void paintButton(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const DWORD type = buttonType(hwnd);
    const ControlState& state = stateOf(hwnd);
    if (type == BS_OWNERDRAW) {
        drawOwner(hwnd, hdc, ODA_DRAWENTIRE);
    } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
        HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
        HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
        Rectangle(hdc, r.left, r.top, r.right, r.bottom);
        if (type == BS_DEFPUSHBUTTON)
            Rectangle(hdc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
        RECT text = r;
        if (state.pressed)
            nudge(text);
        drawText(hwnd, hdc, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (GetFocus() == hwnd) {
            RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
            DrawFocusRect(hdc, &focus);
        }
    } else {
        auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
            GetParent(hwnd), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
        FillRect(hdc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        if (type == BS_GROUPBOX) {
            HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
            Rectangle(hdc, r.left, r.top + 6, r.right, r.bottom);
            SelectObject(hdc, oldBrush);
            RECT text{r.left + 8, r.top, r.right - 8, r.top + 14};
            drawText(hwnd, hdc, text, DT_LEFT | DT_SINGLELINE);
        } else {
            const int box = 13, top = (r.bottom - r.top - box) / 2;
            RECT mark{r.left, top, r.left + box, top + box};
            FillRect(hdc, &mark, GetSysColorBrush(COLOR_WINDOW));
            HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
            Rectangle(hdc, mark.left, mark.top, mark.right, mark.bottom);
            SelectObject(hdc, oldBrush);
            if (state.check == BST_CHECKED) {
                RECT inner{mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3};
                FillRect(hdc, &inner, GetSysColorBrush(COLOR_WINDOWTEXT));
            }
            RECT text{r.left + box + 4, r.top, r.right, r.bottom};
            drawText(hwnd, hdc, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    }
    EndPaint(hwnd, &ps);
}

void setCheck(HWND hwnd, UINT check) {
    const DWORD type = buttonType(hwnd);
    if (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX && type != BS_RADIOBUTTON &&
        type != BS_AUTORADIOBUTTON)
        return;
    ControlState& state = stateOf(hwnd);
    if (state.check != check) {
        state.check = check;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// An automatic radio button checks itself and clears the others of its
// group: from the last WS_GROUP control at or before it to the next one.
void checkInGroup(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    Window* p = wm().find(parent);
    if (!p)
        return;
    const auto& siblings = p->children;
    size_t at = 0;
    while (at < siblings.size() && siblings[at] != hwnd)
        ++at;
    size_t first = at;
    while (first > 0 && !(styleOf(siblings[first]) & WS_GROUP))
        --first;
    for (size_t i = first; i < siblings.size(); ++i) {
        if (i > first && (styleOf(siblings[i]) & WS_GROUP))
            break;
        if (siblings[i] != hwnd && buttonType(siblings[i]) == BS_AUTORADIOBUTTON)
            setCheck(siblings[i], BST_UNCHECKED);
    }
    setCheck(hwnd, BST_CHECKED);
}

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
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

void setPressed(HWND hwnd, bool pressed) {
    ControlState& state = stateOf(hwnd);
    if (state.pressed == pressed)
        return;
    state.pressed = pressed;
    redrawButton(hwnd, ODA_SELECT);
}

bool pointInClient(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    const LONG x = static_cast<SHORT>(LOWORD(lParam)), y = static_cast<SHORT>(HIWORD(lParam));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

LRESULT buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (commonMessage(hwnd, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_GETDLGCODE:
        switch (buttonType(hwnd)) {
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    case BM_GETCHECK:
        return stateOf(hwnd).check;
    case BM_SETCHECK:
        setCheck(hwnd, static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return stateOf(hwnd).check | (stateOf(hwnd).pressed ? 0x4 : 0) | (GetFocus() == hwnd ? 0x8 : 0);
    case BM_SETSTATE:
        setPressed(hwnd, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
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
        SetCapture(hwnd);
        setPressed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd)
            setPressed(hwnd, pointInClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (GetCapture() != hwnd)
            return 0;
        const bool wasPressed = stateOf(hwnd).pressed && pointInClient(hwnd, lParam);
        ReleaseCapture();
        setPressed(hwnd, false);
        if (wasPressed && IsWindow(hwnd))
            click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            setPressed(hwnd, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            setPressed(hwnd, true);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && stateOf(hwnd).pressed) {
            setPressed(hwnd, false);
            click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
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

LRESULT staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (commonMessage(hwnd, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(hwnd), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(hdc),
                                                           reinterpret_cast<LPARAM>(hwnd)));
        FillRect(hdc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        const DWORD style = styleOf(hwnd);
        drawText(hwnd, hdc, r, DT_WORDBREAK | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0));
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// ------------------------------------------------------------------ Edit, list and combo boxes

LRESULT editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (commonMessage(hwnd, msg, wParam, lParam, result))
        return result;
    if (msg == WM_GETDLGCODE) {
        const DWORD style = styleOf(hwnd);
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if ((style & ES_MULTILINE) && (style & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT listProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (commonMessage(hwnd, msg, wParam, lParam, result))
        return result;
    if (msg == WM_GETDLGCODE)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

namespace win32::user {

void ensureSystemClasses() {
    static bool done = false;
    if (done && wm().findClass(DialogClassName, nullptr))
        return;
    done = true;
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR ibeam = LoadCursorA(nullptr, IDC_IBEAM);
    HBRUSH window = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    registerSystemClass(DialogClassName, CS_DBLCLKS | CS_SAVEBITS, DefDlgProcA, arrow, nullptr);
    registerSystemClass("Button", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, buttonProc, arrow, nullptr);
    registerSystemClass("Static", 0, staticProc, arrow, nullptr);
    registerSystemClass("Edit", CS_DBLCLKS, editProc, ibeam, window);
    registerSystemClass("ListBox", CS_DBLCLKS, listProc, arrow, window);
    registerSystemClass("ComboBox", CS_DBLCLKS, listProc, arrow, window);
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace win32::user
