// Shapes: lines, rectangles, ellipses, pies, polygons, filled rectangles, the
// focus frame, single pixels and icons. Shapes follow the Windows pixel
// rules: a line stops one pixel before its end point, and a rectangle's
// outline runs along its left and top edges and one pixel inside its right
// and bottom edges.

#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/SysColors.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace win32::gdi;

// The pen's width in device pixels; 0 and 1 draw one pixel.
int penWidth(const DeviceContext& dc) {
    // The width is scaled along x only, so on a DC with unequal scales lines of every direction
    // take the x scale.
    const LONG width = dc.state.pen->log.lopnWidth.x;
    return std::max(1, static_cast<int>(dc.lengthToDeviceX(width)));
}

bool hasPen(const DeviceContext& dc) {
    // makePen stores no style but null and solid, so this one test settles whether there is an
    // outline.
    return dc.state.pen->log.lopnStyle != PS_NULL;
}
bool hasBrush(const DeviceContext& dc) {
    return dc.state.brush->log.lbStyle != BS_NULL;
}

COLORREF brushColor(const BrushObject& brush) {
    // A negative systemColor marks a brush with a colour of its own. A system colour is asked for
    // at each use and not stored in the brush.
    return brush.systemColor >= 0 ? systemColor(brush.systemColor) : brush.log.lbColor;
}

void recordShape(DeviceContext& dc, const char* function, std::vector<LONG> coords) {
    if (!dc.journaling())
        return;
    JournalEntry e = dc.entry(function);
    // The text has to be made before coords is moved away.
    e.args = formatCoords(coords);
    e.coords = std::move(coords);
    dc.record(std::move(e));
}

// The device box of a shape, recorded with any further arguments (as the
// journal keeps rectangles: left <= right, top <= bottom) and answered.
RECT shapeBox(DeviceContext& dc, const char* function, const RECT& logical, std::vector<LONG> more = {}) {
    // The mapping can flip an axis, so the box is put in order after it. The arguments in `more`
    // must already be in device units. Callers come here before their size checks, so shapes too
    // small to draw are recorded too.
    const RECT box = normalized(dc.toDevice(logical));
    std::vector<LONG> coords{box.left, box.top, box.right, box.bottom};
    coords.insert(coords.end(), more.begin(), more.end());
    recordShape(dc, function, std::move(coords));
    return box;
}

// Fills the current path with the brush and strokes it with the pen.
void fillAndStroke(DeviceContext& dc, cairo_t* cr, bool evenOdd = false) {
    // The fill comes first so that the outline covers its edge. Both steps keep the path because
    // either may be skipped, and cairo_new_path drops it at the end so that it cannot leak into
    // the next shape.
    if (hasBrush(dc)) {
        setSourceColor(cr, dc.deviceColor(brushColor(*dc.state.brush)));
        // The rules differ where an outline crosses itself: even-odd leaves the middle of a
        // five-pointed star open, winding fills it.
        cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill_preserve(cr);
    }
    if (hasPen(dc)) {
        setSourceColor(cr, dc.deviceColor(dc.state.pen->log.lopnColor));
        cairo_set_line_width(cr, penWidth(dc));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

// The outline path of a shape's box: through the centres of its border pixels.
void boxPath(cairo_t* cr, const RECT& r) {
    // For a box 10,20,15,24 the path runs from 10.5,20.5 to 14.5,23.5, so a one-pixel pen stays in
    // columns 10 to 14 and rows 20 to 23.
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1.0, r.bottom - r.top - 1.0);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The scale applies only while the path is built. It is restored before any stroke, or the pen
    // would be stretched along with the circle.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale would put the cairo context into an error state, so flat ellipses keep a tiny
    // radius.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

} // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    // The old position has to be handed out before it is overwritten.
    if (previous)
        *previous = dc->state.position;
    // The position is kept in logical units and mapped again by LineTo, so a change of mapping
    // between the two calls moves the start of the line.
    dc->state.position = POINT{x, y};
    const POINT p = dc->toDevice(x, y);
    recordShape(*dc, "MoveToEx", {p.x, p.y});
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    const POINT a = dc->toDevice(dc->state.position.x, dc->state.position.y);
    const POINT b = dc->toDevice(x, y);
    // The position moves even when nothing is painted, for example with a null pen, so that the
    // next LineTo still starts in the right place.
    dc->state.position = POINT{x, y};
    recordShape(*dc, "LineTo", {b.x, b.y});
    // The test for equal ends also protects the division by length below.
    if (!hasPen(*dc) || (a.x == b.x && a.y == b.y))
        return TRUE;
    cairo_t* cr = dc->beginDraw();
    // Without a cairo context there is nothing to paint on, but the call has been recorded and the
    // position moved, so it still succeeds.
    if (!cr)
        return TRUE;
    const int width = penWidth(*dc);
    setSourceColor(cr, dc->deviceColor(dc->state.pen->log.lopnColor));
    cairo_set_line_width(cr, width);
    if (width == 1) {
        // A one-pixel line covers the pixels from the start up to, but not
        // including, the end: the segment is moved back half a pixel.
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        const double ux = dx / length * 0.5;
        const double uy = dy / length * 0.5;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        // From 2,5 to 6,5 ux is 0.5, so the segment runs from x = 2.0 to 6.0 at y = 5.5 and covers
        // pixels 2 to 5.
        cairo_move_to(cr, a.x + 0.5 - ux, a.y + 0.5 - uy);
        cairo_line_to(cr, b.x + 0.5 - ux, b.y + 0.5 - uy);
    } else {
        // Wider lines are not moved back; their round caps reach half the width past both ends.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
        cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
    }
    cairo_stroke(cr);
    dc->endDraw(cr);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    const RECT r = shapeBox(*dc, "Rectangle", RECT{left, top, right, bottom});
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return TRUE;
    cairo_t* cr = dc->beginDraw();
    if (!cr)
        return TRUE;
    // The interior is filled along whole pixel edges, not through fillAndStroke, which would fill
    // the half-pixel path meant for the outline.
    if (hasBrush(*dc)) {
        // Without a pen the interior loses the right column and bottom row too.
        const int cut = hasPen(*dc) ? 0 : 1;
        setSourceColor(cr, dc->deviceColor(brushColor(*dc->state.brush)));
        // With a null pen a box of 10 by 8 fills 9 by 7 pixels. With a pen the whole box is filled
        // and the outline then covers its border.
        cairo_rectangle(cr, r.left, r.top, r.right - r.left - cut, r.bottom - r.top - cut);
        cairo_fill(cr);
    }
    if (hasPen(*dc)) {
        setSourceColor(cr, dc->deviceColor(dc->state.pen->log.lopnColor));
        cairo_set_line_width(cr, penWidth(*dc));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        boxPath(cr, r);
        cairo_stroke(cr);
    }
    dc->endDraw(cr);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    const RECT r = shapeBox(*dc, "RoundRect", RECT{left, top, right, bottom},
                            {dc->lengthToDeviceX(ellipseWidth), dc->lengthToDeviceY(ellipseHeight)});
    cairo_t* cr = dc->beginDraw();
    if (!cr || r.right - r.left < 2 || r.bottom - r.top < 2) {
        // The size test comes after beginDraw, so this early return has to end the drawing as
        // well.
        dc->endDraw(cr);
        return TRUE;
    }
    const double x0 = r.left + 0.5;
    const double y0 = r.top + 0.5;
    const double x1 = r.right - 0.5;
    const double y1 = r.bottom - 0.5;
    // The arguments are full diameters of the corner ellipse, so they are halved, then capped at
    // half the path. At a scale of 1, a width of 20 on a box from 0 to 10 gives min(10, 4.5) =
    // 4.5, and the two corners just meet.
    const double rx = std::min(dc->lengthToDeviceX(std::abs(ellipseWidth)) / 2.0, (x1 - x0) / 2);
    const double ry = std::min(dc->lengthToDeviceY(std::abs(ellipseHeight)) / 2.0, (y1 - y0) / 2);
    const auto corner = [cr](double cx, double cy, double rx, double ry, double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
    };
    // A new sub-path keeps cairo from drawing a line to the first arc. The corners go clockwise on
    // the screen from the top right, and cairo joins each arc to the one before with the straight
    // side.
    cairo_new_sub_path(cr);
    corner(x1 - rx, y0 + ry, rx, ry, -M_PI / 2, 0);
    corner(x1 - rx, y1 - ry, rx, ry, 0, M_PI / 2);
    corner(x0 + rx, y1 - ry, rx, ry, M_PI / 2, M_PI);
    corner(x0 + rx, y0 + ry, rx, ry, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    fillAndStroke(*dc, cr);
    dc->endDraw(cr);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    const RECT r = shapeBox(*dc, "Ellipse", RECT{left, top, right, bottom});
    cairo_t* cr = dc->beginDraw();
    if (!cr)
        return TRUE;
    // The centre is that of the box, while the radii are half a pixel short: a box from 0 to 10
    // has centre 5 and radius 4.5, so the outline passes through 0.5 and 9.5, the centres of the
    // border pixels.
    ellipsePath(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, (r.right - r.left - 1) / 2.0,
                (r.bottom - r.top - 1) / 2.0);
    fillAndStroke(*dc, cr);
    dc->endDraw(cr);
    return TRUE;
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    const POINT start = dc->toDevice(x1, y1);
    const POINT end = dc->toDevice(x2, y2);
    const RECT r = shapeBox(*dc, "Pie", RECT{left, top, right, bottom}, {start.x, start.y, end.x, end.y});
    cairo_t* cr = dc->beginDraw();
    if (!cr)
        return TRUE;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    // The radii serve as divisors and as a scale below, so neither may be zero.
    const double rx = std::max((r.right - r.left - 1) / 2.0, 0.01);
    const double ry = std::max((r.bottom - r.top - 1) / 2.0, 0.01);
    // Counter-clockwise on the screen (y grows downwards) from the radial
    // through the start point to the radial through the end point.
    const double from = std::atan2((start.y - cy) / ry, (start.x - cx) / rx);
    // Both angles are taken after dividing by the radii, because the arc is drawn on a unit circle
    // and then stretched. Plain angles would miss the given radials on any box that is not square.
    double to = std::atan2((end.y - cy) / ry, (end.x - cx) / rx);
    // Equal angles mean the whole ellipse; without the full turn cairo would draw an arc of no
    // length.
    if (to == from)
        to -= 2 * M_PI;
    // Starting at the centre makes cairo draw the first radius up to the arc, and closing the path
    // draws the second.
    cairo_move_to(cr, cx, cy);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // If `to` lies above `from`, cairo lowers it by full turns: from 0 to pi/2 sweeps three
    // quarters of the circle.
    cairo_arc_negative(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
    cairo_close_path(cr);
    fillAndStroke(*dc, cr);
    dc->endDraw(cr);
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DeviceContext* dc = findDC(hdc);
    // Two points are enough and give a line there and back.
    if (!dc || !points || count < 2)
        return FALSE;
    std::vector<LONG> coords;
    std::vector<POINT> device;
    for (int i = 0; i < count; ++i) {
        device.push_back(dc->toDevice(points[i].x, points[i].y));
        coords.push_back(device.back().x);
        coords.push_back(device.back().y);
    }
    recordShape(*dc, "Polygon", std::move(coords));
    cairo_t* cr = dc->beginDraw();
    if (!cr)
        return TRUE;
    cairo_move_to(cr, device[0].x + 0.5, device[0].y + 0.5);
    for (int i = 1; i < count; ++i)
        cairo_line_to(cr, device[static_cast<size_t>(i)].x + 0.5, device[static_cast<size_t>(i)].y + 0.5);
    cairo_close_path(cr);
    // Overlapping parts follow the even-odd rule here; the other shapes use winding.
    fillAndStroke(*dc, cr, true);
    dc->endDraw(cr);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !rect)
        return 0;
    // A brush value of COLOR_x + 1 stands for the system colour x.
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // This local brush stands in when the argument is a colour number; `object` then stays null.
    // It must outlive `used`, which may refer to it.
    BrushObject system;
    std::shared_ptr<BrushObject> object;
    if (value > 0 && value <= static_cast<std::uintptr_t>(SystemColorCount)) {
        // A value of 6 selects system colour 5. Zero is outside the range and goes through the
        // handle lookup instead.
        system.systemColor = static_cast<int>(value) - 1;
    } else {
        object = findObjectAs<BrushObject>(brush, ObjectKind::Brush);
        if (!object)
            return 0;
    }
    const BrushObject& used = object ? *object : system;
    const RECT device = dc->toDevice(*rect);
    if (dc->journaling()) {
        JournalEntry e = dc->entry("FillRect");
        const RECT box = normalized(device);
        e.coords = {box.left, box.top, box.right, box.bottom};
        e.args = formatCoords(e.coords);
        e.brushColor = brushColor(used);
        e.brushNull = used.log.lbStyle == BS_NULL;
        // A system colour has no handle, so its entry names object 0.
        e.object = object ? object->id : 0;
        dc->record(std::move(e));
    }
    // A null brush paints nothing, yet the call is recorded and reports success.
    if (used.log.lbStyle != BS_NULL)
        fillDeviceRect(*dc, device, brushColor(used));
    return 1;
}

namespace {

// Applies `change` to the pixels of a device rectangle of an image DC that
// lie inside its clip.
template <class Change> void changePixels(DeviceContext& dc, const RECT& area, Change change) {
    cairo_surface_t* surface = dc.surface();
    if (!dc.isImage())
        return;
    // Pending cairo drawing has to reach memory before the pixels are touched, and mark_dirty
    // afterwards tells cairo that they changed behind its back.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const POINT origin = dc.surfaceOrigin();
    for (const RECT& r : dc.clipRectsIn(area))
        for (LONG y = r.top; y < r.bottom; ++y) {
            // The clip rectangles are in device units; adding the origin turns them into surface
            // positions. The callback still receives device coordinates.
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y + origin.y) * stride);
            for (LONG x = r.left; x < r.right; ++x)
                change(row[x + origin.x], x, y);
        }
    cairo_surface_mark_dirty(surface);
}

} // namespace

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !rect)
        return FALSE;
    const RECT r = normalized(dc->toDevice(*rect));
    recordShape(*dc, "DrawFocusRect", {r.left, r.top, r.right, r.bottom});
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return TRUE;
    // A dotted frame drawn by inverting every other pixel, so drawing it a
    // second time restores what was there.
    changePixels(*dc, r, [&](std::uint32_t& pixel, LONG x, LONG y) {
        const bool onFrame = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
        // The parity uses device coordinates and not offsets from the frame, so on a frame's edge
        // 4,6 is inverted and 5,6 is not, wherever the frame starts. The mask leaves the alpha
        // byte alone.
        if (onFrame && ((x + y) & 1) == 0)
            pixel ^= 0x00FFFFFF;
    });
    return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !dc->isImage())
        return CLR_INVALID;
    const POINT p = dc->toDevice(x, y);
    if (!dc->clipRegion().contains(p.x, p.y))
        return CLR_INVALID;
    cairo_surface_t* surface = dc->surface();
    // Flushing first makes sure that the memory read below shows all earlier drawing.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const POINT origin = dc->surfaceOrigin();
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(
        data + static_cast<size_t>(p.y + origin.y) * stride)[p.x + origin.x];
    // The surface keeps red in the high colour byte and COLORREF keeps it in the low one, so pixel
    // 0x112233 is answered as 0x332211.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    DeviceContext* dc = findDC(hdc);
    auto object = findObjectAs<IconObject>(icon, ObjectKind::Icon);
    if (!dc || !object)
        return FALSE;
    // Only the position is mapped. The icon's width and height stay in pixels, whatever the scale
    // of the DC.
    const POINT p = dc->toDevice(x, y);
    if (dc->journaling()) {
        JournalEntry e = dc->entry("DrawIcon");
        e.coords = {p.x, p.y};
        e.object = object->id;
        e.args = formatCoords(e.coords) + " #" + std::to_string(object->id);
        dc->record(std::move(e));
    }
    cairo_t* cr = dc->beginDraw();
    if (!cr)
        return TRUE;
    cairo_set_source_surface(cr, object->image, p.x, p.y);
    // The filter belongs to the source pattern, so it can be set only after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, p.x, p.y, object->width, object->height);
    cairo_fill(cr);
    dc->endDraw(cr);
    return TRUE;
}
