#pragma once

// A device context: the Win32 state model (selected objects, colours, modes,
// mapping, clip, current position, saved states) over a cairo surface, and
// the journal it records into. Used by the drawing calls and by the spooler;
// other code goes through Gdi.h and SurfaceDC.h.

#include "platform/win32/gdi/GdiObjects.h"
#include "platform/win32/gdi/Journal.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace win32::gdi {

struct DeviceCaps {
    int horzRes = 0;
    int vertRes = 0;
    int logPixelsX = 96;
    int logPixelsY = 96;
    int bitsPixel = 32;
    int planes = 1;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int rasterCaps = RC_BITBLT;
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    std::shared_ptr<PenObject> pen;
    std::shared_ptr<BrushObject> brush;
    std::shared_ptr<FontObject> font;
    std::shared_ptr<BitmapObject> bitmap; // memory DCs only
    std::shared_ptr<PaletteObject> palette;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT brushOrg{0, 0};
    POINT position{0, 0};
    bool hasClip = false;
    Region clip; // device coordinates
};

// The spooler's part of a printer DC (its job and pages); deleted with the DC.
class PrinterBinding {
public:
    virtual ~PrinterBinding() = default;
};

class DeviceContext {
public:
    enum class Kind { Memory, Surface, Screen, Printer };

    DeviceContext(Kind kind, const DeviceCaps& caps);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    Kind kind() const { return m_kind; }
    HDC handle() const { return m_handle; }
    unsigned id() const { return m_id; }
    const DeviceCaps& caps() const { return m_caps; }
    DeviceCaps& caps() { return m_caps; }

    DcState state;
    std::vector<DcState> saved;
    HWND window = nullptr;
    std::unique_ptr<PrinterBinding> printer;
    std::vector<JournalPtr> journals;

    // The surface drawn on. A memory DC draws on its selected bitmap; the
    // others on a surface they were given (referenced while held).
    cairo_surface_t* surface() const;
    void setSurface(cairo_surface_t* surface, POINT origin, int width, int height);
    POINT surfaceOrigin() const { return m_origin; }
    bool isMono() const;
    bool isImage() const; // pixels can be read and written
    // The area the DC may draw in, in device coordinates, and that area
    // narrowed by the DC's own clip.
    const Region& visibleRegion() const { return m_visible; }
    void setVisibleRegion(const Region& region) { m_visible = region; }
    void resetVisibleRegion(); // the whole surface (or the bitmap)
    Region clipRegion() const;
    // The rectangles of the clip region inside area (device coordinates).
    std::vector<RECT> clipRectsIn(const RECT& area) const;
    void selectBitmap(const std::shared_ptr<BitmapObject>& bitmap);

    // Logical to device and back, rounding to nearest.
    POINT toDevice(LONG x, LONG y) const;
    RECT toDevice(const RECT& r) const;
    POINT toLogical(LONG x, LONG y) const;
    LONG lengthToDeviceX(LONG n) const;
    LONG lengthToDeviceY(LONG n) const;
    LONG lengthToLogicalX(LONG n) const;
    LONG lengthToLogicalY(LONG n) const;
    void fixIsotropic();

    // A cairo context on the surface in device coordinates, clipped; null
    // when there is nothing to draw on or nothing visible.
    cairo_t* beginDraw();
    void endDraw(cairo_t* cr);
    // Device colour of a colour value (palette-relative values draw as their
    // RGB; a monochrome surface takes black or white).
    COLORREF deviceColor(COLORREF color) const;

    bool journaling() const;
    JournalEntry entry(const char* function) const; // with the current state filled in
    void record(JournalEntry entry);

private:
    Kind m_kind;
    HDC m_handle = nullptr;
    unsigned m_id = 0;
    DeviceCaps m_caps;
    cairo_surface_t* m_surface = nullptr; // held for non-memory DCs
    POINT m_origin{0, 0};
    int m_width = 0;
    int m_height = 0;
    Region m_visible;
};

// The live DC of a handle, or null.
DeviceContext* findDC(HDC hdc);
// Makes a DC and enters it in the table.
DeviceContext& createDC(DeviceContext::Kind kind, const DeviceCaps& caps);
bool destroyDC(HDC hdc);
DeviceCaps screenCaps();
// The journal every DC records into while it is set.
const JournalPtr& currentGlobalJournal();

// A rectangle with left <= right and top <= bottom.
RECT normalized(RECT rect);

// Sets a cairo source of a device colour (0x00BBGGRR).
void setSourceColor(cairo_t* cr, COLORREF color);
// Fills a device rectangle with a colour, clipped by the DC.
void fillDeviceRect(DeviceContext& dc, const RECT& rect, COLORREF color);
// Draws a picture (width x height pixels 0x00RRGGBB, rows top down) scaled
// into the rectangle (logical units of the DC); false when the DC is unknown.
bool paintPixels(HDC hdc, const RECT& where, const std::vector<std::uint32_t>& pixels, int width, int height);

// Records a call with the text form of its arguments, when the DC journals.
void recordCall(DeviceContext& dc, const char* function, const std::string& args,
                std::vector<LONG> coords = {});

// Text forms shared by the drawing calls.
std::string formatCoords(const std::vector<LONG>& values);
std::string quoteText(const char* text, int count);
std::string hex(DWORD value);
std::string colorHex(COLORREF value); // always eight digits: 0x02000000

} // namespace win32::gdi
