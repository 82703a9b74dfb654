#pragma once

#include <cstdint>

#include "glyphs/tree/Glyph.h"
#include "toolkit/graphics/Polygon.h"

namespace GlyphMgmt {

// A small figure of a form page: an arrow, a corner, a dot, a box or a
// shaded band. It stands at a logical position (x in half characters, y a
// display-list row) with a logical width in characters and, for bands, a
// logical height in rows (-1: the band of its row). The form layout gives
// it its pixels; it paints in its fill and pen colours.
class ShapeGlyph : public Glyph {
public:
    ShapeGlyph(const GraphicsMgmt::Point& logPos, const GraphicsMgmt::Size& logSize);
    ~ShapeGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // Forgets the figure's corners kept from an earlier paint, after the
    // glyph was moved. Only triangles keep corners.
    virtual void resetOutline();

    GraphicsMgmt::Point getLogPos() const { return m_logPos; }
    GraphicsMgmt::Size getLogSize() const { return m_logSize; }
    int getFillColorId() const { return m_fillColorId; }
    int getPenColorId() const { return m_penColorId; }
    void setFillColorId(int colorId) { m_fillColorId = colorId; }
    void setPenColorId(int colorId) { m_penColorId = colorId; }

protected:
    // Whether the bounds are to be painted; if so, sets the pen and fill
    // colours for the figure.
    bool beginPaint(GraphicsMgmt::Graphics& graphics);

private:
    GraphicsMgmt::Point m_logPos;
    GraphicsMgmt::Size m_logSize;
    int m_fillColorId;
    int m_penColorId;
};

// A filled triangle: 0 an arrow pointing right, 1 a corner with its right
// angle at the bottom left, 2 one with it at the top left, 3 an arrow
// pointing down, 4 one pointing left, 5 one pointing up. Its corners are
// worked out from the bounds at the first paint and kept until
// resetOutline.
class FormTriangleGlyph : public ShapeGlyph {
public:
    FormTriangleGlyph(std::uint32_t kind, const GraphicsMgmt::Point& logPos, int logWidth);
    ~FormTriangleGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
    void resetOutline() override;

    std::uint32_t getKind() const { return m_kind; }
    const GraphicsMgmt::Polygon& getOutline() const { return m_outline; }

private:
    void computeOutline();

    std::uint32_t m_kind;
    GraphicsMgmt::Polygon m_outline;
};

// A dot: the ellipse inside the bounds.
class FormCircleGlyph : public ShapeGlyph {
public:
    FormCircleGlyph(const GraphicsMgmt::Point& logPos, int logWidth);
    ~FormCircleGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
};

// A band, white or shaded, filled without an outline.
class FormRectangleGlyph : public ShapeGlyph {
public:
    FormRectangleGlyph(const GraphicsMgmt::Point& logPos, const GraphicsMgmt::Size& logSize);
    ~FormRectangleGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
};

// A small box, filled and outlined.
class FormSquareGlyph : public ShapeGlyph {
public:
    FormSquareGlyph(const GraphicsMgmt::Point& logPos, int logWidth);
    ~FormSquareGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
};

} // namespace GlyphMgmt
