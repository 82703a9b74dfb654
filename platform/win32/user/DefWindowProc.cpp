// The default processing of window messages.

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>
#include <cstring>

using namespace win32::user;

namespace {

POINT pointFrom(LPARAM lParam) {
    return {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

int hitTest(Window& w, POINT screen) {
    RECT r = screenRect(w);
    if (!inside(r, screen))
        return HTNOWHERE;
    POINT o = clientOrigin(w);
    RECT client{o.x, o.y, o.x + (w.clientRect.right - w.clientRect.left),
                o.y + (w.clientRect.bottom - w.clientRect.top)};
    if (inside(client, screen))
        return HTCLIENT;
    if (scrollBarShown(w, SB_VERT) && screen.x >= client.right && screen.x < client.right + 16 &&
        screen.y >= client.top && screen.y < client.bottom)
        return HTVSCROLL;
    if (scrollBarShown(w, SB_HORZ) && screen.y >= client.bottom && screen.y < client.bottom + 16 &&
        screen.x >= client.left && screen.x < client.right)
        return HTHSCROLL;
    const int frame = frameWidth(w);
    if ((w.style & WS_CAPTION) == WS_CAPTION && screen.y >= r.top + frame && screen.y < r.top + frame + 19 &&
        screen.x >= r.left + frame && screen.x < r.right - frame) {
        if ((w.style & WS_SYSMENU) && screen.x >= r.right - frame - 18 && screen.x < r.right - frame - 2)
            return HTCLOSE;
        return HTCAPTION;
    }
    if (w.style & WS_THICKFRAME) {
        const bool left = screen.x < r.left + frame, right = screen.x >= r.right - frame;
        const bool top = screen.y < r.top + frame, bottom = screen.y >= r.bottom - frame;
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
        r->right = std::max(r->left, r->right - ins.right);
        r->bottom = std::max(r->top, r->bottom - ins.bottom);
        return 0;
    }
    case WM_NCHITTEST:
        return hitTest(*w, pointFrom(lParam));
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            w->frameDirty = true;
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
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
        if (!brush)
            return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_RBUTTONUP: {
        POINT p = pointFrom(lParam);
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
        if (LOWORD(wParam) != WA_INACTIVE && !w->minimized)
            SetFocus(hwnd);
        return 0;
    case WM_SETREDRAW:
        w->redraw = wParam != 0;
        return 0;
    case WM_SETICON: {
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
        }
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        w->closeBoxPressed = wParam == HTCLOSE;
        if (wParam != HTCLIENT && isTopLevel(*w))
            SetActiveWindow(hwnd);
        return 0;
    case WM_NCLBUTTONUP:
        if (wParam == HTCLOSE && w->closeBoxPressed) {
            w->closeBoxPressed = false;
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        }
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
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
        if (wm().capture == hwnd)
            ReleaseCapture();
        return 0;
    default:
        return 0;
    }
}
