// Device contexts on surfaces of the window system and the screen, and
// pictures of what a DC shows.

#include "platform/win32/gdi/SurfaceDC.h"

#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/GdiObjects.h"
#include "platform/win32/gdi/GdiSettings.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace win32::gdi {

// Wraps cairo image surfaces in device contexts and writes what a DC shows to PNG files. Window
// and screen DCs both come from createDC with the screen's capabilities and get their pixels
// through setSurface; a window DC may then be narrowed by setVisibleRegion. Screen DCs share one
// static surface, so while its size stays the same, what one draws another can read. writePng goes
// the other way: it copies the visible bounds of an image DC, or scales a printer page down to
// screen resolution.
HDC createSurfaceDC(cairo_surface_t* surface, POINT origin, HRGN visible, HWND window) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    DeviceContext& dc = createDC(DeviceContext::Kind::Surface, screenCaps());
    dc.setSurface(surface, origin, cairo_image_surface_get_width(surface),
                  cairo_image_surface_get_height(surface));
    dc.window = window;
    if (visible)
        setVisibleRegion(dc.handle(), visible);
    return dc.handle();
}

void setVisibleRegion(HDC hdc, HRGN visible) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || dc->kind() == DeviceContext::Kind::Memory)
        return;
    // Resetting first makes each call start from the full region, so successive regions replace
    // each other instead of shrinking the DC further. A handle that is not a region leaves it at
    // the full region.
    dc->resetVisibleRegion();
    if (auto object = findObjectAs<RegionObject>(visible, ObjectKind::Region))
        dc->setVisibleRegion(Region::combine(dc->visibleRegion(), object->region, RGN_AND));
}

HWND windowOfDC(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    return dc ? dc->window : nullptr;
}

namespace {

// The headless screen: a scratch surface of the screen's size.
cairo_surface_t* screenSurface() {
    static cairo_surface_t* surface = nullptr;
    const ScreenSettings& s = screenSettings();
    // A change of the screen settings replaces the surface at the next screen DC. The destroy
    // drops only the reference held by this static.
    if (!surface || cairo_image_surface_get_width(surface) != s.width ||
        cairo_image_surface_get_height(surface) != s.height) {
        if (surface)
            cairo_surface_destroy(surface);
        surface = createUntouchedSurface(s.width, s.height);
    }
    return surface;
}

bool writeImagePart(cairo_surface_t* source, POINT origin, const RECT& area, const std::string& path) {
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    if (w <= 0 || h <= 0)
        return false;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(out);
    // Shifts the source so that the area's corner lands on pixel (0, 0): with origin (100, 50) and
    // area corner (10, 20) the source is placed at (-110, -70).
    cairo_set_source_surface(cr, source, -(origin.x + area.left), -(origin.y + area.top));
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return ok;
}

} // namespace

HDC createScreenDC() {
    DeviceContext& dc = createDC(DeviceContext::Kind::Screen, screenCaps());
    cairo_surface_t* surface = screenSurface();
    dc.setSurface(surface, POINT{0, 0}, cairo_image_surface_get_width(surface),
                  cairo_image_surface_get_height(surface));
    return dc.handle();
}

bool writePng(HDC hdc, const std::string& path) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !dc->surface())
        return false;
    cairo_surface_t* surface = dc->surface();
    cairo_surface_flush(surface);
    if (dc->isImage())
        return writeImagePart(surface, dc->surfaceOrigin(), dc->visibleRegion().bounds(), path);
    // A printer page: drawn at the screen's resolution.
    const DeviceCaps& caps = dc->caps();
    // At 600 dpi the scale is 0.16, so a page 4800 dots wide becomes 768 pixels. The lower bound
    // of 1 below keeps a tiny page from giving an empty image.
    const double scale = caps.logPixelsX > 0 ? 96.0 / caps.logPixelsX : 1.0;
    const int w = std::max(1, static_cast<int>(std::lround(caps.horzRes * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(caps.vertRes * scale)));
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(out);
    // A new RGB24 image is black, so the paper is painted white before the page goes over it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return ok;
}

cairo_surface_t* imageSurfaceOf(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    return dc && dc->isImage() ? dc->surface() : nullptr;
}

} // namespace win32::gdi
