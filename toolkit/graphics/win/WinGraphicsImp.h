#pragma once

#include <memory>

#include "platform/mfc/CGdiObject.h"
#include "toolkit/graphics/FontImp.h"
#include "toolkit/graphics/Graphics.h"

class CDC;
class CPrintInfo;
class CWnd;

namespace GraphicsMgmtImp {

// Drawing on an MFC device context: the screen (a paint, client or window
// context, a memory context) or a printer. Pens and brushes are built from
// the current line and fill colours on the first drawing call after a
// change, so repeated drawing in one colour makes no new GDI objects. While
// printing, every call but drawPie is shifted by the top-left corner of the
// printable area.
//
// One object serves one paint, owner-draw, timer or print event: it is made,
// attached once with setDC or setPrintTarget, wrapped in a GraphicsImpPtr
// and a Graphics, and let go when the event is done.
class WinGraphicsImp : public GraphicsMgmt::GraphicsImp {
public:
    WinGraphicsImp() = default;
    WinGraphicsImp(const WinGraphicsImp&) = delete;
    WinGraphicsImp& operator=(const WinGraphicsImp&) = delete;
    // Selects the stock pen and brush in place of those it built, gives back
    // the palette setPalette replaced and a window's device context. The
    // selected font is left selected.
    ~WinGraphicsImp() override;

    // A device context the caller owns and keeps alive.
    void setDC(CDC* dc);
    // The window's device context, taken now and given back when this goes
    // (a viewport's graphics outside painting).
    void attachWindow(CWnd* window);
    // A printer device context the caller owns; the print information gives
    // the printable area.
    void setPrintTarget(CDC* dc, CPrintInfo* printInfo);

    bool isRectVisible(const GraphicsMgmt::Rect& rect) override;
    bool isPointVisible(const GraphicsMgmt::Point& point) override;
    GraphicsMgmt::Size getTextExtent(std::string text) override;
    bool isPrinting() override;
    void drawText(const GraphicsMgmt::Rect& rect, const char* text, int length,
                  const GraphicsMgmt::TextFormat& format) override;
    void drawString(int x, int y, const char* text, int length) override;
    void drawLine(int x1, int y1, int x2, int y2, int width) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRect(int x1, int y1, int x2, int y2) override;
    // Leaves the device context's background colour set to the fill colour.
    void fillRect(int x1, int y1, int x2, int y2) override;
    void drawRoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) override;
    void drawPolygon(const GraphicsMgmt::Polygon& polygon) override;
    void drawOval(int x1, int y1, int x2, int y2) override;
    // Neither normalised nor shifted for printing.
    void drawPie(const GraphicsMgmt::Rect& rect, const GraphicsMgmt::Point& start,
                 const GraphicsMgmt::Point& end) override;
    void setFont(const GraphicsMgmt::FontImpPtr& font) override;
    GraphicsMgmt::FontImpPtr& getFont() override { return m_font; }
    void setPalette(GraphicsMgmt::ColorPalette palette) override;
    void setTextColor(GraphicsMgmt::Color color) override;
    GraphicsMgmt::Color getTextColor() override;
    void setTransparent(bool transparent) override { m_transparent = transparent; }
    bool isTransparent() override { return m_transparent; }
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    GraphicsMgmt::Color getBackgroundColor() override;
    void setPenColor(GraphicsMgmt::Color color) override;
    // Black until a pen colour is set.
    GraphicsMgmt::Color getPenColor() override;
    void setFillColor(GraphicsMgmt::Color color) override;
    // Black until a fill colour is set.
    GraphicsMgmt::Color getFillColor() override;

    // The device context drawn on, for fonts, bitmaps, icons and controls.
    CDC* getDC() const { return m_dc; }

    // The pen and brush descriptions, made on first need (solid, black, one
    // unit wide), and their selection (built when missing).
    LOGPEN& getPen();
    void selectPen();
    void setPenWidth(int width);
    LOGBRUSH& getBrush();
    void selectBrush();

private:
    // What the print offset moves a rectangle to, corners put in order.
    RECT placed(int x1, int y1, int x2, int y2) const;
    POINT offset() const;
    // Selects the stock object in place of a built pen or brush and deletes it.
    void dropPen();
    void dropBrush();
    // The printable area in the device context's window coordinates.
    RECT printableArea() const;

    CDC* m_dc = nullptr;
    CWnd* m_window = nullptr;
    HPALETTE m_previousPalette = nullptr;
    bool m_paletteSelected = false;
    bool m_transparent = true;
    std::unique_ptr<LOGPEN> m_penDescription;
    CPen m_pen;
    std::unique_ptr<LOGBRUSH> m_brushDescription;
    CBrush m_brush;
    GraphicsMgmt::FontImpPtr m_font;
    int m_selectedFontId = -1;
    CPrintInfo* m_printInfo = nullptr;
};

} // namespace GraphicsMgmtImp
