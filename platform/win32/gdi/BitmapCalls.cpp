// Bitmaps: making device bitmaps (compatible, monochrome, from DIB data) and
// copying rectangles between device contexts with raster operations.
// Colour and monochrome meet by the Windows rules: a colour source becomes
// white where it has the source DC's background colour and black elsewhere;
// a monochrome source becomes the destination's text colour where black and
// its background colour where white.

#include "platform/win32/gdi/BmpReader.h"
#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Resources.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace win32::gdi;

// Also serves as the mask for the 24 colour bits: `p & White` drops the top byte, so pixels can be
// compared and combined as plain colours.
constexpr std::uint32_t White = 0xFFFFFF;
// Windows pictures have no alpha: every pixel a blit leaves is opaque, also
// on a surface that keeps alpha (a window's), where a pixel copied as it
// stands from a bitmap would otherwise carry the bitmap's unused top byte.
constexpr std::uint32_t Opaque = 0xFF000000;

// Zero and negative sides are refused here too. The area is computed in 64 bits, so two large
// sides cannot overflow before the comparison.
bool sizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide &&
           static_cast<std::int64_t>(width) * height <= MaxBitmapPixels;
}

// The object is registered and recorded only once its size and its cairo surface have passed, so a
// null result leaves no handle behind; the shared pointer frees a bitmap given up on the way.
HBITMAP makeBitmap(int width, int height, bool mono, const char* function) {
    if (!sizeAllowed(width, height))
        return nullptr;
    auto bitmap = std::make_shared<BitmapObject>(width, height, mono);
    if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    void* handle = registerObject(bitmap);
    recordObjectCall(function, std::to_string(width) + "," + std::to_string(height) + (mono ? " mono" : ""),
                     bitmap->id);
    return static_cast<HBITMAP>(handle);
}

// The weights add up to 100, so the result stays within 0 to 255. Pure green gives 255 * 59 / 100
// = 150 and turns white; pure red gives 76 and turns black.
std::uint32_t luminanceToMono(std::uint32_t rgb) {
    const std::uint32_t r = (rgb >> 16) & 0xFF;
    const std::uint32_t g = (rgb >> 8) & 0xFF;
    const std::uint32_t b = rgb & 0xFF;
    return (r * 30 + g * 59 + b * 11) / 100 >= 128 ? White : 0;
}

// 0x00BBGGRR (COLORREF) to the 0x00RRGGBB of the surfaces.
std::uint32_t toPixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Pixel access to a DC's image surface in device coordinates.
struct Pixels {
    std::uint32_t* data = nullptr;
    int strideWords = 0;
    // Added to a device coordinate to get the surface column or row: with an origin of x = -10,
    // device column 10 is surface column 0.
    POINT origin{0, 0};
    int width = 0;
    int height = 0;

    bool inside(LONG x, LONG y) const {
        return x + origin.x >= 0 && y + origin.y >= 0 && x + origin.x < width && y + origin.y < height;
    }
    // Does no range check, so the point must have passed inside() or been clipped beforehand. The
    // reference leads straight into the surface, and a write through it changes the bitmap.
    std::uint32_t& at(LONG x, LONG y) const {
        return data[static_cast<size_t>(y + origin.y) * strideWords + (x + origin.x)];
    }
};

// A DC without an image surface gives null data and a zero size, which callers test for. The flush
// must come before the pixels are touched, so that pending cairo drawing has reached memory;
// whoever writes through the result must mark the surface dirty afterwards. Cairo counts the
// stride in bytes, hence the division by 4.
Pixels pixelsOf(DeviceContext& dc) {
    Pixels p;
    if (!dc.isImage())
        return p;
    cairo_surface_t* surface = dc.surface();
    cairo_surface_flush(surface);
    p.data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    p.strideWords = cairo_image_surface_get_stride(surface) / 4;
    p.origin = dc.surfaceOrigin();
    p.width = cairo_image_surface_get_width(surface);
    p.height = cairo_image_surface_get_height(surface);
    return p;
}

// Doubles as the list of supported raster operations: BitBlt fails for a code that has no name
// here.
const char* ropName(DWORD rop) {
    switch (rop) {
    case SRCCOPY:
        return "SRCCOPY";
    case SRCPAINT:
        return "SRCPAINT";
    case SRCAND:
        return "SRCAND";
    case NOTSRCCOPY:
        return "NOTSRCCOPY";
    default:
        return nullptr;
    }
}

// Works on the colour bits and sets the top byte itself. With SRCAND a white source pixel leaves
// the destination colour as it was, and with SRCPAINT a black one does. The default branch is the
// plain copy, since BitBlt has already turned away codes without a name.
std::uint32_t applyRop(DWORD rop, std::uint32_t source, std::uint32_t dest) {
    switch (rop) {
    case SRCPAINT:
        return Opaque | ((source | dest) & White);
    case SRCAND:
        return Opaque | (source & dest & White);
    case NOTSRCCOPY:
        return Opaque | (~source & White);
    default:
        return Opaque | (source & White);
    }
}

// The source pixel that lands on destination pixel (x, y), converted to the
// destination's kind (colour or monochrome).
class SourceSampler {
public:
    // Both rectangles are in device coordinates. The colours are resolved once here, in the
    // surfaces' own byte order, so that at() can compare them directly with masked pixels. The
    // sampler keeps a pointer into the source surface, not a copy, and so must not outlive it.
    SourceSampler(DeviceContext& src, DeviceContext& dest, const RECT& from, const RECT& to)
        : m_pixels(pixelsOf(src)), m_from(from), m_to(to) {
        m_srcMono = src.isMono();
        m_destMono = dest.isMono();
        m_srcBk = toPixel(src.deviceColor(src.state.bkColor));
        m_destText = toPixel(dest.deviceColor(dest.state.textColor));
        m_destBk = toPixel(dest.deviceColor(dest.state.bkColor));
        m_sameSize = (from.right - from.left) == (to.right - to.left) &&
                     (from.bottom - from.top) == (to.bottom - to.top);
    }

    std::uint32_t at(LONG x, LONG y) const {
        LONG sx = m_from.left + (x - m_to.left);
        LONG sy = m_from.top + (y - m_to.top);
        // Scales the offset within the destination to an offset within the source, rounding down.
        // With a source 2 wide and a destination 4 wide, offsets 0, 1, 2, 3 read source columns 0,
        // 0, 1, 1. The product is taken in 64 bits, and the lower bound of 1 keeps the divisor
        // from being zero.
        if (!m_sameSize) {
            sx = m_from.left +
                 static_cast<LONG>(static_cast<std::int64_t>(x - m_to.left) * (m_from.right - m_from.left) /
                                   std::max<LONG>(1, m_to.right - m_to.left));
            sy = m_from.top +
                 static_cast<LONG>(static_cast<std::int64_t>(y - m_to.top) * (m_from.bottom - m_from.top) /
                                   std::max<LONG>(1, m_to.bottom - m_to.top));
        }
        // What a printer page or a point off the source reads as.
        std::uint32_t p = White;
        // A source without pixels stays white, while a point outside an image source reads as
        // black.
        if (m_pixels.data)
            p = m_pixels.inside(sx, sy) ? m_pixels.at(sx, sy) & White : 0;
        if (m_srcMono == m_destMono)
            return p;
        if (m_destMono)
            return p == m_srcBk ? White : 0;
        return p == 0 ? m_destText : m_destBk;
    }

private:
    Pixels m_pixels;
    RECT m_from;
    RECT m_to;
    bool m_srcMono = false;
    bool m_destMono = false;
    bool m_sameSize = true;
    std::uint32_t m_srcBk = White;
    std::uint32_t m_destText = 0;
    std::uint32_t m_destBk = White;
};

// The general path, one sampler call per pixel. BitBlt comes here when the sizes differ or when
// blitRows finds no source pixels to read.
void blitToImage(DeviceContext& dest, const SourceSampler& sampler, const RECT& to, DWORD rop) {
    Pixels out = pixelsOf(dest);
    for (const RECT& r : dest.clipRectsIn(to))
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) {
                // at() does not check its point, so a clip rectangle reaching past the surface
                // must be caught here.
                if (!out.inside(x, y))
                    continue;
                std::uint32_t& d = out.at(x, y);
                d = applyRop(rop, sampler.at(x, y), d & White);
            }
    cairo_surface_mark_dirty(dest.surface());
}

// A blit between two image DCs of equal scale, row by row. Source pixels off
// the source surface read as black.
bool blitRows(DeviceContext& src, DeviceContext& dest, const RECT& from, const RECT& to, DWORD rop) {
    // Returns false before drawing anything when either side has no pixels, and BitBlt then goes
    // through the sampler instead. Only the positions of the two rectangles are compared below, so
    // equal sizes are a precondition.
    const Pixels in = pixelsOf(src);
    const Pixels out = pixelsOf(dest);
    if (!in.data || !out.data)
        return false;
    const bool srcMono = src.isMono();
    const bool destMono = dest.isMono();
    const std::uint32_t srcBk = toPixel(src.deviceColor(src.state.bkColor));
    const std::uint32_t destText = toPixel(dest.deviceColor(dest.state.textColor));
    const std::uint32_t destBk = toPixel(dest.deviceColor(dest.state.bkColor));
    // The same conversion as in SourceSampler::at. The two must stay in step, or a blit would
    // change its colours depending on whether it is stretched.
    const auto convert = [&](std::uint32_t p) -> std::uint32_t {
        p &= White;
        if (srcMono == destMono)
            return p;
        if (destMono)
            return p == srcBk ? White : 0;
        return p == 0 ? destText : destBk;
    };
    const bool straight = rop == SRCCOPY && srcMono == destMono;
    // Added to a destination coordinate, these give the source coordinate: with from.left 5 and
    // to.left 20, dx is -15 and destination column 20 reads source column 5.
    const LONG dx = from.left - to.left;
    const LONG dy = from.top - to.top;
    for (const RECT& r : dest.clipRectsIn(to)) {
        // The part of each row on the destination surface, and of that the
        // part whose source lies on the source surface.
        const LONG left = std::max<LONG>(r.left, -out.origin.x);
        const LONG right = std::min<LONG>(r.right, out.width - out.origin.x);
        // The source surface's edges expressed in destination columns. For a source 10 wide with
        // origin 0 and dx = -15, the readable columns run from 15 up to but not including 25.
        const LONG inLeft = std::max<LONG>(left, -in.origin.x - dx);
        const LONG inRight = std::min<LONG>(right, in.width - in.origin.x - dx);
        for (LONG y = std::max<LONG>(r.top, -out.origin.y);
             y < std::min<LONG>(r.bottom, out.height - out.origin.y); ++y) {
            // Must come before the row pointer is formed, as `left` may then lie off the surface.
            if (left >= right)
                break;
            std::uint32_t* target = &out.at(left, y); // column `left` of the row
            const bool rowInside = y + dy + in.origin.y >= 0 && y + dy + in.origin.y < in.height;
            // Splits the row in three: [left, a) and [b, right) have no source and read as black,
            // [a, b) is read from the source. With left 10, right 40 and readable columns 15 to
            // 24, a is 15 and b is 25. The clamping keeps left <= a <= b <= right; for a row off
            // the source both become `right`, so the first loop fills it whole.
            const LONG a = rowInside ? std::min(std::max(inLeft, left), right) : right;
            const LONG b = rowInside ? std::max(a, inRight) : right;
            for (LONG x = left; x < a; ++x)
                target[x - left] = applyRop(rop, convert(0), target[x - left] & White);
            if (a < b) {
                // Formed only for a run that is not empty, which guarantees that the address lies
                // on the source surface.
                const std::uint32_t* source = &in.at(a + dx, y + dy); // column `a`
                std::uint32_t* run = target + (a - left);
                if (straight) {
                    // memmove, for a blit within one surface may overlap itself.
                    std::memmove(run, source, static_cast<size_t>(b - a) * 4);
                    // The copy brought the source's top bytes along, so they are made opaque
                    // afterwards.
                    for (LONG x = 0; x < b - a; ++x)
                        run[x] |= Opaque;
                } else {
                    for (LONG x = 0; x < b - a; ++x)
                        run[x] = applyRop(rop, convert(source[x]), run[x] & White);
                }
            }
            for (LONG x = b; x < right; ++x)
                target[x - left] = applyRop(rop, convert(0), target[x - left] & White);
        }
    }
    // Cairo may hold on to derived data for a surface and has to be told that its pixels were
    // changed directly.
    cairo_surface_mark_dirty(dest.surface());
    return true;
}

// A destination without pixels (a printer page): the result is painted as an
// image, with the page read as white.
void blitToVector(DeviceContext& dest, const SourceSampler& sampler, const RECT& to, DWORD rop) {
    // Both are positive, because BitBlt returns early for an empty rectangle. With the page taken
    // as white, SRCAND yields the source itself and SRCPAINT yields white throughout.
    const int w = to.right - to.left;
    const int h = to.bottom - to.top;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image));
    const int stride = cairo_image_surface_get_stride(image) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[static_cast<size_t>(y) * stride + x] =
                applyRop(rop, sampler.at(to.left + x, to.top + y), White);
    cairo_surface_mark_dirty(image);
    if (cairo_t* cr = dest.beginDraw()) {
        // The offset puts the image's first pixel on the corner of the rectangle filled below. The
        // nearest filter keeps pixel edges hard where the page is drawn at another scale, instead
        // of blending neighbours.
        cairo_set_source_surface(cr, image, to.left, to.top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, to.left, to.top, w, h);
        cairo_fill(cr);
        dest.endDraw(cr);
    }
    cairo_surface_destroy(image);
}

} // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return nullptr;
    // A zero side yields the default bitmap rather than a failure; a negative side goes on to
    // makeBitmap and gives null.
    if (width == 0 || height == 0)
        return static_cast<HBITMAP>(defaultBitmap()->handle);
    // A memory DC that still holds a monochrome bitmap makes monochrome ones.
    return makeBitmap(width, height, dc->isMono(), "CreateCompatibleBitmap");
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // Only blank bitmaps are made here: no caller hands in bits.
    if (planes != 1 || bits || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return nullptr;
    // Depths 24 and 32 lead to the same colour bitmap; only depth 1 makes a monochrome one.
    return makeBitmap(width, height, bitsPerPixel == 1, "CreateBitmap");
}

namespace {

// A colour bitmap holding checked DIB pixels.
HBITMAP bitmapFromDib(const DibView& view, const char* function) {
    // The pixels are decoded into the bitmap's own surface, so the bytes behind the view need to
    // last only until this returns. The size limits are applied again in makeBitmap.
    HBITMAP handle = makeBitmap(view.width, view.height, false, function);
    if (!handle)
        return nullptr;
    auto bitmap = findObjectAs<BitmapObject>(handle, ObjectKind::Bitmap);
    cairo_surface_flush(bitmap->surface);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(bitmap->surface));
    decodeDibInto(view, data, static_cast<size_t>(cairo_image_surface_get_stride(bitmap->surface) / 4));
    cairo_surface_mark_dirty(bitmap->surface);
    return handle;
}

} // namespace

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    HRSRC resource = FindResourceA(instance, name, RT_BITMAP);
    if (!resource)
        return nullptr;
    HGLOBAL data = LoadResource(instance, resource);
    const void* bytes = LockResource(data);
    const DWORD size = SizeofResource(instance, resource);
    DibView view;
    std::string error;
    HBITMAP bitmap = nullptr;
    // A missing or malformed resource leaves the result null; the error text is not passed on.
    if (bytes && parsePackedDib(static_cast<const std::uint8_t*>(bytes), size, view, error))
        bitmap = bitmapFromDib(view, "LoadBitmapA");
    // Released only after decoding, because the view points into the resource's bytes.
    FreeResource(data);
    return bitmap;
}

// Two headers take part: `header` sets the new bitmap's size and row order, `info` gives the pixel
// format and colour table of `bits`. Without a DC the bitmap is a colour one, but a DC handle that
// is not found is an error.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    DeviceContext* dc = hdc ? findDC(hdc) : nullptr;
    if ((hdc && !dc) || !header || usage != DIB_RGB_COLORS)
        return nullptr;
    DibView view;
    std::string error;
    // The caller hands over no lengths: the headers vouch for the sizes.
    constexpr size_t Trusted = std::numeric_limits<size_t>::max() / 4;
    if (!parseDibHeader(reinterpret_cast<const std::uint8_t*>(header), Trusted, view, error))
        return nullptr;
    const bool mono = dc && dc->isMono();
    HBITMAP handle = makeBitmap(view.width, view.height, mono, "CreateDIBitmap");
    // Without CBM_INIT or without pixel data, the bitmap is returned as it was made, which counts
    // as success.
    if (!handle || !(init & CBM_INIT) || !bits || !info)
        return handle;
    DibView colors;
    if (!parseDibHeader(reinterpret_cast<const std::uint8_t*>(info), Trusted, colors, error))
        return handle;
    // Size and row order are taken over from the first header, while bit count, colour table and
    // stride stay those parsed from `info`.
    colors.bits = static_cast<const std::uint8_t*>(bits);
    colors.width = view.width;
    colors.height = view.height;
    colors.topDown = view.topDown;
    auto bitmap = findObjectAs<BitmapObject>(handle, ObjectKind::Bitmap);
    cairo_surface_flush(bitmap->surface);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(bitmap->surface));
    const int stride = cairo_image_surface_get_stride(bitmap->surface) / 4;
    decodeDibInto(colors, data, static_cast<size_t>(stride));
    // Decoding yields colours, but a monochrome bitmap holds just 0 and White, the values on which
    // the blits base their conversion.
    if (mono)
        for (int y = 0; y < view.height; ++y)
            for (std::uint32_t *p = data + static_cast<size_t>(y) * stride, *end = p + view.width; p != end;
                 ++p)
                *p = luminanceToMono(*p);
    cairo_surface_mark_dirty(bitmap->surface);
    return handle;
}

// Works in two modes: with null `bits` it describes the bitmap in the header, otherwise it copies
// rows. It returns a row count, or 0 for failure.
int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    auto bitmap = findObjectAs<BitmapObject>(handle, ObjectKind::Bitmap);
    if (!bitmap || !info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    cairo_surface_t* surface = bitmap->surface;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    BITMAPINFOHEADER& header = info->bmiHeader;
    // Describes the very layout that the copying branch accepts, so a caller can pass the filled
    // header back with a buffer. A 10 x 5 bitmap reports 10 * 5 * 4 = 200 bytes. The positive
    // height asks for bottom-up rows.
    if (bits == nullptr) {
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(width) * height * 4;
        return height;
    }
    // No scaling or format conversion is done: size and depth must match the bitmap, and only the
    // sign of the height is the caller's choice.
    if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth != width ||
        (header.biHeight != height && header.biHeight != -height) || start >= static_cast<UINT>(height))
        return 0;
    const bool topDown = header.biHeight < 0;
    const UINT count = std::min<UINT>(lines, static_cast<UINT>(height) - start);
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto* out = static_cast<std::uint32_t*>(bits);
    for (UINT line = 0; line < count; ++line) {
        // Line 0 of the DIB is its first stored row: the bottom one unless top-down.
        const UINT dibRow = start + line;
        // In a bottom-up DIB of height 10, row 0 comes from image row 9 and row 9 from image row
        // 0.
        const int imageRow = topDown ? static_cast<int>(dibRow) : height - 1 - static_cast<int>(dibRow);
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(imageRow) * stride);
        // Rows are placed by `line`, not by `dibRow`, so the first one requested lands at the
        // start of the buffer. At 32 bits a row needs no padding.
        for (int x = 0; x < width; ++x)
            out[static_cast<size_t>(line) * width + x] = row[x] & 0x00FFFFFF;
    }
    return static_cast<int>(count);
}

BOOL BitBlt(HDC destHdc, int x, int y, int width, int height, HDC srcHdc, int srcX, int srcY, DWORD rop) {
    DeviceContext* dest = findDC(destHdc);
    DeviceContext* src = findDC(srcHdc);
    const char* name = ropName(rop);
    if (!dest || !src || !name)
        return FALSE;
    // From here on the work is in device coordinates. Each rectangle goes through its own DC's
    // mapping, so equal logical sizes can end up different on the device, which turns the blit
    // into a stretch.
    const RECT to = normalized(dest->toDevice(RECT{x, y, x + width, y + height}));
    const RECT from = normalized(src->toDevice(RECT{srcX, srcY, srcX + width, srcY + height}));
    // Recorded before the test for an empty rectangle, so a blit that draws nothing still appears
    // in the journal. The source is named by its bitmap's id, or 0 when it is not a memory DC
    // holding a bitmap.
    if (dest->journaling()) {
        JournalEntry e = dest->entry("BitBlt");
        e.coords = {to.left, to.top, to.right - to.left, to.bottom - to.top, from.left, from.top};
        e.flags = rop;
        e.object =
            src->kind() == DeviceContext::Kind::Memory && src->state.bitmap ? src->state.bitmap->id : 0;
        e.args = formatCoords({to.left, to.top, to.right - to.left, to.bottom - to.top}) + " " + name +
                 " src=#" + std::to_string(e.object);
        dest->record(std::move(e));
    }
    if (to.right <= to.left || to.bottom <= to.top)
        return TRUE;
    const bool sameSize =
        (from.right - from.left) == (to.right - to.left) && (from.bottom - from.top) == (to.bottom - to.top);
    // The order matters: blitRows needs equal sizes, and when it returns false nothing has been
    // drawn, so the sampler path can start afresh.
    if (dest->isImage() && sameSize && blitRows(*src, *dest, from, to, rop))
        return TRUE;
    const SourceSampler sampler(*src, *dest, from, to);
    if (dest->isImage())
        blitToImage(*dest, sampler, to, rop);
    else
        blitToVector(*dest, sampler, to, rop);
    return TRUE;
}
