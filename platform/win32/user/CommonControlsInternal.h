#pragma once

// The window procedures of the common controls. Internal to the window system.

#include "platform/win32/user/UserTypes.h"

namespace win32::user::controls {

LRESULT tabControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT animationProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace win32::user::controls
