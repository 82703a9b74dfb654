#pragma once

// The look of the classic controls a page shows, drawn through the drawing
// interface: flat fills, the two-pixel sunken and raised 3-D edges, arrow
// glyphs and scroll bars, in the system's colours.

#include "platform/win32/gdi/Gdi.h"

#include <string_view>

namespace browser {

struct PageFont;

namespace drawing {

COLORREF color(int systemIndex);
// The system colours used beyond SysColors.h's names.
constexpr int DarkShadow = 21;
constexpr int Light = 22;

void fill(HDC dc, const RECT& area, COLORREF color);
// A one-pixel frame inside area.
void frame(HDC dc, const RECT& area, COLORREF color);
// The edge of a text field or list (sunken) and of a button (raised), two
// pixels inside area.
void sunkenEdge(HDC dc, const RECT& area);
void raisedEdge(HDC dc, const RECT& area);
// Windows-1252 text with its top-left corner at (x, y), each character
// placed by the font's own advance, so that the printer places it where
// the layout measured it.
void text(HDC dc, const PageFont& font, COLORREF color, int x, int y, std::string_view bytes);
// A filled triangle pointing down (or up) centred in area.
void arrow(HDC dc, const RECT& area, bool down, COLORREF color);
// A small check mark centred in area.
void checkMark(HDC dc, const RECT& area, COLORREF color);

// A vertical scroll bar: its arrow buttons, its track and the thumb that
// shows which part of `total` units the `page` units from `position` are.
struct ScrollBar {
    RECT up{};
    RECT down{};
    RECT track{};
    RECT thumb{};
    bool enabled = false;
};
ScrollBar scrollBarParts(const RECT& bar, int total, int page, int position);
void drawScrollBar(HDC dc, const ScrollBar& parts);
// The position the thumb's top at y (in the track) stands for.
int scrollPositionAt(const ScrollBar& parts, int thumbTop, int total, int page);

} // namespace drawing
} // namespace browser
