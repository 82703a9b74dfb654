#include "glyphs/kinds/RowGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

RowGlyph::RowGlyph() = default;

RowGlyph::~RowGlyph() = default;

void RowGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitRow(this, true);
    Glyph::accept(visitor);
    visitor.visitRow(this, false);
}

int RowGlyph::getBaseline() const {
    return getBounds().top + m_baselineOffset;
}

FormRowGlyph::~FormRowGlyph() = default;

void FormRowGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormRow(this, true);
    Glyph::accept(visitor);
    visitor.visitFormRow(this, false);
}

} // namespace GlyphMgmt
