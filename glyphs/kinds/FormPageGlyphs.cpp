#include "glyphs/kinds/FormPageGlyphs.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

PreformattedGlyph::PreformattedGlyph() = default;

PreformattedGlyph::~PreformattedGlyph() = default;

void PreformattedGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitPreformatted(this, true);
    Glyph::accept(visitor);
    visitor.visitPreformatted(this, false);
}

FormGlyph::~FormGlyph() = default;

void FormGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitForm(this, true);
    Glyph::accept(visitor);
    visitor.visitForm(this, false);
}

FormWorksheetGlyph::FormWorksheetGlyph() = default;

FormWorksheetGlyph::~FormWorksheetGlyph() = default;

void FormWorksheetGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormWorksheet(this, true);
    Glyph::accept(visitor);
    visitor.visitFormWorksheet(this, false);
}

} // namespace GlyphMgmt
