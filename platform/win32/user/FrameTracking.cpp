// Moving and sizing a top-level window as a person drags its caption or a
// side of its frame, and working a window's standard scroll bars: a loop of
// its own holds the pointer until the button is released (Escape puts a
// moved window back where it was).

#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>

namespace win32::user {

namespace {

bool isPointerOrKey(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONUP) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST);
}

// The side of the frame a hit names, as WM_SIZING names it (HTLEFT is
// WMSZ_LEFT and so on, nine apart).
UINT sizingEdge(int hit) {
    return static_cast<UINT>(hit - HTLEFT + WMSZ_LEFT);
}

// Brings the window to where the drag from `start` to `at` puts it.
void follow(HWND hwnd, int hit, const RECT& original, POINT start, POINT at) {
    Window* w = wm().find(hwnd);
    if (!w)
        return;
    const LONG dx = at.x - start.x, dy = at.y - start.y;
    if (hit == HTCAPTION) {
        SetWindowPos(hwnd, nullptr, original.left + dx, original.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const UINT edge = sizingEdge(hit);
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    // How far the dragged sides are from where the pointer wants them.
    const LONG moveX = left ? original.left + dx - w->rect.left : original.right + dx - w->rect.right;
    const LONG moveY = top ? original.top + dy - w->rect.top : original.bottom + dy - w->rect.bottom;
    if (moveX != 0 || moveY != 0)
        sizeInteractively(hwnd, edge, moveX, moveY);
}

// Where the parts of a standard scroll bar lie along it, as the frame
// draws it: the two 16-pixel arrows at its ends and the thumb between.
struct ScrollBarParts {
    int start = 0;   // the bar's first pixel along it, on the screen
    int length = 0;  // the bar's length
    int thumbAt = 0; // the thumb's first pixel, from the bar's start
    int thumbSize = 0;
    int track = 0; // the room the thumb moves in
};

constexpr int ArrowSize = 16;

ScrollBarParts scrollBarParts(const Window& w, int bar) {
    ScrollBarParts parts;
    const POINT origin = clientOrigin(w);
    const bool vertical = bar == SB_VERT;
    parts.start = vertical ? origin.y : origin.x;
    parts.length = vertical ? w.clientRect.bottom - w.clientRect.top : w.clientRect.right - w.clientRect.left;
    const ScrollBarState& s = w.scroll[bar];
    parts.track = parts.length - 2 * ArrowSize;
    const double range = std::max(1, s.max - s.min + 1);
    if (parts.track <= 8 || s.max <= s.min)
        return parts;
    double size = s.page ? std::max(8.0, parts.track * s.page / range) : 16.0;
    size = std::min<double>(size, parts.track);
    const double span = std::max(1.0, range - std::max<double>(s.page, 1));
    const double at = ArrowSize + (parts.track - size) * (s.pos - s.min) / span;
    parts.thumbAt = static_cast<int>(std::clamp<double>(at, ArrowSize, ArrowSize + parts.track - size));
    parts.thumbSize = static_cast<int>(size);
    return parts;
}

// The position a thumb dragged to `along` (from the bar's start) stands for.
int thumbPosition(const Window& w, int bar, const ScrollBarParts& parts, int along) {
    const ScrollBarState& s = w.scroll[bar];
    const int room = std::max(1, parts.track - parts.thumbSize);
    const int highest = s.max - std::max<int>(static_cast<int>(s.page) - 1, 0);
    const double fraction = std::clamp((along - ArrowSize) / static_cast<double>(room), 0.0, 1.0);
    return s.min + static_cast<int>(fraction * (highest - s.min) + 0.5);
}

} // namespace

void trackScrollBar(HWND hwnd, int bar, POINT start) {
    Window* w = wm().find(hwnd);
    if (!w || !scrollBarShown(*w, bar))
        return;
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    const ScrollBarParts parts = scrollBarParts(*w, bar);
    const int along = (bar == SB_VERT ? start.y : start.x) - parts.start;
    auto send = [&](UINT code, int position) {
        SendMessageA(hwnd, message, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
    };
    if (along < ArrowSize || along >= parts.length - ArrowSize || parts.thumbSize == 0) {
        // An arrow moves a line, the track beside the thumb a page.
        if (along < ArrowSize)
            send(SB_LINEUP, 0);
        else if (along >= parts.length - ArrowSize)
            send(SB_LINEDOWN, 0);
        send(SB_ENDSCROLL, 0);
        return;
    }
    if (along < parts.thumbAt || along >= parts.thumbAt + parts.thumbSize) {
        send(along < parts.thumbAt ? SB_PAGEUP : SB_PAGEDOWN, 0);
        send(SB_ENDSCROLL, 0);
        return;
    }
    // The thumb follows the pointer until the button is released.
    const int grip = along - parts.thumbAt;
    int position = w->scroll[bar].pos;
    SetCapture(hwnd);
    for (bool done = false; !done;) {
        MSG msg;
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            if (!(w = wm().find(hwnd)))
                return;
            const int at = (bar == SB_VERT ? msg.pt.y : msg.pt.x) - parts.start - grip;
            position = thumbPosition(*w, bar, parts, at);
            send(msg.message == WM_MOUSEMOVE ? SB_THUMBTRACK : SB_THUMBPOSITION, position);
            done = msg.message == WM_LBUTTONUP;
        } else if (!isPointerOrKey(msg.message)) {
            processMessage(msg);
        }
        if (!IsWindow(hwnd) || GetCapture() != hwnd)
            return;
    }
    ReleaseCapture();
    send(SB_ENDSCROLL, 0);
}

void trackMoveOrSize(HWND hwnd, int hit, POINT start) {
    Window* w = wm().find(hwnd);
    if (!w || !isTopLevel(*w) || w->maximized || w->minimized)
        return;
    if (hit != HTCAPTION && !(w->style & WS_THICKFRAME))
        return;
    const RECT original = w->rect;
    SetCapture(hwnd);
    for (bool done = false; !done;) {
        MSG msg;
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
            follow(hwnd, hit, original, start, msg.pt);
            break;
        case WM_LBUTTONUP:
            follow(hwnd, hit, original, start, msg.pt);
            done = true;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                SetWindowPos(hwnd, nullptr, original.left, original.top, original.right - original.left,
                             original.bottom - original.top, SWP_NOZORDER | SWP_NOACTIVATE);
                done = true;
            }
            break;
        default:
            // The drag holds the pointer and the keys; the rest goes on.
            if (!isPointerOrKey(msg.message))
                processMessage(msg);
            break;
        }
        if (!IsWindow(hwnd) || GetCapture() != hwnd)
            return;
    }
    ReleaseCapture();
}

} // namespace win32::user
