/*
 * Reads tab and animation control state from win32::user, and selects tabs through simulated mouse
 * clicks.
 */
#include "platform/testdriver/CommonControls.h"

#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace testdriver {

TabState tabState(HWND tab) {
    return win32::user::tabControlState(tab);
}

void clickTab(HWND tab, int index) {
    RECT r{};
    // The control supplies the tab's rectangle in its client coordinates, and the click goes to
    // the middle.
    if (!SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r))) {
        ADD_FAILURE() << "The tab control has no tab " << index;
        return;
    }
    click(tab, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

AnimationState animationState(HWND animation) {
    return win32::user::animationState(animation);
}

} // namespace testdriver
