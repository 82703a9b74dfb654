/*
 * Keeps the live device contexts in a table by handle and holds what the drawing calls share:
 * coordinate mapping, clipping, access to the cairo surface and the journal of calls. A caller
 * finds its context with findDC, maps logical coordinates through the state's origins and extents,
 * and draws in device units between beginDraw and endDraw; solid fills of image surfaces go
 * straight to the pixels. Painting is limited to the visible region cut by the clip in the state.
 * That region follows from the surface, or from the selected bitmap in a memory context, so it
 * must be reset whenever either changes.
 */
#include "platform/win32/gdi/DeviceContext.h"

#include "platform/win32/gdi/GdiSettings.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace win32::gdi {

namespace {

// Owns the contexts. They are held by pointer, so a DeviceContext keeps its address while the
// table grows and what findDC answers stays good until destroyDC.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& dcTable() {
    static std::unordered_map<HDC, std::unique_ptr<DeviceContext>> table;
    return table;
}

// a * b / c rounded half away from zero; 0 when c is 0.
LONG mulDivRound(long long a, long long b, long long c) {
    if (c == 0)
        return 0;
    long long num = a * b;
    const bool negative = (num < 0) != (c < 0);
    num = std::llabs(num);
    c = std::llabs(c);
    // Adding half the divisor to the absolute values rounds halves up, and the sign is put back
    // afterwards. For 5 * 1 / 2 this is (5 + 1) / 2 = 3, and for -5 it is -3, so mirrored axes
    // round alike.
    const long long q = (num + c / 2) / c;
    return static_cast<LONG>(negative ? -q : q);
}

// The cast is not checked at run time: `index` must name a stock object of type T.
template <class T> std::shared_ptr<T> stockAs(int index) {
    return std::static_pointer_cast<T>(stockObject(index));
}

// A solid fill of a window's or a memory bitmap's image written straight to
// its pixels, each an opaque pixel of the colour as cairo writes it: the
// fills of a frame (backgrounds, opaque text, control faces) are many, and
// each through cairo set its clip anew. False for any other surface.
bool fillImagePixels(DeviceContext& dc, const RECT& rect, COLORREF color) {
    cairo_surface_t* surface = dc.surface();
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return false;
    // With no visible part the fill is finished, so the answer is true and the caller does not try
    // again through cairo.
    const std::vector<RECT> clip = dc.clipRectsIn(rect);
    if (clip.empty())
        return true;
    // cairo requires a flush before its image memory is touched directly and a mark_dirty
    // afterwards, otherwise pending drawing could be lost or the change missed.
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    if (data == nullptr)
        return false;
    // cairo gives the stride in bytes; dividing by 4 turns it into 32-bit pixels to match `data`.
    const std::size_t stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) / 4;
    const LONG width = cairo_image_surface_get_width(surface);
    const LONG height = cairo_image_surface_get_height(surface);
    const POINT origin = dc.surfaceOrigin();
    const COLORREF rgb = dc.deviceColor(color);
    // A COLORREF has red in its lowest byte, cairo's pixel has blue there. Pure red, 0x0000FF,
    // becomes 0xFFFF0000, with the top byte making it opaque.
    const std::uint32_t pixel = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(rgb)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(rgb)) << 8) | GetBValue(rgb);
    for (const RECT& part : clip) {
        // Adding the origin turns device units into surface pixels. The clamp is needed because
        // nothing else bounds these raw writes: the visible region comes from the size given to
        // setSurface, not from the image itself.
        const LONG left = std::clamp<LONG>(part.left + origin.x, 0, width);
        const LONG right = std::clamp<LONG>(part.right + origin.x, 0, width);
        const LONG top = std::clamp<LONG>(part.top + origin.y, 0, height);
        const LONG bottom = std::clamp<LONG>(part.bottom + origin.y, 0, height);
        for (LONG y = top; y < bottom && left < right; ++y)
            std::fill_n(data + static_cast<std::size_t>(y) * stride + left, right - left, pixel);
    }
    cairo_surface_mark_dirty(surface);
    return true;
}

} // namespace

DeviceContext::DeviceContext(Kind kind, const DeviceCaps& caps) : m_kind(kind), m_caps(caps) {
    // The handle must exist before selectBitmap runs, which marks the bitmap with it.
    m_handle = static_cast<HDC>(newHandle(m_id));
    state.pen = stockAs<PenObject>(BLACK_PEN);
    state.brush = stockAs<BrushObject>(WHITE_BRUSH);
    state.font = stockAs<FontObject>(SYSTEM_FONT);
    state.palette = stockAs<PaletteObject>(DEFAULT_PALETTE);
    if (kind == Kind::Memory)
        selectBitmap(defaultBitmap());
}

// The bitmap may live on after the context, so its mark is cleared, but only if it still names
// this context.
DeviceContext::~DeviceContext() {
    if (state.bitmap && state.bitmap->selectedInto == m_handle)
        state.bitmap->selectedInto = nullptr;
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

// A memory context draws on its selected bitmap and ignores `m_surface`. The pointer is borrowed:
// no reference is added for the caller.
cairo_surface_t* DeviceContext::surface() const {
    if (m_kind == Kind::Memory)
        return state.bitmap ? state.bitmap->surface : nullptr;
    return m_surface;
}

// The context holds its own reference, so the caller keeps and releases its own. The new surface
// is referenced before the old one is let go; otherwise passing the same surface again could free
// it. Null detaches the surface.
void DeviceContext::setSurface(cairo_surface_t* surface, POINT origin, int width, int height) {
    if (surface)
        cairo_surface_reference(surface);
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_surface = surface;
    m_origin = origin;
    m_width = width;
    m_height = height;
    resetVisibleRegion();
}

bool DeviceContext::isMono() const {
    return m_kind == Kind::Memory && state.bitmap && state.bitmap->mono;
}

bool DeviceContext::isImage() const {
    cairo_surface_t* s = surface();
    return s && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE;
}

void DeviceContext::resetVisibleRegion() {
    if (m_kind == Kind::Memory) {
        const int w = state.bitmap ? state.bitmap->width : 0;
        const int h = state.bitmap ? state.bitmap->height : 0;
        m_visible = Region(RECT{0, 0, w, h});
    } else {
        // Device point 0,0 lies at `m_origin` on the surface, so the surface's edges are shifted
        // back by it. An origin of (8,30) on a 200 x 100 area gives -8,-30 to 192,70.
        m_visible = Region(RECT{-m_origin.x, -m_origin.y, m_width - m_origin.x, m_height - m_origin.y});
    }
}

Region DeviceContext::clipRegion() const {
    return state.hasClip ? Region::combine(m_visible, state.clip, RGN_AND) : m_visible;
}

std::vector<RECT> DeviceContext::clipRectsIn(const RECT& area) const {
    // Every drawing call asks this; nearly always the surface and the clip
    // are rectangles, whose common part needs no region built.
    if (m_visible.type() == SIMPLEREGION && (!state.hasClip || state.clip.type() == SIMPLEREGION)) {
        const RECT visible = m_visible.bounds();
        RECT box{std::max(visible.left, area.left), std::max(visible.top, area.top),
                 std::min(visible.right, area.right), std::min(visible.bottom, area.bottom)};
        if (state.hasClip) {
            const RECT clip = state.clip.bounds();
            box = RECT{std::max(box.left, clip.left), std::max(box.top, clip.top),
                       std::min(box.right, clip.right), std::min(box.bottom, clip.bottom)};
        }
        // Rectangles that merely touch share no pixel, so equal edges count as empty.
        if (box.left >= box.right || box.top >= box.bottom)
            return {};
        return {box};
    }
    // The general case may give several rectangles, so callers must loop over the result.
    return clipRegion().intersected(area).rects();
}

// A bitmap that is not stock carries the handle of the context holding it. The outgoing one is
// released only if its mark names this context, and stock bitmaps are never marked. The visible
// region is then taken from the new size; a null bitmap leaves it empty.
void DeviceContext::selectBitmap(const std::shared_ptr<BitmapObject>& bitmap) {
    if (state.bitmap && state.bitmap->selectedInto == m_handle)
        state.bitmap->selectedInto = nullptr;
    state.bitmap = bitmap;
    if (bitmap && !bitmap->stock)
        bitmap->selectedInto = m_handle;
    resetVisibleRegion();
}

// Takes off the window origin, scales by viewport over window extent, then adds the viewport
// origin. With window origin 10, extents 100 to 200 and viewport origin 5, x = 60 gives 50 * 200 /
// 100 + 5 = 105.
POINT DeviceContext::toDevice(LONG x, LONG y) const {
    const DcState& s = state;
    return POINT{mulDivRound(static_cast<long long>(x) - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) +
                     s.viewportOrg.x,
                 mulDivRound(static_cast<long long>(y) - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) +
                     s.viewportOrg.y};
}

// The corners are mapped one by one, so a negative extent can leave left greater than right.
// Callers that need an ordered rectangle pass the result to normalized.
RECT DeviceContext::toDevice(const RECT& r) const {
    const POINT a = toDevice(r.left, r.top);
    const POINT b = toDevice(r.right, r.bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

// The inverse of toDevice, but rounding means a round trip need not be exact. With window extent
// 200 and viewport extent 100, logical 1 becomes device 1 (0.5 rounded up), which comes back as 2.
POINT DeviceContext::toLogical(LONG x, LONG y) const {
    const DcState& s = state;
    return POINT{mulDivRound(static_cast<long long>(x) - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) +
                     s.windowOrg.x,
                 mulDivRound(static_cast<long long>(y) - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) +
                     s.windowOrg.y};
}

// Lengths ignore the origins and the direction of the axis, so the extents are taken as absolute
// values here and in the three methods below. The sign of `n` itself is kept.
LONG DeviceContext::lengthToDeviceX(LONG n) const {
    return mulDivRound(n, std::abs(state.viewportExt.cx), std::abs(state.windowExt.cx));
}
LONG DeviceContext::lengthToDeviceY(LONG n) const {
    return mulDivRound(n, std::abs(state.viewportExt.cy), std::abs(state.windowExt.cy));
}
LONG DeviceContext::lengthToLogicalX(LONG n) const {
    return mulDivRound(n, std::abs(state.windowExt.cx), std::abs(state.viewportExt.cx));
}
LONG DeviceContext::lengthToLogicalY(LONG n) const {
    return mulDivRound(n, std::abs(state.windowExt.cy), std::abs(state.viewportExt.cy));
}

// In the isotropic mode one logical unit has the same size on both axes: the
// viewport extent of the axis with the larger scale shrinks to the smaller.
void DeviceContext::fixIsotropic() {
    // The window extents are divisors below, so a zero one leaves the viewport as it is.
    if (state.mapMode != MM_ISOTROPIC || !state.windowExt.cx || !state.windowExt.cy)
        return;
    SIZE& v = state.viewportExt;
    const SIZE& w = state.windowExt;
    const double sx = std::abs(static_cast<double>(v.cx) / w.cx);
    const double sy = std::abs(static_cast<double>(v.cy) / w.cy);
    // Only one viewport axis changes, and it keeps its sign. A 100 x 100 window on a -200 x 100
    // viewport has scales 2 and 1, so cx becomes -(100 * 100 / 100) = -100.
    if (sx < sy)
        v.cy = (v.cy < 0 ? -1 : 1) * mulDivRound(std::abs(w.cy), std::abs(v.cx), std::abs(w.cx));
    else if (sy < sx)
        v.cx = (v.cx < 0 ? -1 : 1) * mulDivRound(std::abs(w.cx), std::abs(v.cy), std::abs(w.cy));
}

// Null means there is nothing to draw on or nothing visible, and callers must check for it.
// Otherwise the result works in device units and has to be handed to endDraw, which destroys it.
cairo_t* DeviceContext::beginDraw() {
    cairo_surface_t* target = surface();
    if (!target)
        return nullptr;
    const Region clip = clipRegion();
    if (clip.isEmpty())
        return nullptr;
    cairo_t* cr = cairo_create(target);
    // Moved before the clip is built, because the clip rectangles are in device units too. They
    // form one path, so the clip is their union.
    cairo_translate(cr, m_origin.x, m_origin.y);
    for (const RECT& r : clip.rects())
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    // Edges are to fall on whole pixels, without blended borders.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    return cr;
}

void DeviceContext::endDraw(cairo_t* cr) {
    if (!cr)
        return;
    cairo_destroy(cr);
}

COLORREF DeviceContext::deviceColor(COLORREF color) const {
    // The top byte of a COLORREF carries flags, not colour, and is dropped.
    const COLORREF rgb = color & 0xFFFFFF;
    if (!isMono())
        return rgb;
    // Weighted brightness decides between black and white: pure green gives 255 * 59 / 100 = 150
    // and turns white, pure red gives 76 and turns black.
    const int luminance = (GetRValue(rgb) * 30 + GetGValue(rgb) * 59 + GetBValue(rgb) * 11) / 100;
    return luminance >= 128 ? 0xFFFFFF : 0x000000;
}

bool DeviceContext::journaling() const {
    return !journals.empty() || currentGlobalJournal();
}

// Copies the drawing state as it is at this moment, so callers must change the state first and
// record afterwards. An object that is not set leaves its fields at the entry's defaults.
JournalEntry DeviceContext::entry(const char* function) const {
    JournalEntry e;
    e.function = function;
    if (state.pen) {
        e.penColor = state.pen->log.lopnColor;
        e.penWidth = state.pen->log.lopnWidth.x;
        e.penNull = state.pen->log.lopnStyle == PS_NULL;
    }
    if (state.brush) {
        e.brushColor = state.brush->log.lbColor;
        e.brushNull = state.brush->log.lbStyle == BS_NULL;
    }
    e.textColor = state.textColor;
    e.bkColor = state.bkColor;
    e.bkMode = state.bkMode;
    if (state.font) {
        // A face name may fill the whole array without a terminator, so the length is bounded by
        // the array size.
        e.fontFace.assign(state.font->log.lfFaceName, strnlen(state.font->log.lfFaceName, LF_FACESIZE));
        e.fontHeight = state.font->log.lfHeight;
        e.fontWeight = state.font->log.lfWeight;
    }
    return e;
}

void DeviceContext::record(JournalEntry entry) {
    const JournalPtr& global = currentGlobalJournal();
    bool globalSeen = false;
    for (const JournalPtr& journal : journals) {
        journal->add(entry);
        // The global journal may also be attached to this context; noting that it was served keeps
        // the call from being written to it twice.
        globalSeen = globalSeen || journal == global;
    }
    if (global && !globalSeen)
        global->add(std::move(entry));
}

RECT normalized(RECT r) {
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

void setSourceColor(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// The rectangle is in device units and an inverted one draws nothing, so callers normalize first.
// The direct pixel fill is tried before cairo, and both paths reduce the colour through
// deviceColor.
void fillDeviceRect(DeviceContext& dc, const RECT& rect, COLORREF color) {
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return;
    if (fillImagePixels(dc, rect, color))
        return;
    cairo_t* cr = dc.beginDraw();
    if (!cr)
        return;
    setSourceColor(cr, dc.deviceColor(color));
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill(cr);
    dc.endDraw(cr);
}

void recordCall(DeviceContext& dc, const char* function, const std::string& args, std::vector<LONG> coords) {
    // Checked first so that an unjournaled call does not pay for building an entry.
    if (!dc.journaling())
        return;
    JournalEntry e = dc.entry(function);
    e.args = args;
    e.coords = std::move(coords);
    dc.record(std::move(e));
}

DeviceContext* findDC(HDC hdc) {
    auto& table = dcTable();
    auto it = table.find(hdc);
    return it == table.end() ? nullptr : it->second.get();
}

DeviceContext& createDC(DeviceContext::Kind kind, const DeviceCaps& caps) {
    auto dc = std::make_unique<DeviceContext>(kind, caps);
    DeviceContext& ref = *dc;
    // std::move is only a cast here: the handle is read before the assignment takes the pointer,
    // and `ref` keeps pointing at the same object.
    dcTable()[dc->handle()] = std::move(dc);
    return ref;
}

bool destroyDC(HDC hdc) {
    auto& table = dcTable();
    auto it = table.find(hdc);
    if (it == table.end())
        return false;
    // Take it out first: the spooler's part may look the DC up while it goes.
    std::unique_ptr<DeviceContext> dc = std::move(it->second);
    // From here findDC answers null for the handle, while the destructor runs only when `dc` goes
    // out of scope.
    table.erase(it);
    return true;
}

DeviceCaps screenCaps() {
    const ScreenSettings& s = screenSettings();
    DeviceCaps caps;
    caps.horzRes = s.width;
    caps.vertRes = s.height;
    caps.logPixelsX = s.dpi;
    caps.logPixelsY = s.dpi;
    caps.bitsPixel = s.bitsPerPixel;
    caps.planes = 1;
    // Palette support is reported only for screens of 8 bits per pixel or fewer.
    caps.rasterCaps = RC_BITBLT | (s.bitsPerPixel <= 8 ? RC_PALETTE : 0);
    return caps;
}

std::string formatCoords(const std::vector<LONG>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

// `count` sets the length, so the text need not end in a null. Null text or a count of zero or
// less gives an empty pair of quotes.
std::string quoteText(const char* text, int count) {
    std::string out = "\"";
    if (text && count > 0)
        out.append(text, static_cast<size_t>(count));
    out += '"';
    return out;
}

std::string hex(DWORD value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(value));
    return buf;
}

// Padded to eight digits, unlike hex: 255 gives 0x000000ff here and 0xff there.
std::string colorHex(COLORREF value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(value));
    return buf;
}

// False means only that the handle is unknown. An empty area, too few pixels or a fully clipped
// context draws nothing and still answers true.
bool paintPixels(HDC hdc, const RECT& where, const std::vector<std::uint32_t>& pixels, int width,
                 int height) {
    DeviceContext* context = findDC(hdc);
    if (context == nullptr)
        return false;
    const RECT area = normalized(context->toDevice(where));
    if (area.right <= area.left || area.bottom <= area.top || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * height)
        return true;
    cairo_t* cr = context->beginDraw();
    if (cr == nullptr)
        return true;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // cairo does not copy this buffer, so it has to outlive the surface, which is destroyed below
    // before the function returns.
    std::vector<unsigned char> copy(static_cast<std::size_t>(stride) * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(y) * width], width,
                    reinterpret_cast<std::uint32_t*>(&copy[static_cast<std::size_t>(y) * stride]));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(copy.data(), CAIRO_FORMAT_RGB24, width, height, stride);
    // The padded pattern extends without end and cairo_paint fills the whole clip, so without this
    // rectangle the edge colours would run beyond the area.
    cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(cr);
    cairo_translate(cr, area.left, area.top);
    // After the move and the scaling, one unit is one picture pixel: a picture 2 wide in an area
    // 100 wide is scaled by 50. The move comes first so that it is not scaled itself.
    cairo_scale(cr, static_cast<double>(area.right - area.left) / width,
                static_cast<double>(area.bottom - area.top) / height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // The picture's edges stay its own colours when scaled up.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    context->endDraw(cr);
    cairo_surface_destroy(surface);
    return true;
}

} // namespace win32::gdi
