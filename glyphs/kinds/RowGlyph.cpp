/*
 * Treats a row's own children and the line glyphs it merely refers to as one line when painting,
 * visiting and finding the baseline. calcBaseline measures through accept, so both groups count,
 * and getBaseline relies on the offset stored there.
 */
#include "glyphs/kinds/RowGlyph.h"

#include "glyphs/layout/FormRowVisitors.h"
#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

RowGlyph::RowGlyph() = default;

RowGlyph::~RowGlyph() = default;

void RowGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    Glyph::paint(graphics);
    for (Glyph* glyph : m_lineGlyphs)
        glyph->paint(graphics);
}

void RowGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitRow(this, true);
    Glyph::accept(visitor);
    acceptLineGlyphs(visitor);
    visitor.visitRow(this, false);
}

int RowGlyph::getBaseline() const {
    return getBounds().top + m_baselineOffset;
}

// An ascent of 12 and a descent of 4 store 12 and return 16; with its top at 100 the row's
// baseline is then 112.
int RowGlyph::calcBaseline(GraphicsMgmt::Graphics& graphics, FontMetricsCache* fonts) {
    CalcBaselineGlyphVisitor visitor(&graphics, fonts);
    accept(visitor);
    setBaselineOffset(visitor.getAscent());
    return visitor.getAscent() + visitor.getDescent();
}

void RowGlyph::acceptLineGlyphs(GlyphVisitor& visitor) {
    for (Glyph* glyph : m_lineGlyphs)
        glyph->accept(visitor);
}

FormRowGlyph::~FormRowGlyph() = default;

// Repeats the walk of RowGlyph::accept instead of calling it, which would announce the row through
// visitRow too.
void FormRowGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormRow(this, true);
    Glyph::accept(visitor);
    acceptLineGlyphs(visitor);
    visitor.visitFormRow(this, false);
}

} // namespace GlyphMgmt
