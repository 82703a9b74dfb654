#include "toolkit/mvc/MvcKeyCodes.h"

namespace MvcMgmt {

namespace {

// The Windows virtual-key codes the table names.
constexpr int VK_CANCEL = 0x03;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;

} // namespace

int keyCodeFromVirtualKey(int virtualKey, bool shiftDown) {
    switch (virtualKey) {
    case VK_RETURN:
        return KeyEnter;
    case VK_BACK:
        return KeyBackspace;
    case VK_TAB:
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
    default:
        return KeyOther;
    }
}

} // namespace MvcMgmt
