/*
 * Hands each marker glyph to its own visitor method; indents and anchors add no drawing here,
 * while a page break shows as a line in the form field colour.
 */
#include "glyphs/kinds/MarkerGlyphs.h"

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

IndentGlyph::~IndentGlyph() = default;

void IndentGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitIndent(this);
}

AnchorGlyph::~AnchorGlyph() = default;

void AnchorGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitAnchor(this);
}

PageBreakGlyph::~PageBreakGlyph() = default;

void PageBreakGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Rect bounds = getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    graphics.setPenColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormField));
    // Both ends use the top edge, so the line stays level whatever the height of the bounds.
    graphics.drawLine(bounds.left, bounds.top, bounds.right, bounds.top);
}

void PageBreakGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitPageBreak(this);
}

} // namespace GlyphMgmt
