#include "glyphs/kinds/LineGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

namespace {

// Pen colours by attribute. Attributes beyond the table draw in its last
// colour.
constexpr int LineColors[] = {GraphicsMgmt::ColorId_FormBorders, GraphicsMgmt::ColorId_FormBorders,
                              GraphicsMgmt::ColorId_FormBorders, GraphicsMgmt::ColorId_FormBorders,
                              GraphicsMgmt::ColorId_FormBorders};

} // namespace

LineGlyph::~LineGlyph() = default;

void LineGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Rect bounds = getBounds();
    // A line is often a rectangle of height or width 0: one more pixel each
    // way makes it count as visible where it lies.
    GraphicsMgmt::Rect tested = bounds;
    tested.inflate(0, 0, 1, 1);
    if (!graphics.isRectVisible(tested))
        return;
    constexpr int Count = sizeof(LineColors) / sizeof(LineColors[0]);
    graphics.setPenColor(GraphicsMgmt::Color(LineColors[m_attribute < Count ? m_attribute : Count - 1]));
    graphics.drawLine(bounds.left, bounds.top, bounds.right, bounds.bottom);
}

void LineGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitLine(this);
}

} // namespace GlyphMgmt
