/*
 * Restyles the text glyphs met in a walk by setting the underline and highlight flags that
 * TextGlyph reads when it paints; nothing here repaints, measures or moves a glyph.
 */
#include "glyphs/layout/AppearanceGlyphVisitors.h"

#include "glyphs/kinds/TextGlyph.h"

namespace GlyphMgmt {

void TextUnderlineGlyphVisitor::visitText(TextGlyph* glyph) {
    glyph->setUnderline(m_underline);
}

void SetHyperlinkAppearanceGlyphVisitor::visitHypertext(HypertextGlyph*, bool begin) {
    m_insideLink = begin;
}

void SetHyperlinkAppearanceGlyphVisitor::visitText(TextGlyph* glyph) {
    if (!m_insideLink)
        return;
    glyph->setHighlight(true);
    glyph->setUnderline(true);
}

void SetHoverModeGlyphVisitor::visitText(TextGlyph* glyph) {
    glyph->setHighlight(m_hover);
}

} // namespace GlyphMgmt
