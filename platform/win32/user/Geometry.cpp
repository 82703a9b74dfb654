// Window geometry: moving and sizing, z-order, the frame around the client
// area, and conversions between screen, window and client coordinates.

#include "platform/win32/gdi/Region.h"
#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>

using namespace win32::user;

namespace {

// Moves, sizes and stacks windows, and converts points between coordinate systems. SetWindowPos is
// the central path: it reorders, stores the new rectangle, lets recalcClient work out the client
// area and notify the window, then repaints and tells the display; MoveWindow and
// sizeInteractively end in it. A top-level rectangle is in screen coordinates, a child's in its
// parent's client coordinates. The window lists run front to back, which mouseTargetAt relies on.
// A message handler may destroy the window, so its pointer is looked up again after messages are
// sent.
void reorder(Window& w, HWND insertAfter) {
    auto& list = isTopLevel(w) ? wm().topLevel : wm().find(w.parent)->children;
    if (isTopLevel(w)) {
        if (insertAfter == HWND_TOPMOST)
            w.exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST)
            w.exStyle &= ~WS_EX_TOPMOST;
    }
    // Removed before the new place is looked for, so the handle is never listed twice and the
    // iterator found below stays valid.
    std::erase(list, w.handle);
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(w.handle);
        return;
    }
    auto pos = list.begin();
    if (insertAfter && insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
        insertAfter != HWND_NOTOPMOST) {
        auto it = std::find(list.begin(), list.end(), insertAfter);
        // Goes directly behind the given window, or to the front if that one is not in this list.
        pos = it == list.end() ? list.begin() : it + 1;
    } else if (isTopLevel(w) && !(w.exStyle & WS_EX_TOPMOST)) {
        // An ordinary window goes to the front of the ordinary ones only: with A topmost and B, C
        // behind it, raising C gives A, C, B.
        while (pos != list.end()) {
            Window* other = wm().find(*pos);
            if (!other || !(other->exStyle & WS_EX_TOPMOST))
                break;
            ++pos;
        }
    }
    list.insert(pos, w.handle);
}

} // namespace

namespace win32::user {

void recalcClient(Window& w) {
    HWND hwnd = w.handle;
    RECT oldClient = w.clientRect;
    RECT client = w.rect;
    // The rectangle goes in as the window's and comes back as the client area, in the same
    // coordinates.
    SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    Window* live = wm().find(hwnd);
    if (!live)
        return;
    live->clientRect = client;
    live->frameDirty = true;
    const bool sized = (client.right - client.left) != (oldClient.right - oldClient.left) ||
                       (client.bottom - client.top) != (oldClient.bottom - oldClient.top);
    const bool moved = client.left != oldClient.left || client.top != oldClient.top;
    // A window still being created gets neither message, and a change of position alone sends no
    // WM_SIZE.
    if (sized && live->created) {
        UINT type = live->maximized ? SIZE_MAXIMIZED : live->minimized ? SIZE_MINIMIZED : SIZE_RESTORED;
        if (type != SIZE_MINIMIZED)
            SendMessageA(hwnd, WM_SIZE, type,
                         MAKELPARAM(client.right - client.left, client.bottom - client.top));
    }
    // The WM_SIZE handler may have destroyed the window, hence the second lookup.
    if (moved && (live = wm().find(hwnd)) && live->created)
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
}

} // namespace win32::user

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Window* w = window(hwnd);
    if (!w || isDesktop(hwnd))
        return FALSE;
    if (!(flags & SWP_NOZORDER))
        reorder(*w, insertAfter);

    RECT oldRect = w->rect;
    RECT rect = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        // The far sides shift before left and top are overwritten, which keeps the size: a window
        // from 10 to 110 moved to 30 ends at 130.
        rect.right += x - rect.left;
        rect.bottom += y - rect.top;
        rect.left = x;
        rect.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        // Measured from the possibly moved corner; a negative size becomes zero.
        rect.right = rect.left + std::max(width, 0);
        rect.bottom = rect.top + std::max(height, 0);
    }
    const bool moved = rect.left != oldRect.left || rect.top != oldRect.top;
    const bool sized = (rect.right - rect.left) != (oldRect.right - oldRect.left) ||
                       (rect.bottom - rect.top) != (oldRect.bottom - oldRect.top);
    if (moved || sized || (flags & SWP_FRAMECHANGED) || !(flags & SWP_NOZORDER)) {
        const bool visible = (w->style & WS_VISIBLE) != 0;
        w->rect = rect;
        // The image of the old size is let go before recalcClient runs the window's handlers.
        if (isTopLevel(*w) && sized)
            releaseSurface(*w);
        if (moved || sized || (flags & SWP_FRAMECHANGED))
            recalcClient(*w);
        // The call still succeeds if a handler destroyed the window, but nothing after this may
        // touch it.
        if (!(w = wm().find(hwnd)))
            return TRUE;
        // A new size gives the window a new, empty image.
        if (isTopLevel(*w) && sized)
            invalidateAll(*w);
        if (visible && !(flags & SWP_NOREDRAW)) {
            // What the window used to cover has to be painted again, so the old rectangle is
            // passed.
            if (moved || sized)
                exposeUnder(*w, oldRect);
            invalidateFrame(*w);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        if (isTopLevel(*w))
            displayDriver().windowPlaced(hwnd, w->rect, visible);
    }
    // Shown without activation, because SWP_NOACTIVATE is judged separately below; with both flags
    // given, showing wins.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, SW_SHOWNA);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    // Visibility is read afresh, so a window shown just above can be activated and one just hidden
    // is not.
    if (!(flags & SWP_NOACTIVATE) && (w = wm().find(hwnd)) && isTopLevel(*w) && (w->style & WS_VISIBLE))
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = window(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = screenRect(*w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = window(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = {0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top};
    return TRUE;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect)
        return FALSE;
    Window probe;
    // The scroll bar styles are dropped, so the result leaves no room for bars even if the
    // caller's style has them.
    probe.style = style & ~(WS_VSCROLL | WS_HSCROLL);
    probe.exStyle = exStyle;
    // Merely a non-null mark that there is a menu; it must never be used as a real handle.
    probe.menu = menu ? reinterpret_cast<HMENU>(1) : nullptr;
    RECT ins = nonClientInsets(probe);
    rect->left -= ins.left;
    rect->top -= ins.top;
    rect->right += ins.right;
    rect->bottom += ins.bottom;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = window(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = clientOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = window(hwnd);
    if (!w || !point)
        return FALSE;
    POINT o = clientOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A null or desktop handle means screen coordinates. With client origins (100, 50) and (30, 20)
// the shift is (70, 30), so (5, 5) becomes (75, 35). A result of zero can mean an unknown window
// or simply no shift.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (from && !isDesktop(from)) {
        Window* w = window(from);
        if (!w)
            return 0;
        a = clientOrigin(*w);
    }
    if (to && !isDesktop(to)) {
        Window* w = window(to);
        if (!w)
            return 0;
        b = clientOrigin(*w);
    }
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The horizontal shift is in the low word and the vertical in the high one; each keeps just 16
    // bits, though the points get the full shift.
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

HWND GetDesktopWindow() {
    return desktopHandle();
}

HWND WindowFromPoint(POINT point) {
    return mouseTargetAt(point);
}

namespace win32::user {

HWND mouseTargetAt(POINT screen) {
    for (HWND top : wm().topLevel) {
        Window* w = wm().find(top);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        RECT r = w->rect;
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom)
            continue;
        // A disabled top-level window still blocks the point; windows behind it are not tried.
        if (w->style & WS_DISABLED)
            return nullptr;
        // Down through the children under the point; a disabled child hands
        // the point to its parent.
        for (;;) {
            POINT o = clientOrigin(*w);
            POINT local{screen.x - o.x, screen.y - o.y};
            // A point on the window's own frame belongs to that window, and its children are not
            // searched.
            if (local.x < 0 || local.y < 0 || local.x >= w->clientRect.right - w->clientRect.left ||
                local.y >= w->clientRect.bottom - w->clientRect.top)
                return w->handle;
            Window* hit = nullptr;
            for (HWND child : w->children) {
                Window* c = wm().find(child);
                if (!c || !(c->style & WS_VISIBLE))
                    continue;
                if (local.x >= c->rect.left && local.x < c->rect.right && local.y >= c->rect.top &&
                    local.y < c->rect.bottom) {
                    // A see-through child (a group box) lets the point fall
                    // to the siblings beneath it.
                    if (SendMessageA(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT)
                        continue;
                    hit = c;
                    break;
                }
            }
            if (!hit || (hit->style & WS_DISABLED))
                return w->handle;
            // Repeats the search one level down, so the deepest enabled window reached gets the
            // point.
            w = hit;
        }
    }
    return nullptr;
}

} // namespace win32::user

namespace win32::user {

// dx and dy move the sides named by edge, counted from the present rectangle and not from where
// the drag began.
void sizeInteractively(HWND hwnd, UINT edge, int dx, int dy) {
    Window* w = window(hwnd);
    if (!w || !isTopLevel(*w))
        return;
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    RECT r = w->rect;
    if (left)
        r.left += dx;
    if (right)
        r.right += dx;
    if (top)
        r.top += dy;
    if (bottom)
        r.bottom += dy;
    // The handler gets a pointer to the proposed rectangle and may change it, so the limits are
    // applied afterwards.
    SendMessageA(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
    if (!(w = wm().find(hwnd)))
        return;
    MINMAXINFO info = minMaxInfo(*w);
    // The minimum is applied last and wins if the two limits conflict.
    const LONG width = std::max(info.ptMinTrackSize.x, std::min(info.ptMaxTrackSize.x, r.right - r.left));
    const LONG height = std::max(info.ptMinTrackSize.y, std::min(info.ptMaxTrackSize.y, r.bottom - r.top));
    // The correction falls on the dragged side so the opposite one stays put: a window from 100 to
    // 300 with its left side dragged by 150 would be 50 wide; with a minimum of 120 the left side
    // stops at 180.
    if (left)
        r.left = r.right - width;
    else
        r.right = r.left + width;
    if (top)
        r.top = r.bottom - height;
    else
        r.bottom = r.top + height;
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace win32::user
