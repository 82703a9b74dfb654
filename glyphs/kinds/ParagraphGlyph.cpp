/*
 * Presents paragraphs and lists to a visitor as a pair of calls, true before the children and
 * false after them, so nested content arrives between the two.
 */
#include "glyphs/kinds/ParagraphGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

ParagraphGlyph::~ParagraphGlyph() = default;

void ParagraphGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitParagraph(this, true);
    Glyph::accept(visitor);
    visitor.visitParagraph(this, false);
}

ListGlyph::~ListGlyph() = default;

void ListGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitList(this, true);
    Glyph::accept(visitor);
    visitor.visitList(this, false);
}

} // namespace GlyphMgmt
