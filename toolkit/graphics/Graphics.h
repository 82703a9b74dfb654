#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"
#include "toolkit/graphics/Rect.h"

namespace GraphicsMgmt {

class Color;
class ColorPalette;
class Font;
class FontImpPtr;
class Polygon;
class TextFormat;

// A drawing surface. Coordinates are logical units of the surface;
// rectangles given as two corners may come in either order. The platform
// back-end implements every operation; the defaults here are for surfaces
// that have no use for an operation (those that throw std::domain_error
// "unimplemented").
class GraphicsImp {
public:
    virtual ~GraphicsImp() = default;

    virtual bool isRectVisible(const Rect& rect) = 0;
    virtual bool isPointVisible(const Point& point) = 0;
    virtual Size getTextExtent(std::string text) = 0;
    virtual bool isPrinting() = 0;
    virtual void drawText(const Rect& rect, const char* text, int length, const TextFormat& format) = 0;
    virtual void drawString(int x, int y, const char* text, int length);
    virtual void drawLine(int x1, int y1, int x2, int y2, int width) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2);
    virtual void drawRect(int x1, int y1, int x2, int y2);
    virtual void fillRect(int x1, int y1, int x2, int y2);
    virtual void drawRoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
    virtual void drawPolygon(const Polygon& polygon) = 0;
    virtual void drawOval(int x1, int y1, int x2, int y2) = 0;
    virtual void drawPie(const Rect& rect, const Point& start, const Point& end) = 0;
    virtual void setFont(const FontImpPtr& font);
    virtual FontImpPtr& getFont() = 0;
    virtual void setPalette(ColorPalette palette);
    virtual void setTextColor(Color color);
    virtual Color getTextColor();
    virtual void setTransparent(bool transparent);
    virtual bool isTransparent();
    virtual void setBackgroundColor(Color color);
    virtual Color getBackgroundColor();
    virtual void setPenColor(Color color);
    virtual Color getPenColor();
    virtual void setFillColor(Color color);
    virtual Color getFillColor();
};

SMARTPOINTERS_DECLARE_PTR(GraphicsImpPtr, GraphicsImp);

// What components paint on: a handle sharing its drawing surface. Each
// operation forwards to the surface.
class Graphics {
public:
    explicit Graphics(const GraphicsImpPtr& imp) : m_imp(imp) {}
    Graphics(const Graphics&) = default;
    Graphics& operator=(const Graphics&) = default;
    virtual ~Graphics() = default;

    void drawString(int x, int y, const char* text, int length);
    void drawString(int x, int y, const std::string& text);
    void drawText(const Rect& rect, const std::string& text, const TextFormat& format);
    Size getTextExtent(const std::string& text);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawLine(int x1, int y1, int x2, int y2, int width);
    void drawRect(int x1, int y1, int x2, int y2);
    void drawRect(const Rect& rect);
    void fillRect(int x1, int y1, int x2, int y2);
    void drawPolygon(const Polygon& polygon);
    void drawOval(int x1, int y1, int x2, int y2);
    void drawPie(const Rect& rect, const Point& start, const Point& end);
    // A sunken three-dimensional frame in the pool's shadow and light
    // colours, over the rectangle drawn with the current pen and fill. The
    // pen colour stays the light colour.
    void drawBorder(const Rect& rect);
    void setFont(const Font& font);
    void setPalette(const ColorPalette& palette);
    void setTextColor(const Color& color);
    Color getTextColor();
    void setBackgroundColor(const Color& color);
    void setPenColor(const Color& color);
    Color getPenColor();
    void setFillColor(const Color& color);
    Color getFillColor();
    bool isRectVisible(const Rect& rect);

    // For back-ends (fonts, bitmaps and icons reach the device through it)
    // and for the operations that have no forwarder here.
    const GraphicsImpPtr& getImpPtr() const { return m_imp; }

private:
    GraphicsImpPtr m_imp;
};

} // namespace GraphicsMgmt
