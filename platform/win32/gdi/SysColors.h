#pragma once

// The system colours (the Windows Standard scheme). The drawing interface
// needs them for brushes given as COLOR_x + 1 and for grey text; the window
// system's GetSysColor answers from the same table.

#include "platform/win32/base/WinTypes.h"

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;

namespace win32::gdi {

constexpr int SystemColorCount = 31;

// The colour of a system colour index; black for an index out of range.
COLORREF systemColor(int index);
// Tests may change a colour; resetSystemColors restores the scheme.
void setSystemColor(int index, COLORREF color);
void resetSystemColors();

} // namespace win32::gdi
