// Device contexts: making and deleting them, saving their state, colours and
// modes, coordinate mapping, clipping and device capabilities.

#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/SurfaceDC.h"

#include <cmath>

namespace {

using win32::gdi::DeviceContext;
using win32::gdi::findDC;
using win32::gdi::normalized;
using win32::gdi::recordCall;

std::string pointArgs(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

// A null `hdc` stands for the screen and takes its capabilities from the settings. A handle that
// is not null must name a live context, otherwise the call fails instead of falling back to the
// screen. Only the capabilities come from the reference; the new context starts with default
// state.
HDC CreateCompatibleDC(HDC hdc) {
    DeviceContext* reference = hdc ? findDC(hdc) : nullptr;
    if (hdc && !reference)
        return nullptr;
    const win32::gdi::DeviceCaps caps = reference ? reference->caps() : win32::gdi::screenCaps();
    return win32::gdi::createDC(DeviceContext::Kind::Memory, caps).handle();
}

BOOL DeleteDC(HDC hdc) {
    return win32::gdi::destroyDC(hdc) ? TRUE : FALSE;
}

// The whole state is pushed as one entry and the new depth is the answer, so the first save gives
// 1. That number can be handed to RestoreDC as it is, and 0 is left free to mean failure.
int SaveDC(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || dc->saved.empty())
        return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    // A positive number is an absolute level, a negative one counts back from the newest. With
    // three saved states, -1 gives 3 + -1 + 1 = 3, the latest, and -3 gives 1. Zero stays 0 and is
    // refused by the range check below.
    const int target = savedDC < 0 ? depth + savedDC + 1 : savedDC; // the level to bring back
    if (target < 1 || target > depth)
        return FALSE;
    // Taken out before the resize, which destroys this entry along with the ones saved after it.
    // Restoring level 1 of 3 therefore leaves the stack empty, and levels 2 and 3 cannot be
    // restored any more.
    win32::gdi::DcState restored = dc->saved[target - 1];
    dc->saved.resize(target - 1);
    const auto bitmap = restored.bitmap;
    dc->state = std::move(restored);
    if (dc->kind() == DeviceContext::Kind::Memory) {
        dc->state.bitmap = nullptr;
        // The visible region is not part of the saved state. Going through selectBitmap works it
        // out again from the restored bitmap's size and marks the bitmap as selected into this
        // context.
        dc->selectBitmap(bitmap);
    }
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return 0;
    const win32::gdi::DeviceCaps& c = dc->caps();
    // There are 25.4 millimetres to the inch: 1920 pixels at 96 dpi give 1920 * 25.4 / 96 = 508. A
    // resolution of zero or less answers 0 instead of dividing by it.
    const auto millimetres = [](int pixels, int dpi) {
        return dpi > 0 ? static_cast<int>(std::lround(pixels * 25.4 / dpi)) : 0;
    };
    switch (index) {
    case HORZSIZE:
        return millimetres(c.horzRes, c.logPixelsX);
    case VERTSIZE:
        return millimetres(c.vertRes, c.logPixelsY);
    case HORZRES:
        return c.horzRes;
    case VERTRES:
        return c.vertRes;
    case BITSPIXEL:
        return c.bitsPixel;
    case PLANES:
        return c.planes;
    case RASTERCAPS:
        return c.rasterCaps;
    case LOGPIXELSX:
        return c.logPixelsX;
    case LOGPIXELSY:
        return c.logPixelsY;
    case PHYSICALWIDTH:
        return c.physicalWidth;
    case PHYSICALHEIGHT:
        return c.physicalHeight;
    case PHYSICALOFFSETX:
        return c.physicalOffsetX;
    case PHYSICALOFFSETY:
        return c.physicalOffsetY;
    default:
        return 0;
    }
}

// No printer escape is supported.
int Escape(HDC, int, int, LPCSTR, LPVOID) {
    return 0;
}

// The colour is stored as given; deviceColor masks it and reduces it for monochrome bitmaps only
// when something is drawn.
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const COLORREF previous = dc->state.textColor;
    dc->state.textColor = color;
    // Recorded after the change, because the journal entry copies the context's current state and
    // so shows the new colour.
    recordCall(*dc, "SetTextColor", win32::gdi::colorHex(color));
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const COLORREF previous = dc->state.bkColor;
    dc->state.bkColor = color;
    recordCall(*dc, "SetBkColor", win32::gdi::colorHex(color));
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

// Other modes are refused and leave the state alone. Since 0 is neither of the two modes, it can
// serve as the failure answer.
int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = dc->state.bkMode;
    dc->state.bkMode = mode;
    recordCall(*dc, "SetBkMode", std::to_string(mode));
    return previous;
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    return dc ? dc->state.bkMode : 0;
}

UINT SetTextAlign(HDC hdc, UINT align) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return 0xFFFFFFFF; // GDI_ERROR
    const UINT previous = dc->state.textAlign;
    dc->state.textAlign = align;
    recordCall(*dc, "SetTextAlign", win32::gdi::hex(align));
    return previous;
}

UINT GetTextAlign(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    return dc ? dc->state.textAlign : 0xFFFFFFFF;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.brushOrg;
    dc->state.brushOrg = POINT{x, y};
    recordCall(*dc, "SetBrushOrgEx", pointArgs(x, y), {x, y});
    return TRUE;
}

// Only these three mapping modes are accepted; the fixed metric ones answer 0 and change nothing.
int SetMapMode(HDC hdc, int mode) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC))
        return 0;
    const int previous = dc->state.mapMode;
    dc->state.mapMode = mode;
    // toDevice and toLogical apply the extents without looking at the mode, so MM_TEXT is 1:1 only
    // because the extents are reset here. The origins are kept.
    if (mode == MM_TEXT) {
        dc->state.windowExt = SIZE{1, 1};
        dc->state.viewportExt = SIZE{1, 1};
    }
    dc->fixIsotropic();
    recordCall(*dc, "SetMapMode", std::to_string(mode));
    return previous;
}

int GetMapMode(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    return dc ? dc->state.mapMode : 0;
}

namespace {

// Extents count only in the scalable modes; MM_TEXT keeps them 1:1.
BOOL setExtent(HDC hdc, int x, int y, LPSIZE previous, bool window) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    SIZE& extent = window ? dc->state.windowExt : dc->state.viewportExt;
    // Written before the checks below, so the caller gets the current extent even when the new one
    // is ignored or refused.
    if (previous)
        *previous = extent;
    if (dc->state.mapMode == MM_TEXT)
        return TRUE;
    // A zero extent would become a divisor in the mapping in one direction or the other. Negative
    // extents are allowed and flip the axis.
    if (x == 0 || y == 0)
        return FALSE;
    extent = SIZE{x, y};
    // In MM_ISOTROPIC this may shrink the viewport extent just stored, or shrink the existing one
    // when the window extent changes. A program should therefore set the window extent first, then
    // the viewport.
    dc->fixIsotropic();
    recordCall(*dc, window ? "SetWindowExtEx" : "SetViewportExtEx", pointArgs(x, y));
    return TRUE;
}

// Shared by the three origin calls below. Unlike the extents, origins take effect in MM_TEXT as
// well.
BOOL setOrigin(HDC hdc, int x, int y, LPPOINT previous, bool window, bool offset) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    POINT& origin = window ? dc->state.windowOrg : dc->state.viewportOrg;
    if (previous)
        *previous = origin;
    // An offset adds to the current origin: (10,20) moved by (5,-5) becomes (15,15).
    origin = offset ? POINT{origin.x + x, origin.y + y} : POINT{x, y};
    const char* name = window ? "SetWindowOrgEx" : (offset ? "OffsetViewportOrgEx" : "SetViewportOrgEx");
    // The journal gets the arguments of the call, which for an offset are the distances and not
    // the resulting origin.
    recordCall(*dc, name, pointArgs(x, y));
    return TRUE;
}

// Converts the array in place. A null array is accepted when `count` is zero or less, since the
// loop then touches nothing.
BOOL convertPoints(HDC hdc, LPPOINT points, int count, bool toDevice) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || (!points && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] =
            toDevice ? dc->toDevice(points[i].x, points[i].y) : dc->toLogical(points[i].x, points[i].y);
    return TRUE;
}

} // namespace

BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE previous) {
    return setExtent(hdc, x, y, previous, true);
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE previous) {
    return setExtent(hdc, x, y, previous, false);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return setOrigin(hdc, x, y, previous, true, false);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
    return setOrigin(hdc, x, y, previous, false, false);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
    return setOrigin(hdc, dx, dy, previous, false, true);
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !origin)
        return FALSE;
    *origin = dc->state.windowOrg;
    return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
    return convertPoints(hdc, points, count, false);
}
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
    return convertPoints(hdc, points, count, true);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return ERROR;
    // The clip is kept in device units, so later changes of origin or extent do not move it.
    // Negative extents can swap the corners, hence the normalizing.
    const RECT device = normalized(dc->toDevice(RECT{left, top, right, bottom}));
    win32::gdi::DcState& s = dc->state;
    // Without a clip there is nothing to intersect with and the rectangle becomes the whole clip.
    // Afterwards each call can only make it smaller.
    s.clip = s.hasClip ? s.clip.intersected(device) : win32::gdi::Region(device);
    s.hasClip = true;
    recordCall(*dc, "IntersectClipRect",
               win32::gdi::formatCoords({device.left, device.top, device.right, device.bottom}),
               {device.left, device.top, device.right, device.bottom});
    // The answer describes the clip combined with the visible region, so a rectangle wholly
    // outside the surface gives NULLREGION.
    return dc->clipRegion().type();
}

int SelectClipRgn(HDC hdc, HRGN region) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return ERROR;
    // A null region removes the clip, leaving the visible region as the only limit.
    if (!region) {
        dc->state.hasClip = false;
        dc->state.clip = win32::gdi::Region();
        recordCall(*dc, "SelectClipRgn", "NULL");
        return dc->clipRegion().type();
    }
    auto object = win32::gdi::findObjectAs<win32::gdi::RegionObject>(region, win32::gdi::ObjectKind::Region);
    if (!object)
        return ERROR;
    // The region replaces the old clip instead of narrowing it, and its coordinates count as
    // device units: no mapping is applied.
    dc->state.clip = object->region;
    dc->state.hasClip = true;
    const RECT box = object->region.bounds();
    recordCall(*dc, "SelectClipRgn", win32::gdi::formatCoords({box.left, box.top, box.right, box.bottom}),
               {box.left, box.top, box.right, box.bottom});
    return dc->clipRegion().type();
}

int GetClipBox(HDC hdc, LPRECT rect) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !rect)
        return ERROR;
    // An empty region has no box worth mapping, so it is answered separately. Mapping a zero box
    // back could give a point away from 0,0 once an origin is set.
    const win32::gdi::Region clip = dc->clipRegion();
    if (clip.isEmpty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const RECT box = clip.bounds();
    // Callers expect logical units, so the device box is mapped back corner by corner and
    // normalized in case an axis is flipped.
    const POINT a = dc->toLogical(box.left, box.top);
    const POINT b = dc->toLogical(box.right, box.bottom);
    *rect = normalized(RECT{a.x, a.y, b.x, b.y});
    return clip.type();
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    const POINT p = dc->toDevice(x, y);
    return dc->clipRegion().contains(p.x, p.y) ? TRUE : FALSE;
}

// Any overlap with the clip is enough; the rectangle need not be wholly visible.
BOOL RectVisible(HDC hdc, const RECT* rect) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !rect)
        return FALSE;
    return dc->clipRegion().intersects(normalized(dc->toDevice(*rect))) ? TRUE : FALSE;
}
