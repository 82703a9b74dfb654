#pragma once

#include "platform/win32/base/WinTypes.h"

namespace MvcMgmt {
class MvcComponent;
class MvcDispatcher;
} // namespace MvcMgmt

namespace ControlMgmtImp {

// What the Win32 peers share when they turn input into toolkit events.

// The modifier bits of a key event from the keyboard state of the message
// being handled: shift, control and alt.
int keyModifiers();

// Dispatches key event 400 for the virtual key, translated by the toolkit's
// key table, with the keyboard's modifiers and `source` as the source.
void dispatchKeyPressed(MvcMgmt::MvcDispatcher* dispatcher, MvcMgmt::MvcComponent* source, UINT virtualKey);

// Hover tracking: while the pointer rests over the window, a timer with this
// id checks every 50 ms whether it is still there; once it is not (or
// another window lies on top), the timer stops and WM_MOUSELEAVE is posted
// to the window. False when the timer could not be started.
constexpr UINT_PTR HoverTimerId = 2;
constexpr UINT HoverTimerPeriod = 50;
bool startHoverTracking(HWND window);

} // namespace ControlMgmtImp
