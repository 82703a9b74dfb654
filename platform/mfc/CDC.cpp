/*
 * Wraps GDI device contexts in CDC objects and keeps two maps from handle to object: one for DCs
 * attached to a CDC, one for temporary wrappers that FromHandle makes on demand. Object selection,
 * mapping and clipping are applied to m_hDC first and then to m_hAttribDC when the two differ, so
 * that measuring on one agrees with drawing on the other. Drawing itself goes to m_hDC alone.
 * Creation ends in Attach and deletion begins with Detach, so a handle leaves the map before it is
 * destroyed.
 */
#include "platform/mfc/CDC.h"

#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/spool/Spool.h"

#include <memory>
#include <unordered_map>

namespace {

// Temporary CDC objects for DCs nobody wraps; they never delete the DC.
struct TempDCs {
    // Owns the wrappers, not the DCs behind them. FromHandle adds at most one wrapper for each
    // handle.
    std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
    void clear() {
        // Detach empties each wrapper first; otherwise its destructor would delete a DC that
        // belongs to someone else. Detach touches only the permanent map, so this loop's own map
        // does not change under it.
        for (auto& [hdc, dc] : dcs)
            dc->Detach();
        dcs.clear();
    }
    ~TempDCs() { clear(); }
};

TempDCs& tempDCs() {
    static TempDCs map;
    return map;
}

// Maps each attached handle to its CDC without owning it. Attach writes the entries and Detach
// removes them.
std::unordered_map<HDC, CDC*>& permanentDCs() {
    static std::unordered_map<HDC, CDC*> map;
    return map;
}

} // namespace

CDC::~CDC() {
    // Detach runs first, as the argument, so the map entry is gone before the system can hand out
    // the same handle value again.
    if (m_hDC)
        ::DeleteDC(Detach());
}

// A null handle changes nothing and answers FALSE, which is how a failed create call reaches the
// callers of CreateDC and CreateCompatibleDC.
BOOL CDC::Attach(HDC hdc) {
    if (!hdc)
        return FALSE;
    m_hDC = hdc;
    m_hAttribDC = hdc;
    // The latest CDC attached to a handle replaces an earlier entry, and FromHandle then answers
    // that one.
    permanentDCs()[hdc] = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hdc = m_hDC;
    if (hdc) {
        auto& map = permanentDCs();
        // The entry goes only if it names this object. A temporary wrapper may hold a handle that
        // another CDC attached later, and clearing the temporary must not unregister that CDC.
        if (auto it = map.find(hdc); it != map.end() && it->second == this)
            map.erase(it);
    }
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return hdc;
}

// Answers the attached CDC when there is one, else a temporary wrapper that is reused until
// DeleteTempMap. Pointers to temporaries must not be kept beyond that call.
CDC* CDC::FromHandle(HDC hdc) {
    if (!hdc)
        return nullptr;
    if (auto it = permanentDCs().find(hdc); it != permanentDCs().end())
        return it->second;
    auto& temps = tempDCs().dcs;
    if (auto it = temps.find(hdc); it != temps.end())
        return it->second.get();
    // The handles are set directly instead of through Attach, because Attach would enter the
    // temporary in the permanent map.
    auto dc = std::make_unique<CDC>();
    dc->m_hDC = hdc;
    dc->m_hAttribDC = hdc;
    // The raw pointer is taken before the move, which leaves dc empty.
    CDC* result = dc.get();
    temps[hdc] = std::move(dc);
    return result;
}

void CDC::DeleteTempMap() {
    tempDCs().clear();
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* initData) {
    return Attach(::CreateDCA(driver, device, output, initData));
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    // A null dc passes a null handle, for which GDI makes a memory DC compatible with the screen.
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    // Detach clears both handles, so the destructor finds nothing left to delete and a second
    // DeleteDC answers FALSE.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}
// Takes the level that SaveDC answered, or a negative number counted back from the present state:
// -1 undoes the latest save.
BOOL CDC::RestoreDC(int savedDC) {
    return ::RestoreDC(m_hDC, savedDC);
}
int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hAttribDC, index);
}

namespace {

// Selects the object into both DCs and answers what the attribute DC held before, or null when the
// wrapper has no DC.
HGDIOBJ selectIn(const CDC& dc, HGDIOBJ object) {
    HGDIOBJ previous = nullptr;
    // Skipped when both handles are the same, because a second selection would answer the object
    // just selected instead of the one it replaced.
    if (dc.m_hDC != dc.m_hAttribDC)
        previous = ::SelectObject(dc.m_hDC, object);
    if (dc.m_hAttribDC)
        previous = ::SelectObject(dc.m_hAttribDC, object);
    return previous;
}

// A setter applied to both handles; the attribute DC's answer counts.
template <class R, class... A> R setBoth(const CDC& dc, R (*setter)(HDC, A...), A... args) {
    // Stays zero when there is no DC. With separate handles A and B the setter runs on A, then on
    // B, and B's old value is answered; with one handle it runs once.
    R previous{};
    if (dc.m_hDC != dc.m_hAttribDC)
        previous = setter(dc.m_hDC, args...);
    if (dc.m_hAttribDC)
        previous = setter(dc.m_hAttribDC, args...);
    return previous;
}

} // namespace

CPen* CDC::SelectObject(CPen* pen) {
    // The cast picks the CGdiObject overload, which does the work; without it this overload would
    // call itself.
    return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pen)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(brush)));
}
CFont* CDC::SelectObject(CFont* font) {
    return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(font)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(bitmap)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (!object)
        return nullptr;
    // The replaced handle is turned back into a wrapper, which the caller can select again to
    // restore the DC.
    return CGdiObject::FromHandle(selectIn(*this, object->m_hObject));
}

int CDC::SelectObject(CRgn* region) {
    // Regions take the clipping path: the answer is a region type, not a previous object.
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectStockObject(int index) {
    HGDIOBJ stock = ::GetStockObject(index);
    // An index that GDI does not know gives no stock object, and the DC is then left as it was.
    return stock ? CGdiObject::FromHandle(selectIn(*this, stock)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
    if (!palette)
        return nullptr;
    // Only the output DC takes the palette, and RealizePalette works on that same DC.
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, static_cast<HPALETTE>(palette->m_hObject), forceBackground));
}

UINT CDC::RealizePalette() {
    return ::RealizePalette(m_hDC);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return setBoth(*this, ::SetTextColor, color);
}
COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hAttribDC);
}
COLORREF CDC::SetBkColor(COLORREF color) {
    return setBoth(*this, ::SetBkColor, color);
}
COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hAttribDC);
}
int CDC::SetBkMode(int mode) {
    return setBoth(*this, ::SetBkMode, mode);
}
int CDC::GetBkMode() const {
    return ::GetBkMode(m_hAttribDC);
}
UINT CDC::SetTextAlign(UINT align) {
    return setBoth(*this, ::SetTextAlign, align);
}
UINT CDC::GetTextAlign() const {
    return ::GetTextAlign(m_hAttribDC);
}

CPoint CDC::SetBrushOrg(int x, int y) {
    // Stays (0, 0) if the call fails, so a failure looks the same as an old origin of (0, 0).
    POINT previous{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

int CDC::SetMapMode(int mode) {
    return setBoth(*this, ::SetMapMode, mode);
}
int CDC::GetMapMode() const {
    return ::GetMapMode(m_hAttribDC);
}

namespace {

using PointSetter = BOOL (*)(HDC, int, int, LPPOINT);
using SizeSetter = BOOL (*)(HDC, int, int, LPSIZE);

CPoint setPoint(const CDC& dc, PointSetter setter, int x, int y) {
    POINT previous{0, 0};
    // The test matters most for OffsetViewportOrg, which is relative: on one shared handle an
    // offset of 5 must move the origin by 5, not by 10.
    if (dc.m_hDC != dc.m_hAttribDC)
        setter(dc.m_hDC, x, y, &previous);
    if (dc.m_hAttribDC)
        setter(dc.m_hAttribDC, x, y, &previous);
    return CPoint(previous);
}

CSize setSize(const CDC& dc, SizeSetter setter, int x, int y) {
    SIZE previous{0, 0};
    if (dc.m_hDC != dc.m_hAttribDC)
        setter(dc.m_hDC, x, y, &previous);
    if (dc.m_hAttribDC)
        setter(dc.m_hAttribDC, x, y, &previous);
    return CSize(previous);
}

} // namespace

CPoint CDC::SetWindowOrg(int x, int y) {
    return setPoint(*this, ::SetWindowOrgEx, x, y);
}

CPoint CDC::GetWindowOrg() const {
    POINT origin{0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return CPoint(origin);
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return setPoint(*this, ::SetViewportOrgEx, x, y);
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    return setPoint(*this, ::OffsetViewportOrgEx, dx, dy);
}
CSize CDC::SetWindowExt(int x, int y) {
    return setSize(*this, ::SetWindowExtEx, x, y);
}
CSize CDC::SetViewportExt(int x, int y) {
    return setSize(*this, ::SetViewportExtEx, x, y);
}

void CDC::DPtoLP(LPPOINT points, int count) const {
    ::DPtoLP(m_hAttribDC, points, count);
}
// A RECT has the layout of two POINTs, left-top and then right-bottom, hence the count of 2. The
// corners are converted as they stand, so a mapping mode whose y axis points up can leave top
// greater than bottom.
void CDC::DPtoLP(LPRECT rect) const {
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2);
}
void CDC::LPtoDP(LPPOINT points, int count) const {
    ::LPtoDP(m_hAttribDC, points, count);
}
void CDC::LPtoDP(LPRECT rect) const {
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2);
}

int CDC::GetClipBox(LPRECT rect) const {
    return ::GetClipBox(m_hDC, rect);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    // ERROR is the answer when the wrapper holds no DC; otherwise the last call made decides.
    int type = ERROR;
    if (m_hDC != m_hAttribDC)
        type = ::IntersectClipRect(m_hDC, left, top, right, bottom);
    if (m_hAttribDC)
        type = ::IntersectClipRect(m_hAttribDC, left, top, right, bottom);
    return type;
}

int CDC::SelectClipRgn(CRgn* region) {
    // A null region becomes a null handle, which removes the clipping region instead of clipping
    // everything away.
    HRGN handle = region ? static_cast<HRGN>(region->m_hObject) : nullptr;
    int type = ERROR;
    if (m_hDC != m_hAttribDC)
        type = ::SelectClipRgn(m_hDC, handle);
    if (m_hAttribDC)
        type = ::SelectClipRgn(m_hAttribDC, handle);
    return type;
}

CPoint CDC::MoveTo(int x, int y) {
    POINT previous{0, 0};
    if (m_hDC != m_hAttribDC)
        ::MoveToEx(m_hDC, x, y, &previous);
    if (m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, &previous);
    return CPoint(previous);
}

BOOL CDC::LineTo(int x, int y) {
    // The line is drawn on the output DC only, so a separate attribute DC just has its current
    // position moved along. After MoveTo(0, 0) and LineTo(10, 0) both stand at (10, 0).
    if (m_hAttribDC && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    return ::RoundRect(m_hDC, left, top, right, bottom, ellipseWidth, ellipseHeight);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    return ::Ellipse(m_hDC, left, top, right, bottom);
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return ::Pie(m_hDC, left, top, right, bottom, x1, y1, x2, y2);
}

BOOL CDC::Polygon(const POINT* points, int count) {
    return ::Polygon(m_hDC, points, count);
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

// Draws an empty string with ETO_OPAQUE, which paints the whole rectangle in the background
// colour, so no brush has to be made or freed.
void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // Turns a size into far edges: x 10, y 20, cx 30, cy 40 gives the rectangle 10, 20, 40, 60.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CDC::DrawFocusRect(const RECT* rect) {
    ::DrawFocusRect(m_hDC, rect);
}
BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return ::DrawIcon(m_hDC, x, y, icon);
}
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop) {
    // A null src is passed on as a null handle, which suits raster operations that read no source,
    // such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, srcX, srcY, rop);
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const {
    // Measured on the attribute DC, where SelectObject also puts the font. The size stays 0 by 0
    // if the call fails.
    SIZE size{0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC, text, count, &size);
    return CSize(size);
}

BOOL CDC::GetTextMetrics(TEXTMETRICA* metrics) const {
    return ::GetTextMetricsA(m_hAttribDC, metrics);
}

int CDC::StartDoc(const DOCINFOA* info) {
    return ::StartDocA(m_hDC, info);
}

int CDC::StartDoc(LPCSTR documentName) {
    // The first field must hold the structure's size. The null output name sends the job to the
    // DC's own device instead of a file.
    DOCINFOA info{static_cast<int>(sizeof(DOCINFOA)), documentName, nullptr, nullptr, 0};
    return StartDoc(&info);
}

int CDC::StartPage() {
    return ::StartPage(m_hDC);
}
int CDC::EndPage() {
    return ::EndPage(m_hDC);
}
int CDC::EndDoc() {
    return ::EndDoc(m_hDC);
}
int CDC::AbortDoc() {
    return ::AbortDoc(m_hDC);
}
int CDC::SetAbortProc(ABORTPROC proc) {
    return ::SetAbortProc(m_hDC, proc);
}

BOOL CDC::PtVisible(int x, int y) const {
    return ::PtVisible(m_hDC, x, y);
}
BOOL CDC::RectVisible(const RECT* rect) const {
    return ::RectVisible(m_hDC, rect);
}
BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) {
    return ::TextOutA(m_hDC, x, y, text, count);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                     const INT* widths) {
    return ::ExtTextOutA(m_hDC, x, y, options, rect, text, count, widths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                         int tabOrigin) {
    const LONG extent = ::TabbedTextOutA(m_hDC, x, y, text, count, tabCount, tabStops, tabOrigin);
    // The extent comes packed, width in the low word and height in the high word: 0x00100050 is 80
    // wide and 16 high.
    return CSize(LOWORD(static_cast<DWORD>(extent)), HIWORD(static_cast<DWORD>(extent)));
}

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawTextA(m_hDC, text, count, rect, format);
}

BOOL CDC::GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                     int height) {
    return ::GrayStringA(m_hDC, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr, output, data, count,
                         x, y, width, height);
}

int CDC::Escape(int escape, int inCount, LPCSTR inData, LPVOID outData) {
    return ::Escape(m_hDC, escape, inCount, inData, outData);
}
