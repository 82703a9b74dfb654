#pragma once

// What the frame painter, the hit test and the menu loop share about the
// menus a person sees: the menu bar's items in a frame, the text of an
// entry as shown, and the menu loop's entry points. Internal.

#include "platform/win32/user/UserTypes.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace win32::user {

struct Window;

// The face of the captions (bold) and of the menus, and their sizes in pixels.
constexpr char FrameFace[] = "Liberation Sans";
constexpr double CaptionFontSize = 11;
constexpr double MenuFontSize = 11;

// An entry's text as shown: without its "&" marks, the mnemonic (the
// character after the "&", 0 for none) and its place in the label, and the
// key text after a tab.
struct ShownMenuText {
    std::string label;
    char mnemonic = 0;
    int mnemonicAt = -1;
    std::string keys;
};
ShownMenuText shownMenuText(const std::string& text);

// One item of a frame's menu bar; the rectangle in the window's coordinates.
struct MenuBarItem {
    int index;
    RECT rect;
    ShownMenuText text;
    bool grayed;
};
// The menu bar's row in the window's coordinates (empty without a menu).
RECT menuBarRow(const Window& w);
std::vector<MenuBarItem> menuBarItems(const Window& w);
// The bar item under a screen point; -1 for none.
int menuBarItemAt(HWND frame, POINT screen);

// Draws a label with its mnemonic underlined, its baseline at (x, y), in
// the menu font on a cairo context.
void drawMenuLabel(cairo_t* cr, double x, double y, const ShownMenuText& text);

// The bar item the menu loop shows as open or selected; -1 for none.
int highlightedMenuBarItem(HWND frame);

// Lines (WindowTree.h) for the entries of an open menu shown in `window`;
// nothing for any other window.
void describeMenuWindow(HWND window, std::string& out);

// The menu loops a person works (only where the display takes input):
// the menu bar of a frame, opened at an item (-1: the first item only
// selected, from the keyboard); a command chosen is posted to the frame.
void trackMenuBar(HWND frame, int item, bool fromKeyboard);
// A pop-up menu at a screen point; answers the command chosen, 0 for none.
UINT trackPopupMenu(HMENU menu, HWND owner, POINT at, UINT flags);

} // namespace win32::user
