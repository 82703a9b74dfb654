/*
 * Paints the parts of classic controls into a device context, building nearly all of them from
 * fill: frames, 3-D edges, the check mark and the flat areas of a scroll bar are rectangles one or
 * more pixels thick. Scroll bars are split into geometry and painting: scrollBarParts turns counts
 * into rectangles, drawScrollBar paints them, and scrollPositionAt reads the same rectangles to
 * turn a thumb place back into a position. No state is kept here between calls, but the colours,
 * font and background mode set in the device context stay set.
 */
#include "platform/browser/PageDrawing.h"

#include "platform/browser/PageContainer.h"
#include "platform/win32/gdi/SysColors.h"

#include <algorithm>
#include <vector>

namespace browser::drawing {

COLORREF color(int systemIndex) {
    return win32::gdi::systemColor(systemIndex);
}

// Fills through an opaque, empty text output, so no brush has to be created or freed; the
// background colour of dc is left changed. Empty or inverted areas draw nothing.
void fill(HDC dc, const RECT& area, COLORREF fillColor) {
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    SetBkColor(dc, fillColor);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

void frame(HDC dc, const RECT& r, COLORREF frameColor) {
    fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, frameColor);
    fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, frameColor);
    fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, frameColor);
    fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, frameColor);
}

namespace {

// One pixel of edge: top and left in one colour, bottom and right in another.
void edge(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // Top and left stop one pixel short, so the top-right and bottom-left corners take the
    // bottomRight colour. For a box from 0 to 10 the top line covers x 0 to 8 and the right line
    // owns x 9.
    fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT inset(const RECT& r, int by) {
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

} // namespace

void sunkenEdge(HDC dc, const RECT& area) {
    edge(dc, area, color(COLOR_BTNSHADOW), color(COLOR_BTNHIGHLIGHT));
    edge(dc, inset(area, 1), color(DarkShadow), color(Light));
}

void raisedEdge(HDC dc, const RECT& area) {
    edge(dc, area, color(Light), color(DarkShadow));
    edge(dc, inset(area, 1), color(COLOR_BTNHIGHLIGHT), color(COLOR_BTNSHADOW));
}

void text(HDC dc, const PageFont& font, COLORREF textColor, int x, int y, std::string_view bytes) {
    if (bytes.empty())
        return;
    std::vector<INT> advances;
    advances.reserve(bytes.size());
    // The cast keeps characters above 0x7F from becoming negative where char is signed.
    for (char c : bytes)
        advances.push_back(font.advance(static_cast<unsigned char>(c)));
    SelectObject(dc, font.handle);
    SetTextColor(dc, textColor);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, x, y, 0, nullptr, bytes.data(), static_cast<UINT>(bytes.size()), advances.data());
}

void arrow(HDC dc, const RECT& area, bool down, COLORREF arrowColor) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Half the base, and also the height. In a 16 by 16 area half is 4, giving a base from x 4 to
    // 12 at y 6 and the tip at y 10; for an odd half, (half & 1) restores the pixel lost in half /
    // 2.
    const int half = std::max(1, std::min(width / 4, height / 3));
    const int cx = area.left + width / 2;
    const int cy = area.top + height / 2;
    POINT points[3];
    if (down) {
        points[0] = {cx - half, cy - half / 2};
        points[1] = {cx + half, cy - half / 2};
        points[2] = {cx, cy + half / 2 + (half & 1)};
    } else {
        points[0] = {cx - half, cy + half / 2};
        points[1] = {cx + half, cy + half / 2};
        points[2] = {cx, cy - half / 2 - (half & 1)};
    }
    HPEN pen = CreatePen(PS_SOLID, 1, arrowColor);
    HBRUSH brush = CreateSolidBrush(arrowColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Polygon(dc, points, 3);
    // The old pen and brush go back first, because GDI objects must not be deleted while selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void checkMark(HDC dc, const RECT& area, COLORREF markColor) {
    // Seven columns: down two pixels, then up four, three pixels thick.
    const int x = area.left + (area.right - area.left - 7) / 2;
    const int y = area.top + (area.bottom - area.top - 7) / 2;
    // Offsets from the top of the mark, so a larger number is lower; the lowest column, 4 plus 3
    // pixels, makes the mark 7 high.
    static constexpr int Rise[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i)
        fill(dc, RECT{x + i, y + Rise[i], x + i + 1, y + Rise[i] + 3}, markColor);
}

ScrollBar scrollBarParts(const RECT& bar, int total, int page, int position) {
    ScrollBar parts;
    const int width = bar.right - bar.left;
    const int height = bar.bottom - bar.top;
    // On a bar too short for two square buttons, each gets half the height, so they never overlap.
    const int button = std::min(width, height / 2);
    parts.up = RECT{bar.left, bar.top, bar.right, bar.top + button};
    parts.down = RECT{bar.left, bar.bottom - button, bar.right, bar.bottom};
    parts.track = RECT{bar.left, parts.up.bottom, bar.right, parts.down.top};
    parts.enabled = total > page && page > 0;
    const int trackHeight = parts.track.bottom - parts.track.top;
    // Without room or need for a thumb it becomes an empty rectangle at the top of the track,
    // which drawScrollBar skips.
    if (!parts.enabled || trackHeight < 8) {
        parts.thumb = RECT{bar.left, parts.track.top, bar.right, parts.track.top};
        return parts;
    }
    // A 16 by 200 bar at top 0 with total 100, page 25 and position 30 has a track of 168, a thumb
    // of 42 and a travel of 126, so the thumb starts at 16 + 126 * 30 / 75 = 66. The products are
    // taken in 64 bits so that large counts don't overflow.
    const int thumbHeight = std::max(8, static_cast<int>(static_cast<long long>(trackHeight) * page / total));
    const int range = std::max(1, total - page);
    const int travel = trackHeight - thumbHeight;
    const int top = parts.track.top +
                    static_cast<int>(static_cast<long long>(travel) * std::clamp(position, 0, range) / range);
    parts.thumb = RECT{bar.left, top, bar.right, top + thumbHeight};
    return parts;
}

void drawScrollBar(HDC dc, const ScrollBar& parts) {
    const COLORREF face = color(COLOR_BTNFACE);
    const COLORREF glyph = parts.enabled ? color(COLOR_BTNTEXT) : color(COLOR_GRAYTEXT);
    for (const RECT* button : {&parts.up, &parts.down}) {
        fill(dc, *button, face);
        raisedEdge(dc, *button);
        arrow(dc, *button, button == &parts.down, glyph);
    }
    fill(dc, parts.track, color(COLOR_SCROLLBAR));
    if (parts.enabled && parts.thumb.bottom > parts.thumb.top) {
        fill(dc, parts.thumb, face);
        raisedEdge(dc, parts.thumb);
    }
}

// Inverse of the thumb placement in scrollBarParts, rounding down. With a track from 16 to 184, a
// thumb of 42, total 100 and page 25, a thumb top of 58 gives 42 * 75 / 126 = 25. Tops outside the
// track are clamped to the first or last position.
int scrollPositionAt(const ScrollBar& parts, int thumbTop, int total, int page) {
    const int trackHeight = parts.track.bottom - parts.track.top;
    const int thumbHeight = parts.thumb.bottom - parts.thumb.top;
    const int travel = trackHeight - thumbHeight;
    if (travel <= 0 || total <= page)
        return 0;
    const int offset = std::clamp(thumbTop - parts.track.top, 0, travel);
    return static_cast<int>(static_cast<long long>(offset) * (total - page) / travel);
}

} // namespace browser::drawing
