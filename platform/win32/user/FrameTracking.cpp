// Moving and sizing a top-level window as a person drags its caption or a
// side of its frame: a loop of its own holds the pointer until the button
// is released (Escape puts the window back where it was).

#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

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

} // namespace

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
