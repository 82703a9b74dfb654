// X key symbols to virtual keys and Windows-1252 characters: the keys of
// the keyboard as the program knows them from the US layout, whatever the
// X keyboard's layout, and the character the X keyboard says a key types.

#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/user/UserTypes.h"
#include "platform/win32/user/X11Display.h"

#include <X11/keysym.h>

namespace win32::user {

namespace {

struct KeyEntry {
    unsigned long keysym;
    int virtualKey;
    bool extended;
};

// The keys that type no character, or whose key is not found from the
// character alone.
constexpr KeyEntry Keys[] = {
    {XK_BackSpace, VK_BACK, false},
    {XK_Tab, VK_TAB, false},
    {XK_ISO_Left_Tab, VK_TAB, false},
    {XK_Return, VK_RETURN, false},
    {XK_KP_Enter, VK_RETURN, true},
    {XK_Escape, VK_ESCAPE, false},
    {XK_Pause, VK_PAUSE, false},
    {XK_Caps_Lock, VK_CAPITAL, false},
    {XK_Shift_L, VK_SHIFT, false},
    {XK_Shift_R, VK_SHIFT, false},
    {XK_Control_L, VK_CONTROL, false},
    {XK_Control_R, VK_CONTROL, true},
    {XK_Alt_L, VK_MENU, false},
    {XK_Alt_R, VK_MENU, true},
    {XK_Meta_L, VK_MENU, false},
    {XK_Meta_R, VK_MENU, true},
    {XK_ISO_Level3_Shift, VK_MENU, true},
    {XK_Home, VK_HOME, true},
    {XK_End, VK_END, true},
    {XK_Prior, VK_PRIOR, true},
    {XK_Next, VK_NEXT, true},
    {XK_Left, VK_LEFT, true},
    {XK_Right, VK_RIGHT, true},
    {XK_Up, VK_UP, true},
    {XK_Down, VK_DOWN, true},
    {XK_Insert, VK_INSERT, true},
    {XK_Delete, VK_DELETE, true},
    {XK_KP_Home, VK_HOME, false},
    {XK_KP_End, VK_END, false},
    {XK_KP_Prior, VK_PRIOR, false},
    {XK_KP_Next, VK_NEXT, false},
    {XK_KP_Left, VK_LEFT, false},
    {XK_KP_Right, VK_RIGHT, false},
    {XK_KP_Up, VK_UP, false},
    {XK_KP_Down, VK_DOWN, false},
    {XK_KP_Insert, VK_INSERT, false},
    {XK_KP_Delete, VK_DELETE, false},
    {XK_KP_Multiply, VK_MULTIPLY, false},
    {XK_KP_Add, VK_ADD, false},
    {XK_KP_Subtract, VK_SUBTRACT, false},
    {XK_KP_Decimal, VK_DECIMAL, false},
    {XK_KP_Divide, VK_DIVIDE, true},
    {XK_space, VK_SPACE, false},
    {XK_KP_Space, VK_SPACE, false},
    {XK_semicolon, VK_OEM_1, false},
    {XK_colon, VK_OEM_1, false},
    {XK_equal, VK_OEM_PLUS, false},
    {XK_plus, VK_OEM_PLUS, false},
    {XK_comma, VK_OEM_COMMA, false},
    {XK_less, VK_OEM_COMMA, false},
    {XK_minus, VK_OEM_MINUS, false},
    {XK_underscore, VK_OEM_MINUS, false},
    {XK_period, VK_OEM_PERIOD, false},
    {XK_greater, VK_OEM_PERIOD, false},
    {XK_slash, VK_OEM_2, false},
    {XK_question, VK_OEM_2, false},
    {XK_grave, VK_OEM_3, false},
    {XK_asciitilde, VK_OEM_3, false},
    {XK_bracketleft, VK_OEM_4, false},
    {XK_braceleft, VK_OEM_4, false},
    {XK_backslash, VK_OEM_5, false},
    {XK_bar, VK_OEM_5, false},
    {XK_bracketright, VK_OEM_6, false},
    {XK_braceright, VK_OEM_6, false},
    {XK_apostrophe, VK_OEM_7, false},
    {XK_quotedbl, VK_OEM_7, false},
};

// The shifted digits of the US layout, which stand on the digit keys.
constexpr char ShiftedDigits[] = ")!@#$%^&*(";

// The Unicode character of a key symbol; -1 for none.
long unicodeOf(unsigned long keysym) {
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return static_cast<long>(keysym); // Latin-1 symbols are their characters
    if ((keysym & 0xFF000000UL) == 0x01000000UL)
        return static_cast<long>(keysym & 0x00FFFFFFUL);
    switch (keysym) {
    case XK_BackSpace:
        return 0x08;
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return 0x09;
    case XK_Return:
    case XK_KP_Enter:
        return 0x0D;
    case XK_Escape:
        return 0x1B;
    case XK_EuroSign:
        return 0x20AC;
    case XK_KP_Space:
        return ' ';
    case XK_KP_Multiply:
        return '*';
    case XK_KP_Add:
        return '+';
    case XK_KP_Subtract:
        return '-';
    case XK_KP_Decimal:
        return '.';
    case XK_KP_Divide:
        return '/';
    default:
        if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
            return static_cast<long>('0' + (keysym - XK_KP_0));
        return -1;
    }
}

// A Unicode character in Windows-1252; -1 when the code page lacks it.
int windows1252Of(long unicode) {
    if (unicode < 0)
        return -1;
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return static_cast<int>(unicode);
    std::string utf8;
    const auto code = static_cast<unsigned long>(unicode);
    if (code < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        return -1;
    }
    bool lossy = false;
    const std::string ansi = win32::utf8ToAnsi(utf8, &lossy);
    return lossy || ansi.size() != 1 ? -1 : static_cast<unsigned char>(ansi[0]);
}

} // namespace

X11Key x11Key(unsigned long keysym) {
    X11Key key;
    key.character = windows1252Of(unicodeOf(keysym));
    for (const KeyEntry& entry : Keys)
        if (entry.keysym == keysym) {
            key.virtualKey = entry.virtualKey;
            key.extended = entry.extended;
            return key;
        }
    if (keysym >= XK_F1 && keysym <= XK_F12) {
        key.virtualKey = VK_F1 + static_cast<int>(keysym - XK_F1);
        return key;
    }
    if (keysym >= XK_a && keysym <= XK_z) {
        key.virtualKey = 'A' + static_cast<int>(keysym - XK_a);
        return key;
    }
    if (keysym >= XK_A && keysym <= XK_Z) {
        key.virtualKey = static_cast<int>(keysym);
        return key;
    }
    if (keysym >= XK_0 && keysym <= XK_9) {
        key.virtualKey = static_cast<int>(keysym);
        return key;
    }
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        key.virtualKey = VK_NUMPAD0 + static_cast<int>(keysym - XK_KP_0);
        return key;
    }
    for (int digit = 0; digit < 10; ++digit)
        if (keysym == static_cast<unsigned char>(ShiftedDigits[digit])) {
            key.virtualKey = '0' + digit;
            return key;
        }
    // A character of another layout: its key is not the US keyboard's, but
    // it types; the letter keys of Latin-1 count as letters.
    if (key.character >= 0)
        key.virtualKey = 0;
    return key;
}

} // namespace win32::user
