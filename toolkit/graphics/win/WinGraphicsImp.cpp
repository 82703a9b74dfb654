/*
 * Draws text, lines and shapes on a device context that is lent by the caller, taken from a window
 * or supplied for printing. Pen and brush are lazy: setters change a description and drop the GDI
 * object, and the next shape makes and selects a new one. While print information is set, its
 * drawing rectangle supplies an offset for text and most shapes, and visibility is tested against
 * that rectangle when the context is printing. A device context must be in place before any
 * drawing, font or colour selection.
 */
#include "toolkit/graphics/win/WinGraphicsImp.h"

#include <algorithm>
#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CPrintInfo.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/gdi/Gdi.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPalette.h"
#include "toolkit/graphics/Polygon.h"
#include "toolkit/graphics/TextFormat.h"
#include "toolkit/graphics/win/WinColorImp.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/graphics/win/WinFontImp.h"

namespace GraphicsMgmtImp {

namespace {

// Only the three low bytes are read, so the palette-relative marker in the top byte is dropped:
// 0x020080FF becomes 255, 128, 0.
GraphicsMgmt::Color toColor(COLORREF value) {
    return GraphicsMgmt::Color(GetRValue(value), GetGValue(value), GetBValue(value));
}

// Right and bottom edges are exclusive: spans 0 to 10 and 10 to 20 only touch and do not
// intersect. An empty rectangle intersects nothing.
bool intersects(const RECT& a, const RECT& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Sets the background mode for one text call and puts it back afterwards.
class TextBackground {
public:
    TextBackground(CDC& dc, bool transparent)
        : m_dc(dc), m_previous(dc.SetBkMode(transparent ? TRANSPARENT : OPAQUE)) {}
    ~TextBackground() { m_dc.SetBkMode(m_previous); }
    TextBackground(const TextBackground&) = delete;
    TextBackground& operator=(const TextBackground&) = delete;

private:
    CDC& m_dc;
    int m_previous;
};

} // namespace

// Pen, brush and palette are taken out of the device context first, because that still needs a
// live context; only then is a window's context released. A context passed to setDC or
// setPrintTarget is not released here.
WinGraphicsImp::~WinGraphicsImp() {
    m_penDescription.reset();
    dropPen();
    m_brushDescription.reset();
    dropBrush();
    if (m_paletteSelected && m_dc != nullptr)
        SelectPalette(m_dc->m_hDC, m_previousPalette, FALSE);
    if (m_window != nullptr && m_dc != nullptr)
        m_window->ReleaseDC(m_dc);
}

void WinGraphicsImp::setDC(CDC* dc) {
    m_dc = dc;
}

// Remembering the window is what makes the destructor release the context obtained here.
void WinGraphicsImp::attachWindow(CWnd* window) {
    m_window = window;
    m_dc = window->GetDC();
}

void WinGraphicsImp::setPrintTarget(CDC* dc, CPrintInfo* printInfo) {
    m_dc = dc;
    m_printInfo = printInfo;
}

// Zero without print information, so screen coordinates pass through unchanged.
POINT WinGraphicsImp::offset() const {
    if (m_printInfo == nullptr)
        return POINT{0, 0};
    return POINT{m_printInfo->m_rectDraw.left, m_printInfo->m_rectDraw.top};
}

// Puts the corners in order, then adds the offset. Corners (30, 40) and (10, 20) with offset (5,
// 5) give left 15, top 25, right 35, bottom 45.
RECT WinGraphicsImp::placed(int x1, int y1, int x2, int y2) const {
    const POINT by = offset();
    return RECT{std::min(x1, x2) + by.x, std::min(y1, y2) + by.y, std::max(x1, x2) + by.x,
                std::max(y1, y2) + by.y};
}

// Needs print information, which both callers check for.
RECT WinGraphicsImp::printableArea() const {
    CRect area = m_printInfo->m_rectDraw;
    POINT origin{0, 0};
    GetWindowOrgEx(m_dc->m_hAttribDC, &origin);
    // Moves the rectangle into the logical coordinates of the current window origin: with origin y
    // at 800, a span of 0 to 800 becomes 800 to 1600.
    area.OffsetRect(origin.x, origin.y);
    return area;
}

bool WinGraphicsImp::isRectVisible(const GraphicsMgmt::Rect& rect) {
    const RECT asked{rect.left, rect.top, rect.right, rect.bottom};
    if (isPrinting() && m_printInfo != nullptr)
        return intersects(printableArea(), asked);
    return m_dc->RectVisible(&asked);
}

bool WinGraphicsImp::isPointVisible(const GraphicsMgmt::Point& point) {
    // The point is widened to one unit each way, since an empty rectangle would never intersect.
    if (isPrinting() && m_printInfo != nullptr)
        return intersects(printableArea(), RECT{point.x, point.y, point.x + 1, point.y + 1});
    return m_dc->PtVisible(point.x, point.y);
}

// Measures with the font selected in the attribute device context, as a single line: line breaks
// do not start a new row.
GraphicsMgmt::Size WinGraphicsImp::getTextExtent(std::string text) {
    SIZE extent{0, 0};
    GetTextExtentPoint32A(m_dc->m_hAttribDC, text.c_str(), static_cast<int>(text.size()), &extent);
    return GraphicsMgmt::Size(extent.cx, extent.cy);
}

bool WinGraphicsImp::isPrinting() {
    return m_dc->IsPrinting() != FALSE;
}

void WinGraphicsImp::drawText(const GraphicsMgmt::Rect& rect, const char* text, int length,
                              const GraphicsMgmt::TextFormat& format) {
    // Lives until the method returns, so the background mode is restored after the text is drawn.
    TextBackground background(*m_dc, m_transparent);
    const POINT by = offset();
    RECT target{rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
    UINT flags = 0;
    if (format.isSingleLine())
        flags |= DT_SINGLELINE;
    if (format.isWordBreak())
        flags |= DT_WORDBREAK;
    // Horizontally 0 is centred and 2 is right; other values leave the flags at GDI's default,
    // left.
    if (format.getHorizontalAlignment() == 0)
        flags |= DT_CENTER;
    else if (format.getHorizontalAlignment() == 2)
        flags |= DT_RIGHT;
    // Here 1 is centred and 2 is bottom, otherwise top. GDI honours both flags only together with
    // DT_SINGLELINE.
    if (format.getVerticalAlignment() == 1)
        flags |= DT_VCENTER;
    else if (format.getVerticalAlignment() == 2)
        flags |= DT_BOTTOM;
    // On a printer an ampersand marks the next character as a mnemonic and a
    // doubled one prints one ampersand; on the screen, and wherever the text
    // is literal, the text is drawn as it stands.
    if (m_printInfo == nullptr || format.isLiteral())
        flags |= DT_NOPREFIX;
    m_dc->DrawText(text, length, &target, flags);
}

void WinGraphicsImp::drawString(int x, int y, const char* text, int length) {
    TextBackground background(*m_dc, m_transparent);
    const POINT by = offset();
    m_dc->TextOut(x + by.x, y + by.y, text, length);
}

void WinGraphicsImp::drawLine(int x1, int y1, int x2, int y2, int width) {
    // getPen makes a default description if there is none, so a width to return to always exists.
    const LONG previousWidth = getPen().lopnWidth.x;
    setPenWidth(width);
    selectPen();
    drawLine(x1, y1, x2, y2);
    setPenWidth(previousWidth);
    // The pen of the earlier width is made again at once, so the context does not stay on the
    // stock pen that dropping the wide one selected.
    selectPen();
}

void WinGraphicsImp::drawLine(int x1, int y1, int x2, int y2) {
    selectPen();
    const POINT by = offset();
    m_dc->MoveTo(x1 + by.x, y1 + by.y);
    m_dc->LineTo(x2 + by.x, y2 + by.y);
}

// Outlines with the pen and fills with the brush. If no pen or brush has been described, whatever
// the context has selected is used.
void WinGraphicsImp::drawRect(int x1, int y1, int x2, int y2) {
    selectPen();
    selectBrush();
    const RECT r = placed(x1, y1, x2, y2);
    m_dc->Rectangle(r.left, r.top, r.right, r.bottom);
}

void WinGraphicsImp::fillRect(int x1, int y1, int x2, int y2) {
    selectPen();
    selectBrush();
    const RECT r = placed(x1, y1, x2, y2);
    // The colour is passed directly, with no outline drawn; without a brush description the fill
    // is black.
    const COLORREF fill = m_brushDescription ? m_brushDescription->lbColor : 0;
    m_dc->FillSolidRect(r.left, r.top, r.right - r.left, r.bottom - r.top, fill);
}

void WinGraphicsImp::drawRoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    selectPen();
    selectBrush();
    const RECT r = placed(x1, y1, x2, y2);
    m_dc->RoundRect(r.left, r.top, r.right, r.bottom, ellipseWidth, ellipseHeight);
}

void WinGraphicsImp::drawPolygon(const GraphicsMgmt::Polygon& polygon) {
    selectPen();
    selectBrush();
    const POINT by = offset();
    // GDI needs the corners in one contiguous array, and itself joins the last to the first.
    std::vector<POINT> points(static_cast<size_t>(polygon.getPointCount()));
    for (int i = 0; i < polygon.getPointCount(); ++i) {
        const GraphicsMgmt::Point corner = polygon.getPoint(i);
        points[static_cast<size_t>(i)] = POINT{corner.x + by.x, corner.y + by.y};
    }
    m_dc->Polygon(points.data(), polygon.getPointCount());
}

void WinGraphicsImp::drawOval(int x1, int y1, int x2, int y2) {
    selectPen();
    selectBrush();
    const RECT r = placed(x1, y1, x2, y2);
    m_dc->Ellipse(r.left, r.top, r.right, r.bottom);
}

void WinGraphicsImp::drawPie(const GraphicsMgmt::Rect& rect, const GraphicsMgmt::Point& start,
                             const GraphicsMgmt::Point& end) {
    selectPen();
    selectBrush();
    m_dc->Pie(rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y);
}

void WinGraphicsImp::setFont(const GraphicsMgmt::FontImpPtr& font) {
    m_font = font;
    // A null font leaves the context's selected font and the remembered id alone.
    if (font.isNull())
        return;
    const int fontId = font->getFontId();
    // An id of -1 marks a font without a number, which cannot be recognised again and is therefore
    // selected each time.
    if (fontId != -1 && fontId == m_selectedFontId)
        return;
    if (auto* winFont = dynamic_cast<WinFontImp*>(font.get()))
        SelectObject(m_dc->m_hDC, winFont->getCFont().GetSafeHandle());
    m_selectedFontId = fontId;
}

void WinGraphicsImp::setPalette(GraphicsMgmt::ColorPalette palette) {
    auto* imp = dynamic_cast<WinColorPaletteImp*>(palette.getImpPtr().get());
    // A palette without a GDI handle changes nothing, and the destructor then has none to restore.
    if (imp == nullptr || !imp->hasPalette())
        return;
    m_previousPalette = SelectPalette(m_dc->m_hDC, static_cast<HPALETTE>(imp->getPalette()), FALSE);
    m_paletteSelected = true;
    // Selecting alone does not map the entries to the display; realizing does, and
    // palette-relative colours depend on it.
    m_dc->RealizePalette();
}

void WinGraphicsImp::setTextColor(GraphicsMgmt::Color color) {
    m_dc->SetTextColor(toColorRef(color));
}

GraphicsMgmt::Color WinGraphicsImp::getTextColor() {
    return toColor(GetTextColor(m_dc->m_hAttribDC));
}

void WinGraphicsImp::setBackgroundColor(GraphicsMgmt::Color color) {
    m_dc->SetBkColor(toColorRef(color));
}

GraphicsMgmt::Color WinGraphicsImp::getBackgroundColor() {
    return toColor(GetBkColor(m_dc->m_hAttribDC));
}

void WinGraphicsImp::setPenColor(GraphicsMgmt::Color color) {
    getPen().lopnColor = toColorRef(color);
    // Dropping the pen is what makes the new colour take effect, as selectPen keeps an existing
    // one.
    dropPen();
}

GraphicsMgmt::Color WinGraphicsImp::getPenColor() {
    // Reports black when nothing is described, without creating a description.
    return toColor(m_penDescription ? m_penDescription->lopnColor : 0);
}

void WinGraphicsImp::setFillColor(GraphicsMgmt::Color color) {
    getBrush().lbColor = toColorRef(color);
    dropBrush();
}

GraphicsMgmt::Color WinGraphicsImp::getFillColor() {
    return toColor(m_brushDescription ? m_brushDescription->lbColor : 0);
}

// The reference lasts only until setPenWidth, which replaces the description object.
LOGPEN& WinGraphicsImp::getPen() {
    if (!m_penDescription)
        m_penDescription = std::make_unique<LOGPEN>(LOGPEN{PS_SOLID, POINT{1, 1}, 0});
    return *m_penDescription;
}

void WinGraphicsImp::selectPen() {
    // An existing handle means the pen already matches the description and is selected. Code that
    // changes the description must therefore call dropPen.
    if (!m_penDescription || m_pen.GetSafeHandle() != nullptr)
        return;
    m_pen.CreatePenIndirect(m_penDescription.get());
    m_dc->SelectObject(&m_pen);
}

void WinGraphicsImp::setPenWidth(int width) {
    // Pen widths are 16-bit values.
    const LONG narrowed = static_cast<WORD>(width);
    // Copied before the description holding it is replaced.
    const COLORREF color = getPen().lopnColor;
    m_penDescription = std::make_unique<LOGPEN>(LOGPEN{PS_SOLID, POINT{narrowed, narrowed}, color});
    dropPen();
}

// Starts as solid black; as with the pen, a change shows only after the old object is dropped.
LOGBRUSH& WinGraphicsImp::getBrush() {
    if (!m_brushDescription)
        m_brushDescription = std::make_unique<LOGBRUSH>(LOGBRUSH{BS_SOLID, 0, 0});
    return *m_brushDescription;
}

void WinGraphicsImp::selectBrush() {
    if (!m_brushDescription || m_brush.GetSafeHandle() != nullptr)
        return;
    m_brush.CreateBrushIndirect(m_brushDescription.get());
    m_dc->SelectObject(&m_brush);
}

void WinGraphicsImp::dropPen() {
    if (m_pen.GetSafeHandle() == nullptr)
        return;
    // The stock pen displaces ours first, because a GDI object must not be deleted while selected
    // in a device context.
    if (m_dc != nullptr)
        m_dc->SelectStockObject(BLACK_PEN);
    m_pen.DeleteObject();
}

void WinGraphicsImp::dropBrush() {
    if (m_brush.GetSafeHandle() == nullptr)
        return;
    // Same order as for the pen: deselect, then delete.
    if (m_dc != nullptr)
        m_dc->SelectStockObject(WHITE_BRUSH);
    m_brush.DeleteObject();
}

} // namespace GraphicsMgmtImp
