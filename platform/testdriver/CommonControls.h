#pragma once

// The tab and animation controls as a test sees them: the tabs and the
// selected one, choosing a tab as a user does, and the animation's clip and
// whether it plays.

#include "platform/testdriver/Input.h"
#include "platform/win32/user/CommonControls.h"

namespace testdriver {

using TabState = win32::user::TabControlState;
TabState tabState(HWND tab);
// Clicks the tab (its parent is asked and told as for any click). A tab the
// control does not have fails the test.
void clickTab(HWND tab, int index);

using AnimationState = win32::user::AnimationState;
AnimationState animationState(HWND animation);

} // namespace testdriver
