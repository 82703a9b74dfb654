/*
 * Maps Windows virtual-key codes to the toolkit's own key codes with one stateless switch.
 */
#include "toolkit/mvc/MvcKeyCodes.h"

#include "platform/win32/user/UserTypes.h"

namespace MvcMgmt {

int keyCodeFromVirtualKey(int virtualKey, bool shiftDown) {
    switch (virtualKey) {
    case VK_RETURN:
        return KeyEnter;
    case VK_BACK:
        return KeyBackspace;
    case VK_TAB:
        // Tab is the one key whose code depends on Shift: VK_TAB gives 4 with shiftDown and 3
        // without, while VK_RETURN gives 1 either way.
        return shiftDown ? KeyShiftTab : KeyTab;
    case VK_CANCEL:
        return KeyCancel;
    case VK_CLEAR:
        return KeyClear;
    case VK_SHIFT:
        return KeyShift;
    case VK_CONTROL:
        return KeyControl;
    case VK_MENU:
        return KeyAlt;
    case VK_PAUSE:
        return KeyPause;
    case VK_CAPITAL:
        return KeyCapsLock;
    case VK_ESCAPE:
        return KeyEscape;
    case VK_SPACE:
        return KeySpace;
    case VK_PRIOR:
        return KeyPageUp;
    case VK_NEXT:
        return KeyPageDown;
    case VK_END:
        return KeyEnd;
    case VK_HOME:
        return KeyHome;
    case VK_LEFT:
        return KeyLeft;
    case VK_UP:
        return KeyUp;
    case VK_RIGHT:
        return KeyRight;
    case VK_DOWN:
        return KeyDown;
    // Letters, digits and function keys all end up here, so their key code alone cannot tell them
    // apart.
    default:
        return KeyOther;
    }
}

} // namespace MvcMgmt
