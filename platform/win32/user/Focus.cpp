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

// A window the person can be returned to: shown, enabled, not going, and
// not one that goes with `leaving`.
bool canReturnTo(HWND hwnd, HWND leaving) {
    const Window* w = wm().find(hwnd);
    return w && hwnd != leaving && isTopLevel(*w) && !w->destroying && (w->style & WS_VISIBLE) &&
           !(w->style & WS_DISABLED) && !w->minimized && !isOwnedBy(hwnd, leaving);
}

// The window active before `leaving` was, among those the person can be
// returned to.
HWND activeBefore(HWND leaving) {
    for (HWND h : wm().activations)
        if (canReturnTo(h, leaving))
            return h;
    return nullptr;
}

} // namespace

namespace win32::user {

void returnFromModal(HWND dialog, HWND owner) {
    const HWND active = wm().active;
    if (active != nullptr && active != dialog)
        return;
    HWND back = activeBefore(dialog);
    if (back == nullptr && owner != nullptr && IsWindow(owner))
        back = owner;
    if (back != nullptr)
        activate(back, WA_ACTIVE);
}

void activate(HWND hwnd, UINT how) {
    Window* w = wm().find(hwnd);
    if (!w || !isTopLevel(*w) || (w->style & WS_DISABLED))
        return;
    HWND old = wm().active;
    if (old == hwnd)
        return;
    wm().active = hwnd;
    auto& order = wm().activations;
    std::erase_if(order, [hwnd](HWND h) { return h == hwnd || !wm().find(h); });
    order.insert(order.begin(), hwnd);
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
    auto usable = [closing](HWND h) {
        Window* w = wm().find(h);
        return w && h != closing && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
               w->owner != closing;
    };
    // The person goes back to the window they were in before this one, else
    // to its owner, else to the window below it.
    HWND next = activeBefore(closing);
    if (!next && c && c->owner && usable(c->owner))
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
    // A disabled window, or one inside a disabled window, takes no keys:
    // the focus stays where the person's keys still reach.
    if (!isEnabledTree(*w))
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
