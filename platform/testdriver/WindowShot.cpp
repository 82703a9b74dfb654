#include "platform/testdriver/WindowShot.h"

#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <cairo.h>

#include <cstdint>

namespace testdriver {

namespace {

HWND topLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

} // namespace

bool saveWindowPng(HWND hwnd, const std::string& posixPath) {
    HWND top = topLevelOf(hwnd);
    cairo_surface_t* surface = win32::user::windowSurface(top, true);
    if (!surface)
        return false;
    RECT topRect, rect;
    GetWindowRect(top, &topRect);
    GetWindowRect(hwnd, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(shot);
    cairo_set_source_surface(cr, surface, topRect.left - rect.left, topRect.top - rect.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(shot, posixPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(shot);
    return written;
}

COLORREF windowPixel(HWND hwnd, POINT clientPoint) {
    HWND top = topLevelOf(hwnd);
    cairo_surface_t* surface = win32::user::windowSurface(top, true);
    if (!surface)
        return 0xFFFFFFFF;
    RECT topRect;
    GetWindowRect(top, &topRect);
    POINT p = clientPoint;
    ClientToScreen(hwnd, &p);
    const int x = p.x - topRect.left, y = p.y - topRect.top;
    cairo_surface_flush(surface);
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0xFFFFFFFF;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

} // namespace testdriver
