#pragma once

// The mouse hooks as the window system calls them: each mouse message taken
// from the queue goes through the chain before it reaches its window.

#include "platform/win32/user/UserTypes.h"

namespace win32::user {

// Calls the mouse hooks, newest first, for a pointer message just taken from
// the queue (client or non-client; hwnd its target, pt the screen point);
// true when a hook discarded it, so that it reaches no window.
bool callMouseHooks(const MSG& msg);

// The hooks still installed.
int installedHookCount();

// Forgets every hook (a fresh window system for the next test).
void resetHooks();

} // namespace win32::user
