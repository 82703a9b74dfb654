#include "glyphs/kinds/TextDotsGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

TextDotsGlyph::TextDotsGlyph(TextGlyph* owner)
    : TextGlyph(0, std::string(), owner->getFontId(), owner->getLogPos(), owner->getLogWidth()),
      m_owner(owner) {}

TextDotsGlyph::~TextDotsGlyph() = default;

void TextDotsGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitTextDots(this);
}

} // namespace GlyphMgmt
