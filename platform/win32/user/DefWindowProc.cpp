// The default processing of window messages.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/MenuDrawing.h"
#include "platform/win32/user/Menus.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

using namespace win32::user;

namespace {

// Gives messages that a window's own procedure leaves alone their default result, through one
// switch on the message. Mouse work outside the client area runs in stages: hitTest names the part
// under the pointer, the button-down case records a pressed box or starts a tracking loop, and the
// button-up case sends WM_SYSCOMMAND, which does the closing or resizing. State lives in the
// Window record found through wm(), and the altAlone flag there links a key press to its release.
// Sending a message can destroy the window, so the record is looked up again before it is used
// after such a call.
POINT pointFrom(LPARAM lParam) {
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// The right and bottom edges are excluded, so two rectangles that touch never both claim a point:
// with left 0 and right 10, x from 0 to 9 is inside.
bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Works in screen coordinates, and the first match wins. The client area and scroll bars are ruled
// out before the caption, menu bar and sizing frame, and what no test claims is HTBORDER.
int hitTest(Window& w, POINT screen) {
    RECT r = screenRect(w);
    if (!inside(r, screen))
        return HTNOWHERE;
    POINT o = clientOrigin(w);
    RECT client{o.x, o.y, o.x + (w.clientRect.right - w.clientRect.left),
                o.y + (w.clientRect.bottom - w.clientRect.top)};
    if (inside(client, screen))
        return HTCLIENT;
    // The bars lie outside the client rectangle, in a 16 pixel strip against its edge. The corner
    // where both bars meet belongs to neither strip and falls through to the tests below.
    if (scrollBarShown(w, SB_VERT) && screen.x >= client.right && screen.x < client.right + 16 &&
        screen.y >= client.top && screen.y < client.bottom)
        return HTVSCROLL;
    if (scrollBarShown(w, SB_HORZ) && screen.y >= client.bottom && screen.y < client.bottom + 16 &&
        screen.x >= client.left && screen.x < client.right)
        return HTHSCROLL;
    const int frame = frameWidth(w);
    // WS_CAPTION is made of two style bits, so the whole mask is compared; a window with only a
    // border would pass a plain bit test.
    if ((w.style & WS_CAPTION) == WS_CAPTION && screen.y >= r.top + frame && screen.y < r.top + frame + 19 &&
        screen.x >= r.left + frame && screen.x < r.right - frame) {
        if (w.style & WS_SYSMENU) {
            // The boxes at the caption's right end, 18 pixels apart.
            const int fromRight = r.right - frame - screen.x;
            // With r.right 200, a frame of 4 and x 190, fromRight is 6, which is the close box.
            // The boxes cover 3 to 18, 21 to 36 and 39 to 54; the gaps between them, and the place
            // of a box the style lacks, count as caption.
            if (fromRight > 2 && fromRight <= 18)
                return HTCLOSE;
            if (isTopLevel(w) && (w.style & WS_MAXIMIZEBOX) && fromRight > 20 && fromRight <= 36)
                return HTMAXBUTTON;
            if (isTopLevel(w) && (w.style & WS_MINIMIZEBOX) && fromRight > 38 && fromRight <= 54)
                return HTMINBUTTON;
        }
        return HTCAPTION;
    }
    if (isTopLevel(w) && w.menu) {
        const RECT bar = menuBarRow(w);
        // menuBarRow counts from the window's corner, so the row is moved by the window's position
        // before it is compared with a screen point.
        const RECT row{bar.left + r.left, bar.top + r.top, bar.right + r.left, bar.bottom + r.top};
        if (inside(row, screen))
            return HTMENU;
    }
    if (w.style & WS_THICKFRAME) {
        const bool left = screen.x < r.left + frame, right = screen.x >= r.right - frame;
        const bool top = screen.y < r.top + frame, bottom = screen.y >= r.bottom - frame;
        // Top and bottom go first because they also decide the corners, which are the squares
        // where two frame strips cross.
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    return HTBORDER;
}

// Ends the passing of messages up the parent chain: a top-level window answers null here even when
// its parent field is set.
HWND parentOf(const Window& w) {
    return isTopLevel(w) ? nullptr : w.parent;
}

} // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = wm().find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // An integer resource value in lpszName is not a pointer and must not be read as text.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return 0;
        RECT ins = nonClientInsets(*w);
        r->left += ins.left;
        r->top += ins.top;
        // Keeps the client rectangle from turning inside out. With left 10, right 12 and insets of
        // 4, left becomes 14 and right would be 8, so it is held at 14 and the width is zero.
        r->right = std::max(r->left, r->right - ins.right);
        r->bottom = std::max(r->top, r->bottom - ins.bottom);
        return 0;
    }
    case WM_NCHITTEST:
        return hitTest(*w, pointFrom(lParam));
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        // The title is drawn in the frame only where there is a caption, so other windows need no
        // frame repaint.
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            w->frameDirty = true;
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam counts the terminating zero. A size of 5 and the text "Notepad" copy "Note" and
        // return 4; the check above keeps a size of 0 from wrapping round in the subtraction.
        size_t n = std::min<size_t>(w->text.size(), wParam - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls ? w->cls->background : nullptr;
        // Zero tells the sender that the background has not been erased.
        if (!brush)
            return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair marks the window as painted; without it WM_PAINT would keep coming back.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_RBUTTONUP: {
        POINT p = pointFrom(lParam);
        // The button message carries client coordinates, while WM_CONTEXTMENU carries screen
        // coordinates.
        ClientToScreen(hwnd, &p);
        SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
        return 0;
    }
    case WM_CONTEXTMENU:
        if (HWND parent = parentOf(*w))
            SendMessageA(parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_MOUSEACTIVATE:
        if (HWND parent = parentOf(*w)) {
            LRESULT answer = SendMessageA(parent, WM_MOUSEACTIVATE, wParam, lParam);
            // Any nonzero answer from the parent is final; zero leaves the decision to the default
            // below.
            if (answer)
                return answer;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: {
        // The parents are asked first and may decide; a parent's default
        // leaves the cursor to the window it is about.
        if (HWND parent = parentOf(*w)) {
            if (SendMessageA(parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            // The parent's handler may have destroyed this window, so the old pointer cannot be
            // trusted.
            if (!(w = wm().find(hwnd)))
                return FALSE;
        }
        if (reinterpret_cast<HWND>(wParam) != hwnd)
            return FALSE;
        const int hit = static_cast<SHORT>(LOWORD(lParam));
        if (hit != HTCLIENT) {
            SetCursor(systemCursor(32512));
            return TRUE;
        }
        if (!w->cls || !w->cls->cursor)
            return FALSE;
        SetCursor(w->cls->cursor);
        return TRUE;
    }
    case WM_VKEYTOITEM:
        // The list box carries out its own action for the key.
        return -1;
    case WM_GETMINMAXINFO:
        return 0;
    case WM_ACTIVATE:
        // The activation state is in the low word only. A minimized window is activated without
        // taking the focus.
        if (LOWORD(wParam) != WA_INACTIVE && !w->minimized)
            SetFocus(hwnd);
        return 0;
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        return 0;
    case WM_SETICON: {
        // Any wParam other than ICON_BIG means the small icon. The previous handle goes back to
        // the sender and is not destroyed here.
        HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        if (isTopLevel(*w))
            w->frameDirty = true;
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command for itself, so they are masked off:
        // 0xF012 is handled as 0xF010.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        case SC_KEYMENU:
            // Only where somebody can work the menu it opens.
            if (isTopLevel(*w) && isMenu(w->menu) && displayDriver().takesInput()) {
                // An lParam of zero enters the bar with item -1. A letter is matched without
                // regard to case; if no item has it nothing opens, and if several do the last one
                // wins.
                int item = -1;
                if (lParam != 0)
                    for (const MenuBarItem& bar : menuBarItems(*w))
                        if (bar.text.mnemonic != 0 &&
                            std::toupper(static_cast<unsigned char>(bar.text.mnemonic)) ==
                                std::toupper(static_cast<int>(lParam & 0xFF)))
                            item = bar.index;
                if (lParam == 0 || item >= 0)
                    trackMenuBar(hwnd, item, true);
            }
            break;
        }
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        const bool box = wParam == HTCLOSE || wParam == HTMINBUTTON || wParam == HTMAXBUTTON;
        // The frame is repainted only when the state changes between a box held down and none.
        if (box != (w->ncButtonPressed != 0))
            w->frameDirty = true;
        w->ncButtonPressed = box ? static_cast<int>(wParam) : 0;
        if (wParam != HTCLIENT && isTopLevel(*w))
            SetActiveWindow(hwnd);
        // Activation runs window procedures that may destroy this window.
        if (!(w = wm().find(hwnd)))
            return 0;
        // The style test agrees with hitTest, which shows a maximize box only beside a system
        // menu.
        if (msg == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION && isTopLevel(*w) &&
            (w->style & WS_MAXIMIZEBOX) && (w->style & WS_SYSMENU)) {
            SendMessageA(hwnd, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
            return 0;
        }
        // What a person drags and opens is worked in a loop of its own, on a
        // display that takes input.
        if ((wParam == HTVSCROLL || wParam == HTHSCROLL) && displayDriver().takesInput()) {
            trackScrollBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, pointFrom(lParam));
            return 0;
        }
        if (isTopLevel(*w) && displayDriver().takesInput()) {
            const POINT at = pointFrom(lParam);
            if (wParam == HTMENU)
                trackMenuBar(hwnd, menuBarItemAt(hwnd, at), false);
            else if (wParam == HTCAPTION || (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT))
                trackMoveOrSize(hwnd, static_cast<int>(wParam), at);
        }
        return 0;
    }
    case WM_NCLBUTTONUP: {
        // The command is sent only if the button is released over the box it went down on.
        // Pressing the close box and letting go over the caption just clears the pressed state. It
        // is cleared before sending, since the command may destroy the window.
        const int pressed = w->ncButtonPressed;
        if (pressed != 0) {
            w->ncButtonPressed = 0;
            w->frameDirty = true;
        }
        if (pressed == 0 || static_cast<int>(wParam) != pressed)
            return 0;
        if (pressed == HTCLOSE)
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        else if (pressed == HTMINBUTTON)
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
        else if (pressed == HTMAXBUTTON)
            SendMessageA(hwnd, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    }
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the window; F10 and Alt alone enter its menu bar.
        if (wParam == VK_F4 && (lParam & (1 << 29)))
            return SendMessageA(topLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        // Bit 30 says the key was already down, so only the first Alt press sets the flag and its
        // repeats leave it as it is. Any other key clears it, which keeps Alt+F4 from entering the
        // menu when Alt is released.
        if (wParam == VK_MENU && !(lParam & (1 << 30)))
            wm().altAlone = true;
        else if (wParam != VK_MENU)
            wm().altAlone = false;
        if (wParam == VK_F10 && !(lParam & (1 << 29)))
            return SendMessageA(topLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSKEYUP:
        if (wParam == VK_MENU && wm().altAlone) {
            wm().altAlone = false;
            return SendMessageA(topLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt and a letter opens the menu the letter names.
        wm().altAlone = false;
        // The character travels in lParam, where the SC_KEYMENU case compares it with the
        // mnemonics of the menu bar.
        return SendMessageA(topLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
    case WM_MOUSEWHEEL:
        // A window with a vertical scroll bar scrolls three lines a notch;
        // the others hand the wheel to their parent.
        if (w->style & WS_VSCROLL) {
            // The division drops partial notches: a delta of -240 gives -2 and sends six
            // SB_LINEDOWN, while 60 gives 0 and scrolls nothing, yet still does not go to the
            // parent.
            const int notches = static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA;
            for (int i = 0; i < std::abs(notches) * 3; ++i)
                SendMessageA(hwnd, WM_VSCROLL, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            if (notches != 0)
                SendMessageA(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
            return 0;
        }
        if (HWND parent = parentOf(*w))
            return SendMessageA(parent, WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        // This brush belongs to the system, so the control that receives it must not delete it.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_CANCELMODE:
        // Only the window that holds the capture may release it; another window's capture stays
        // untouched.
        if (wm().capture == hwnd)
            ReleaseCapture();
        return 0;
    default:
        return 0;
    }
}
