/*
 * Supplies input handling shared by the control windows: it reads the modifier keys, sends virtual
 * keys out as key events, and detects by timer when the mouse has left a window. Tracking runs
 * until the cursor is found outside, then posts one WM_MOUSELEAVE and stops, so it has to be
 * started again for the next visit.
 */
#include "toolkit/controls/win/WinInputEvents.h"

#include "platform/win32/user/WinUser.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace ControlMgmtImp {

namespace {

void hoverTrackingProc(HWND window, UINT, UINT_PTR id, DWORD) {
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
    POINT cursor;
    GetCursorPos(&cursor);
    const bool inside = cursor.x >= client.left && cursor.x < client.right && cursor.y >= client.top &&
                        cursor.y < client.bottom;
    // Being within the rectangle is not enough: when another window covers that spot, the mouse
    // counts as gone.
    if (inside && WindowFromPoint(cursor) == window)
        return;
    KillTimer(window, id);
    PostMessageA(window, WM_MOUSELEAVE, 0, 0);
}

} // namespace

int keyModifiers() {
    int modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= MvcMgmt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= MvcMgmt::ControlModifier;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= MvcMgmt::AltModifier;
    return modifiers;
}

void dispatchKeyPressed(MvcMgmt::MvcDispatcher* dispatcher, MvcMgmt::MvcComponent* source, UINT virtualKey) {
    const int modifiers = keyModifiers();
    const int code = MvcMgmt::keyCodeFromVirtualKey(static_cast<int>(virtualKey),
                                                    (modifiers & MvcMgmt::ShiftModifier) != 0);
    MvcMgmt::MvcKeyEvent event(source, 400, 0, modifiers, code);
    dispatcher->dispatchEvent(event);
}

bool startHoverTracking(HWND window) {
    // Starting again with the same window and id replaces the running timer, so repeated calls do
    // not pile up.
    return SetTimer(window, HoverTimerId, HoverTimerPeriod, hoverTrackingProc) != 0;
}

} // namespace ControlMgmtImp
