/*
 * Turns plain ARGB pixels into cairo surfaces and keeps them as icon objects in the shared handle
 * table, from which the other calls fetch them by handle and kind.
 */
#include "platform/win32/gdi/Icons.h"

#include "platform/win32/gdi/GdiObjects.h"

#include <cairo.h>

namespace win32::gdi {

HICON createIcon(int width, int height, const std::uint32_t* argb) {
    if (width <= 0 || height <= 0 || !argb)
        return nullptr;
    auto icon = std::make_shared<IconObject>();
    icon->width = width;
    icon->height = height;
    icon->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(icon->image);
    unsigned char* data = cairo_image_surface_get_data(icon->image);
    const int stride = cairo_image_surface_get_stride(icon->image);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by cairo's stride in bytes, while the source is packed at width pixels
        // a row.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb[static_cast<size_t>(y) * width + x];
            const std::uint32_t a = p >> 24;
            // ARGB32 surfaces hold colours already multiplied by alpha. Adding 127 rounds the
            // division: c = 200 with a = 128 gives 25727 / 255 = 100.
            const auto premultiply = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) | (premultiply((p >> 8) & 0xFF) << 8) |
                     premultiply(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(icon->image);
    return static_cast<HICON>(registerObject(icon));
}

bool destroyIcon(HICON icon) {
    // The kind test runs first, so a pen's handle is refused and stays registered.
    return findObjectAs<IconObject>(icon, ObjectKind::Icon) && unregisterObject(icon);
}

SIZE iconSize(HICON icon) {
    auto object = findObjectAs<IconObject>(icon, ObjectKind::Icon);
    return object ? SIZE{object->width, object->height} : SIZE{0, 0};
}

} // namespace win32::gdi
