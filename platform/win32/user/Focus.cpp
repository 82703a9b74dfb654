// The keyboard focus and the active top-level window.

#include "platform/win32/user/DisplayDriver.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>

using namespace win32::user;

namespace {

void bringToTop(HWND hwnd) {
    Window* w = wm().find(hwnd);
    if (!w)
        return;
    placeOnTop(hwnd);
    // The windows it owns stay above it, and those they own above them, in
    // the order they had.
    auto& list = wm().topLevel;
    std::vector<HWND> owned;
    for (HWND other : list)
        if (isOwnedBy(other, hwnd))
            owned.push_back(other);
    // Each goes just above the window, so the top one is put there first.
    for (HWND each : owned) {
        std::erase(list, each);
        list.insert(std::find(list.begin(), list.end(), hwnd), each);
    }
}

} // namespace

namespace win32::user {

void activate(HWND hwnd, UINT how) {
    Window* w = wm().find(hwnd);
    if (!w || !isTopLevel(*w) || (w->style & WS_DISABLED))
        return;
    HWND old = wm().active;
    if (old == hwnd)
        return;
    wm().active = hwnd;
    bringToTop(hwnd);
    displayDriver().windowActivated(hwnd);
    if (w->owner)
        wm().lastActivePopup = hwnd;
    w->frameDirty = true;
    if (Window* o = wm().find(old)) {
        o->frameDirty = true;
        SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, o->minimized), reinterpret_cast<LPARAM>(hwnd));
        // Keys must not go on reaching a window that is no longer active.
        if (wm().focus && wm().active == hwnd && topLevelOf(wm().focus) == old)
            SetFocus(nullptr);
    }
    if (!(w = wm().find(hwnd)) || wm().active != hwnd)
        return;
    SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(how, w->minimized), reinterpret_cast<LPARAM>(old));
}

void activateNextAfter(HWND closing) {
    Window* c = wm().find(closing);
    HWND next = nullptr;
    auto usable = [closing](HWND h) {
        Window* w = wm().find(h);
        return w && h != closing && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
               w->owner != closing;
    };
    if (c && c->owner && usable(c->owner))
        next = c->owner;
    for (HWND h : wm().topLevel) {
        if (next)
            break;
        if (usable(h))
            next = h;
    }
    if (next) {
        activate(next, WA_ACTIVE);
        return;
    }
    wm().active = nullptr;
    if (c) {
        c->frameDirty = true;
        SendMessageA(closing, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    if (wm().focus && topLevelOf(wm().focus) == closing)
        SetFocus(nullptr);
}

} // namespace win32::user

HWND SetFocus(HWND hwnd) {
    HWND old = wm().focus;
    if (!hwnd) {
        if (old) {
            wm().focus = nullptr;
            SendMessageA(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    Window* w = window(hwnd);
    if (!w || isDesktop(hwnd))
        return nullptr;
    HWND top = topLevelOf(hwnd);
    if (top != wm().active) {
        activate(top, WA_ACTIVE);
        if (!IsWindow(hwnd))
            return nullptr;
    }
    old = wm().focus;
    if (old == hwnd)
        return old;
    if (old && IsWindow(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (!IsWindow(hwnd))
        return old;
    wm().focus = hwnd;
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    return wm().focus;
}

HWND GetActiveWindow() {
    return wm().active;
}

HWND SetActiveWindow(HWND hwnd) {
    HWND old = wm().active;
    HWND top = topLevelOf(hwnd);
    if (top)
        activate(top, WA_ACTIVE);
    return old;
}

BOOL SetForegroundWindow(HWND hwnd) {
    HWND top = topLevelOf(hwnd);
    if (!top)
        return FALSE;
    activate(top, WA_ACTIVE);
    return wm().active == top;
}

HWND GetForegroundWindow() {
    return wm().active;
}
