#pragma once

// What the window system offers about menus beyond the Win32 functions: a
// menu's entries as a test driver reads them, the search by command that
// accelerators share, and the answer to a pop-up menu's loop.

#include "platform/win32/user/UserTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace win32::user {

struct MenuEntry {
    std::string text; // as stored, "&" and "\t" kept
    UINT id = 0;      // 0 for a separator
    UINT flags = 0;   // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    HMENU popup = nullptr;

    bool isSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool isPopup() const { return popup != nullptr; }
    bool isGrayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
    bool isChecked() const { return (flags & MF_CHECKED) != 0; }
};

// The entries of a menu in order; empty for a handle that is not a menu.
std::vector<MenuEntry> menuEntries(HMENU menu);
bool isMenu(HMENU menu);

// Where the first command entry with this id sits, in the search order of
// MF_BYCOMMAND: the positions of the pop-ups leading to it, then its own
// position. Empty when the menu has none.
std::vector<int> commandPath(HMENU menu, UINT id);

// What a pop-up menu's loop is asked: the menu, its owner, TrackPopupMenu's
// flags and the screen point it opens at.
struct PopupMenuRequest {
    HMENU menu = nullptr;
    HWND owner = nullptr;
    UINT flags = 0;
    POINT at{};
};

// In tests the pop-up menu loop asks the handler instead of waiting for
// input: it answers the command chosen, or 0 when the menu is dismissed. A
// command that is not an enabled entry of the menu dismisses it. Without a
// handler the menu is shown and worked with the pointer and the keys where
// the display takes input, and dismissed at once where it does not.
using PopupMenuHandler = std::function<UINT(const PopupMenuRequest&)>;
PopupMenuHandler setPopupMenuHandler(PopupMenuHandler handler);

} // namespace win32::user
