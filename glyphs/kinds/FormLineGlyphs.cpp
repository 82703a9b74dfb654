#include "glyphs/kinds/FormLineGlyphs.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

FormRowLineGlyph::~FormRowLineGlyph() = default;

void FormRowLineGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormRowLine(this);
}

FormVertLineGlyph::~FormVertLineGlyph() = default;

void FormVertLineGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormVertLine(this);
}

FormVertHideShowLineGlyph::~FormVertHideShowLineGlyph() = default;

void FormVertHideShowLineGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormVertHideShowLine(this);
}

} // namespace GlyphMgmt
