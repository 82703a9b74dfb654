/*
 * Paints the small figures of a form page from their pixel bounds. A figure's paint first asks
 * beginPaint, which tests visibility and sets the colours, and then draws. Circles, rectangles and
 * squares read their bounds at each paint, while a triangle keeps its computed corners, so whoever
 * moves one has to call resetOutline.
 */
#include "glyphs/kinds/ShapeGlyphs.h"

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

using GraphicsMgmt::Graphics;
using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

ShapeGlyph::ShapeGlyph(const Point& logPos, const Size& logSize)
    : m_logPos(logPos), m_logSize(logSize), m_fillColorId(GraphicsMgmt::ColorId_White),
      m_penColorId(GraphicsMgmt::ColorId_Black) {}

ShapeGlyph::~ShapeGlyph() = default;

void ShapeGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitShape(this);
}

void ShapeGlyph::resetOutline() {}

// The colours are set only after the visibility test, so a false answer leaves the graphics state
// as it was and the caller must draw nothing.
bool ShapeGlyph::beginPaint(Graphics& graphics) {
    if (!graphics.isRectVisible(getBounds()))
        return false;
    graphics.setPenColor(GraphicsMgmt::Color(m_penColorId));
    graphics.setFillColor(GraphicsMgmt::Color(m_fillColorId));
    return true;
}

// The height of -1 stands for the band of the glyph's row; only a width is given.
FormTriangleGlyph::FormTriangleGlyph(std::uint32_t kind, const Point& logPos, int logWidth)
    : ShapeGlyph(logPos, Size(logWidth, -1)), m_kind(kind) {}

FormTriangleGlyph::~FormTriangleGlyph() = default;

void FormTriangleGlyph::paint(Graphics& graphics) {
    if (!beginPaint(graphics))
        return;
    // No points means not computed yet. An unknown kind stays empty and so comes through here at
    // each paint.
    if (m_outline.getPointCount() == 0)
        computeOutline();
    graphics.drawPolygon(m_outline);
}

void FormTriangleGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormTriangle(this);
}

// Emptying the polygon makes the next paint compute it from the current bounds. Without this a
// moved triangle would be drawn at its old corners, since paint does not compare them with the
// bounds.
void FormTriangleGlyph::resetOutline() {
    m_outline = GraphicsMgmt::Polygon();
}

// Adds points to m_outline without clearing it, so it must start empty. The examples below use a
// box with left 100, top 50, right 110 and bottom 62, so w is 10 and h is 12.
void FormTriangleGlyph::computeOutline() {
    const Rect b = getBounds();
    const int w = b.getWidth();
    const int h = b.getHeight();
    // The arrows pointing down and up are twice as wide as their box and
    // centred on its left edge.
    const int x = b.left - w / 2;
    switch (m_kind) {
    case 0:
        m_outline.addPoint(b.left, b.top + 1);
        m_outline.addPoint(b.right - 1, b.top + h / 2);
        m_outline.addPoint(b.left, b.bottom - 1);
        // Moves the finished arrow down one pixel: the example's corners become (100, 52), (109,
        // 57) and (100, 62).
        m_outline.translate(Size(0, 1));
        break;
    case 1:
        m_outline.addPoint(b.left, b.top - 1);
        m_outline.addPoint(b.left, b.bottom);
        m_outline.addPoint(b.right - 1, b.bottom);
        break;
    case 2:
        m_outline.addPoint(b.left, b.top);
        m_outline.addPoint(b.left, b.bottom + 1);
        m_outline.addPoint(b.right - 1, b.top);
        break;
    // Here x is 95, giving (95, 50), (113, 50) and the tip (104, 59). Multiplying by 3 before
    // dividing by 4 loses less to rounding: a height of 10 gives 7, not 6.
    case 3:
        m_outline.addPoint(x, b.top);
        m_outline.addPoint(x + 2 * w - 2, b.top);
        m_outline.addPoint(x + w - 1, b.top + 3 * h / 4);
        break;
    // The mirror image of kind 0, with the tip on the left edge and the same shift down.
    case 4:
        m_outline.addPoint(b.right - 1, b.top + 1);
        m_outline.addPoint(b.left, b.top + h / 2);
        m_outline.addPoint(b.right - 1, b.bottom - 1);
        m_outline.translate(Size(0, 1));
        break;
    // Kind 3 upside down: the base lies on the bottom edge and the example's tip is at (104, 53).
    case 5:
        m_outline.addPoint(x, b.bottom);
        m_outline.addPoint(x + 2 * w - 2, b.bottom);
        m_outline.addPoint(x + w - 1, b.bottom - 3 * h / 4);
        break;
    default:
        // An unknown kind has no corners: an empty figure.
        break;
    }
}

FormCircleGlyph::FormCircleGlyph(const Point& logPos, int logWidth)
    : ShapeGlyph(logPos, Size(logWidth, -1)) {}

FormCircleGlyph::~FormCircleGlyph() = default;

void FormCircleGlyph::paint(Graphics& graphics) {
    if (!beginPaint(graphics))
        return;
    const Rect b = getBounds();
    graphics.drawOval(b.left, b.top, b.right, b.bottom);
}

void FormCircleGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormCircle(this);
}

FormRectangleGlyph::FormRectangleGlyph(const Point& logPos, const Size& logSize)
    : ShapeGlyph(logPos, logSize) {}

FormRectangleGlyph::~FormRectangleGlyph() = default;

void FormRectangleGlyph::paint(Graphics& graphics) {
    if (!beginPaint(graphics))
        return;
    const Rect b = getBounds();
    graphics.fillRect(b.left, b.top, b.right, b.bottom);
}

void FormRectangleGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormRectangle(this);
}

FormSquareGlyph::FormSquareGlyph(const Point& logPos, int logWidth)
    : ShapeGlyph(logPos, Size(logWidth, -1)) {}

FormSquareGlyph::~FormSquareGlyph() = default;

void FormSquareGlyph::paint(Graphics& graphics) {
    if (beginPaint(graphics))
        graphics.drawRect(getBounds());
}

void FormSquareGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormSquare(this);
}

} // namespace GlyphMgmt
