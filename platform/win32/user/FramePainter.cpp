// The non-client frame in a plain look of our own: borders, the caption with
// the title and the close box, client edges and the standard scroll bars.

#include "platform/win32/gdi/FontEngine.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/kernel/CharConv.h"
#include "platform/win32/user/MenuDrawing.h"
#include "platform/win32/user/UserInternal.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <cairo.h>

#include <algorithm>

using namespace win32::user;
using win32::gdi::Region;

namespace {

// Paints the part of a window outside its client area into the image of its top-level ancestor, so
// screen coordinates are first shifted to that image's corner. paintFrame clips to the visible
// frame region, then lays the parts down back to front: face and border, caption, menu bar, client
// edge, scroll bars. The small helpers share one cairo context and leave their colour set on it,
// so a step that draws must choose its own. The image is flushed and presented last, once the
// context is destroyed.
void shift(RECT& r, LONG dx, LONG dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// Cairo takes each channel from 0 to 1, so a byte of 51 becomes 0.2.
void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// An empty or negative size draws nothing; cairo itself would take a negative width as a rectangle
// reaching left of x.
void fill(cairo_t* cr, double x, double y, double w, double h, COLORREF c) {
    if (w <= 0 || h <= 0)
        return;
    setColor(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// Cairo centres a stroke on its path, so the path runs half a pixel inside: for x 0 and w 10 it
// goes from 0.5 to 9.5, and the ink covers pixels 0 to 9.
void outline(cairo_t* cr, double x, double y, double w, double h, COLORREF c) {
    if (w <= 0 || h <= 0)
        return;
    setColor(cr, c);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
}

// The thumb arithmetic is repeated in scrollBarParts of FrameTracking.cpp, which decides what part
// of the bar a press lands on, so the two must change together.
void drawScrollBar(cairo_t* cr, const Window& w, int bar, double x, double y, double length) {
    using win32::gdi::systemColor;
    const bool vertical = bar == SB_VERT;
    const double thick = 16;
    if (vertical)
        fill(cr, x, y, thick, length, systemColor(COLOR_SCROLLBAR));
    else
        fill(cr, x, y, length, thick, systemColor(COLOR_SCROLLBAR));
    // The two arrow boxes and the thumb.
    auto box = [&](double at, double size) {
        double bx = vertical ? x : x + at, by = vertical ? y + at : y;
        double bw = vertical ? thick : size, bh = vertical ? size : thick;
        fill(cr, bx, by, bw, bh, systemColor(COLOR_BTNFACE));
        outline(cr, bx, by, bw, bh, systemColor(COLOR_BTNSHADOW));
    };
    box(0, thick);
    box(length - thick, thick);
    const ScrollBarState& s = w.scroll[bar];
    const double track = length - 2 * thick;
    const double range = std::max(1, s.max - s.min + 1);
    if (track > 8 && s.max > s.min) {
        double size = s.page ? std::max(8.0, track * s.page / range) : 16.0;
        // Capping the thumb at the track keeps the bounds of the clamp below in order, which
        // std::clamp requires.
        size = std::min(size, track);
        // The last reachable position lies a page short of the range, and there the thumb touches
        // the far arrow. With length 200, range 0 to 99, page 10 and position 45, the track is
        // 168, the thumb 16.8 and the span 90, so the thumb starts at 16 + 151.2 * 45 / 90 = 91.6.
        const double span = std::max(1.0, range - std::max<double>(s.page, 1));
        const double at = thick + (track - size) * (s.pos - s.min) / span;
        box(std::clamp(at, thick, thick + track - size), size);
    }
}

enum class CaptionButton { Close, Minimize, Maximize, Restore };

// A box of the caption, 16 by 14 pixels, with its sign; a pressed one sunken.
void drawCaptionButton(cairo_t* cr, double bx, double by, CaptionButton kind, bool pressed) {
    using win32::gdi::systemColor;
    fill(cr, bx, by, 16, 14, systemColor(COLOR_BTNFACE));
    outline(cr, bx, by, 16, 14, systemColor(pressed ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    const double dx = pressed ? 1 : 0;
    setColor(cr, systemColor(COLOR_BTNTEXT));
    // Keeps the line width and antialiasing chosen for a sign from leaking into the frame parts
    // drawn afterwards.
    cairo_save(cr);
    switch (kind) {
    case CaptionButton::Close:
        cairo_set_line_width(cr, 1.5);
        // The strokes of the cross are diagonal and would look jagged with the antialiasing that
        // paintFrame has switched off.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_move_to(cr, bx + 4 + dx, by + 3 + dx);
        cairo_line_to(cr, bx + 12 + dx, by + 11 + dx);
        cairo_move_to(cr, bx + 12 + dx, by + 3 + dx);
        cairo_line_to(cr, bx + 4 + dx, by + 11 + dx);
        cairo_stroke(cr);
        break;
    case CaptionButton::Minimize:
        cairo_rectangle(cr, bx + 4 + dx, by + 9 + dx, 7, 2);
        cairo_fill(cr);
        break;
    case CaptionButton::Maximize:
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, bx + 3.5 + dx, by + 2.5 + dx, 9, 8);
        cairo_stroke(cr);
        cairo_rectangle(cr, bx + 3 + dx, by + 2 + dx, 10, 2);
        cairo_fill(cr);
        break;
    case CaptionButton::Restore:
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, bx + 5.5 + dx, by + 2.5 + dx, 7, 5);
        cairo_stroke(cr);
        cairo_rectangle(cr, bx + 3.5 + dx, by + 5.5 + dx, 7, 6);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
}

} // namespace

namespace win32::user {

void paintFrame(Window& w) {
    using win32::gdi::systemColor;
    // Cleared ahead of the early returns, so a window without any frame does not stay marked.
    w.frameDirty = false;
    RECT ins = nonClientInsets(w);
    if (ins.left == 0 && ins.top == 0 && ins.right == 0 && ins.bottom == 0)
        return;
    Window* top = wm().find(topLevelOf(w.handle));
    if (!top || !isVisible(w))
        return;
    cairo_surface_t* surface = surfaceOf(*top);
    POINT topOrigin = windowOrigin(*top);
    RECT r = screenRect(w);
    // From here on r is relative to the image: a child at screen (130, 90) in a top-level window
    // at (100, 50) starts at (30, 40).
    shift(r, -topOrigin.x, -topOrigin.y);
    RECT client = w.clientRect;
    POINT cOrigin = clientOrigin(w);
    RECT clientOnSurface{cOrigin.x - topOrigin.x, cOrigin.y - topOrigin.y,
                         cOrigin.x - topOrigin.x + (client.right - client.left),
                         cOrigin.y - topOrigin.y + (client.bottom - client.top)};

    // Only the frame: not the client area, not what covers the window.
    Region area = visibleArea(w, false);
    area.offset(-topOrigin.x, -topOrigin.y);
    area = Region::combine(area, Region(clientOnSurface), RGN_DIFF);
    if (area.isEmpty())
        return;

    cairo_t* cr = cairo_create(surface);
    // The pieces go into one path and are clipped once, which gives their union. A clip for each
    // piece would intersect them and leave nothing of separate pieces.
    for (const RECT& piece : area.rects())
        cairo_rectangle(cr, piece.left, piece.top, piece.right - piece.left, piece.bottom - piece.top);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);

    const double x = r.left, y = r.top, width = r.right - r.left, height = r.bottom - r.top;
    // Covers the whole window rectangle; the clip is what keeps the client area untouched.
    fill(cr, x, y, width, height, systemColor(COLOR_BTNFACE));
    const int frame = frameWidth(w);
    if (frame == 1)
        outline(cr, x, y, width, height, systemColor(COLOR_WINDOWFRAME));
    else if (frame > 1)
        outline(cr, x, y, width, height, systemColor(COLOR_BTNSHADOW));

    double innerTop = y + frame;
    // WS_CAPTION is made of two style bits, so both must be present; a window with just a border
    // has one of them.
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        const bool active = wm().active == w.handle;
        const double cx = x + frame, cw = width - 2 * frame, ch = 18;
        fill(cr, cx, innerTop, cw, ch,
             active ? systemColor(COLOR_ACTIVECAPTION) : systemColor(COLOR_BTNSHADOW));
        double textRight = cx + cw - 2;
        if (w.style & WS_SYSMENU) {
            // The boxes have fixed places counted from the right. With the caption from 3 to 197,
            // close starts at 179, maximize at 161 and minimize at 143, even if there is no
            // maximize box between them. Each box drawn moves the title's right limit to two
            // pixels before it.
            const double bx = cx + cw - 18, by = innerTop + 2;
            drawCaptionButton(cr, bx, by, CaptionButton::Close, w.ncButtonPressed == HTCLOSE);
            textRight = bx - 2;
            if (isTopLevel(w) && (w.style & WS_MAXIMIZEBOX)) {
                drawCaptionButton(cr, bx - 18, by,
                                  w.maximized ? CaptionButton::Restore : CaptionButton::Maximize,
                                  w.ncButtonPressed == HTMAXBUTTON);
                textRight = bx - 20;
            }
            if (isTopLevel(w) && (w.style & WS_MINIMIZEBOX)) {
                drawCaptionButton(cr, bx - 36, by, CaptionButton::Minimize, w.ncButtonPressed == HTMINBUTTON);
                textRight = bx - 38;
            }
        }
        if (!w.text.empty()) {
            cairo_save(cr);
            // In a very narrow window the boxes can leave less than no room; a width of zero then
            // hides the title, where a negative one would open the clip to the left.
            cairo_rectangle(cr, cx, innerTop, std::max(0.0, textRight - cx), ch);
            cairo_clip(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
            setColor(cr, systemColor(COLOR_CAPTIONTEXT));
            win32::gdi::fontsReady();
            cairo_select_font_face(cr, FrameFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
            cairo_set_font_size(cr, CaptionFontSize);
            cairo_move_to(cr, cx + 4, innerTop + 13);
            cairo_show_text(cr, win32::ansiToUtf8(w.text).c_str());
            cairo_restore(cr);
        }
        // The caption is 18 pixels high, so one row of the face colour stays visible below it.
        innerTop += 19;
    }
    if (isTopLevel(w) && w.menu) {
        const RECT row = menuBarRow(w);
        fill(cr, x + row.left, y + row.top, row.right - row.left, row.bottom - row.top,
             systemColor(COLOR_MENU));
        const int open = highlightedMenuBarItem(w.handle);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        for (const MenuBarItem& item : menuBarItems(w)) {
            const double ix = x + item.rect.left, iy = y + item.rect.top;
            const double iw = item.rect.right - item.rect.left, ih = item.rect.bottom - item.rect.top;
            const bool lit = item.index == open;
            if (lit)
                fill(cr, ix, iy, iw, ih, systemColor(COLOR_HIGHLIGHT));
            // Grayed is tested first, so a disabled item keeps its gray text even while
            // highlighted.
            setColor(cr, item.grayed ? systemColor(COLOR_GRAYTEXT)
                         : lit       ? systemColor(COLOR_HIGHLIGHTTEXT)
                                     : systemColor(COLOR_MENUTEXT));
            drawMenuLabel(cr, ix + 6, iy + 14, item.text);
        }
        // Smoothing was for the labels; the edges and scroll bars below need it off again.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    }
    if (w.exStyle & WS_EX_CLIENTEDGE) {
        // innerTop was not moved past the menu bar, so its 19 pixels are added here.
        const double ex = x + frame, ey = innerTop + (isTopLevel(w) && w.menu ? 19 : 0);
        const double ew = width - 2 * frame, eh = y + height - frame - ey;
        outline(cr, ex, ey, ew, eh, systemColor(COLOR_BTNSHADOW));
        outline(cr, ex + 1, ey + 1, ew - 2, eh - 2, RGB(0, 0, 0));
    }
    // The bars lie just outside the client rectangle and are as long as its sides, so with both
    // shown the corner between them keeps the face colour.
    const bool vertical = scrollBarShown(w, SB_VERT), horizontal = scrollBarShown(w, SB_HORZ);
    if (vertical)
        drawScrollBar(cr, w, SB_VERT, clientOnSurface.right, clientOnSurface.top,
                      clientOnSurface.bottom - clientOnSurface.top);
    if (horizontal)
        drawScrollBar(cr, w, SB_HORZ, clientOnSurface.left, clientOnSurface.bottom,
                      clientOnSurface.right - clientOnSurface.left);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it must be flushed before the pixels are read outside cairo.
    cairo_surface_flush(surface);
    present(*top, r);
}

void prepareWindowFonts(std::vector<gdi::FontToMeasure> fonts) {
    gdi::prepareFonts({{FrameFace, true, CaptionFontSize}, {FrameFace, false, MenuFontSize}},
                      std::move(fonts));
}

void startReadingFonts() {
    gdi::startFontThread();
}

} // namespace win32::user
