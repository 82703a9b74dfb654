#pragma once

// What the test driver reads of the standard controls beyond their
// messages.

#include "platform/win32/base/WinTypes.h"

namespace win32::user {

// The window showing a combo box's list: its pop-up while the list is down
// (NULL while it is up), or the list of a simple combo box.
HWND comboBoxListWindow(HWND combo);

} // namespace win32::user
