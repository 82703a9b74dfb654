/*
 * Turns a user's gestures into queued pointer and key events, then runs the program until it is
 * idle. A pointer action on a window converts its point to screen coordinates and asks reachable
 * whether a user could do it; only then is the first event queued, so a refused action leaves
 * nothing behind. Modifier keys are queued around the events they belong to. scrollTo and
 * dragFrame bypass this queue: one sends the scroll messages itself, the other calls the sizing
 * hook.
 */
#include "platform/testdriver/Input.h"

#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testdriver {

namespace {

POINT toScreen(HWND hwnd, std::optional<POINT> point) {
    POINT p{0, 0};
    if (point) {
        p = *point;
    } else {
        RECT client;
        GetClientRect(hwnd, &client);
        // A client rectangle starts at (0, 0), so half its right and bottom is the centre: 160 by
        // 120 gives (80, 60).
        p = {client.right / 2, client.bottom / 2};
    }
    ClientToScreen(hwnd, &p);
    return p;
}

bool enabledTree(HWND hwnd) {
    // The walk climbs only through child windows. It stops at the first other window, since
    // GetParent would there give an owner, and an owner disabled by its modal dialog must not make
    // the dialog count as disabled.
    for (HWND cur = hwnd; cur; cur = (GetWindowLongA(cur, GWL_STYLE) & WS_CHILD) ? GetParent(cur) : nullptr)
        if (!IsWindowEnabled(cur))
            return false;
    return true;
}

// A user can point at a window only when it is shown, enabled and on top at
// that point (or has the capture).
bool reachable(HWND hwnd, POINT screen, const char* action) {
    if (!IsWindow(hwnd)) {
        ADD_FAILURE() << action << ": the window does not exist";
        return false;
    }
    // Captured mouse input goes to this window wherever the pointer is, so visibility and covering
    // no longer matter.
    if (GetCapture() == hwnd)
        return true;
    if (!IsWindowVisible(hwnd)) {
        ADD_FAILURE() << action << ": the window is hidden";
        return false;
    }
    if (!enabledTree(hwnd)) {
        ADD_FAILURE() << action << ": the window is disabled";
        return false;
    }
    HWND target = win32::user::mouseTargetAt(screen);
    // A child at the point is accepted as well; the event then goes to that child, not to hwnd.
    if (target != hwnd && !IsChild(hwnd, target)) {
        ADD_FAILURE() << action << ": another window covers the point (" << screen.x << ", " << screen.y
                      << ")";
        return false;
    }
    return true;
}

void holdModifiers(unsigned modifiers, bool down) {
    if (modifiers & Shift)
        win32::user::queueKey(VK_SHIFT, down);
    if (modifiers & Control)
        win32::user::queueKey(VK_CONTROL, down);
    if (modifiers & Alt)
        win32::user::queueKey(VK_MENU, down);
}

void button(HWND hwnd, std::optional<POINT> point, MouseButton which, unsigned modifiers, bool down,
            const char* action) {
    POINT screen = toScreen(hwnd, point);
    if (!reachable(hwnd, screen, action))
        return;
    // The modifiers are let go before this function returns, even after a press. To have Shift
    // down at both ends of a gesture, pass it to press and to release.
    holdModifiers(modifiers, true);
    win32::user::queueMouseMove(screen);
    win32::user::queueMouseButton(which, down, screen);
    holdModifiers(modifiers, false);
    runUntilIdle();
}

} // namespace

void moveMouse(HWND hwnd, std::optional<POINT> point) {
    POINT screen = toScreen(hwnd, point);
    if (!reachable(hwnd, screen, "moveMouse"))
        return;
    moveMouseToScreen(screen);
}

void moveMouseToScreen(POINT screen) {
    // No window is checked here, so this can take the pointer outside the program's windows.
    win32::user::queueMouseMove(screen);
    runUntilIdle();
}

void press(HWND hwnd, std::optional<POINT> point, MouseButton which, unsigned modifiers) {
    button(hwnd, point, which, modifiers, true, "press");
}

void release(HWND hwnd, std::optional<POINT> point, MouseButton which, unsigned modifiers) {
    button(hwnd, point, which, modifiers, false, "release");
}

void click(HWND hwnd, std::optional<POINT> point, MouseButton which, unsigned modifiers) {
    POINT screen = toScreen(hwnd, point);
    if (!reachable(hwnd, screen, "click"))
        return;
    holdModifiers(modifiers, true);
    // Press and release share one screen point fixed beforehand, so a window that moves on the
    // press does not shift the release with it. Separate calls of press and release convert the
    // point each time.
    win32::user::queueMouseMove(screen);
    win32::user::queueMouseButton(which, true, screen);
    win32::user::queueMouseButton(which, false, screen);
    holdModifiers(modifiers, false);
    runUntilIdle();
}

void doubleClick(HWND hwnd, std::optional<POINT> point, MouseButton which) {
    POINT screen = toScreen(hwnd, point);
    if (!reachable(hwnd, screen, "doubleClick"))
        return;
    win32::user::queueMouseMove(screen);
    // All four events are queued before the program runs, so nothing it does can come between the
    // two clicks.
    for (int i = 0; i < 2; ++i) {
        win32::user::queueMouseButton(which, true, screen);
        win32::user::queueMouseButton(which, false, screen);
    }
    runUntilIdle();
}

void drag(HWND hwnd, POINT from, POINT to, MouseButton which, int steps) {
    POINT start = toScreen(hwnd, from);
    if (!reachable(hwnd, start, "drag"))
        return;
    win32::user::queueMouseMove(start);
    win32::user::queueMouseButton(which, true, start);
    runUntilIdle();
    // Converted only after the press has been handled, so a window that moved on it counts from
    // its new place. This point is not checked and may lie outside the window.
    POINT end = toScreen(hwnd, to);
    // With no step the button would come up without the pointer having moved.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the end: x from 10 to 50
        // in 4 steps gives 20, 30, 40, 50.
        POINT p{start.x + (end.x - start.x) * i / steps, start.y + (end.y - start.y) * i / steps};
        win32::user::queueMouseMove(p);
        runUntilIdle();
    }
    win32::user::queueMouseButton(which, false, end);
    runUntilIdle();
}

void clickCloseBox(HWND topLevel) {
    RECT r;
    if (!GetWindowRect(topLevel, &r)) {
        ADD_FAILURE() << "clickCloseBox: the window does not exist";
        return;
    }
    const DWORD style = static_cast<DWORD>(GetWindowLongA(topLevel, GWL_STYLE));
    // WS_CAPTION is two style bits, and a window with just one of them has a border but no
    // caption, so the whole mask is compared.
    if ((style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) {
        ADD_FAILURE() << "clickCloseBox: the window has no close box";
        return;
    }
    // The close box sits at the right end of the caption, inside the frame.
    const LONG frame = (style & WS_THICKFRAME) ? 4 : 3;
    // Already in screen coordinates: with a right edge of 400, a top of 100 and a sizing frame,
    // the point is (386, 113).
    POINT inCaption{r.right - frame - 10, r.top + frame + 9};
    if (!reachable(topLevel, inCaption, "clickCloseBox"))
        return;
    win32::user::queueMouseMove(inCaption);
    win32::user::queueMouseButton(MouseButton::Left, true, inCaption);
    win32::user::queueMouseButton(MouseButton::Left, false, inCaption);
    runUntilIdle();
}

void keyDown(int virtualKey, bool extended, bool repeat) {
    // The key stays down until keyUp. Unlike pressKey, this does not check that some window would
    // receive it.
    win32::user::queueKey(virtualKey, true, extended, repeat);
    runUntilIdle();
}

void keyUp(int virtualKey, bool extended) {
    win32::user::queueKey(virtualKey, false, extended);
    runUntilIdle();
}

void pressKey(int virtualKey, unsigned modifiers, bool extended) {
    if (!GetFocus() && !GetActiveWindow()) {
        ADD_FAILURE() << "pressKey: no window has the focus";
        return;
    }
    holdModifiers(modifiers, true);
    win32::user::queueKey(virtualKey, true, extended);
    win32::user::queueKey(virtualKey, false, extended);
    holdModifiers(modifiers, false);
    runUntilIdle();
}

void type(std::string_view text) {
    for (char c : text) {
        // Asked again for each character, since the one before may have closed the window or moved
        // the focus. Characters typed before a failure stay typed.
        if (!GetFocus()) {
            ADD_FAILURE() << "type: no window has the focus";
            return;
        }
        auto stroke = win32::user::keyForCharacter(c);
        if (!stroke) {
            ADD_FAILURE() << "type: the US keyboard has no key for character " << static_cast<int>(c);
            return;
        }
        pressKey(stroke->virtualKey, stroke->shift ? Shift : NoModifiers);
    }
}

void scrollTo(HWND hwnd, int bar, int position) {
    if (!IsWindowVisible(hwnd)) {
        ADD_FAILURE() << "scrollTo: the window is hidden";
        return;
    }
    const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    // Only a scroll bar that is part of the window counts; a separate scroll bar control does not.
    if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) {
        ADD_FAILURE() << "scrollTo: the window shows no such scroll bar";
        return;
    }
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // The position travels in the high word, so only its low 16 bits arrive. The messages are
    // sent, not posted, so each is handled before the next.
    SendMessageA(hwnd, message, MAKEWPARAM(SB_THUMBTRACK, position), 0);
    SendMessageA(hwnd, message, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
    SendMessageA(hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    runUntilIdle();
}

void dragFrame(HWND hwnd, UINT edge, int dx, int dy) {
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME)) {
        ADD_FAILURE() << "dragFrame: the window has no sizing frame";
        return;
    }
    win32::user::sizeInteractively(hwnd, edge, dx, dy);
    runUntilIdle();
}

} // namespace testdriver
