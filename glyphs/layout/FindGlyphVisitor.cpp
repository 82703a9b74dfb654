/*
 * Searches a walked glyph tree for a form field, an anchor or a page break. Each finder tests the
 * glyphs of its kind and hands a match to update(), which keeps the first one past the start.
 */
#include "glyphs/layout/FindGlyphVisitor.h"

#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/MarkerGlyphs.h"

namespace GlyphMgmt {

void FindGlyphVisitor::enterChild(Glyph* glyph) {
    if (glyph == m_start)
        m_passedStart = true;
}

void FindGlyphVisitor::update(Glyph* glyph) {
    // Entering the start glyph has already set the flag, so it must be excluded by name here.
    if (m_passedStart && glyph != m_start && m_found == nullptr)
        m_found = glyph;
}

void FindFormFieldGlyphVisitor::visitFormField(FormFieldGlyph* glyph) {
    if (glyph->getFormFieldHandle() == m_formField)
        update(glyph);
}

void FindAnchorGlyphVisitor::visitAnchor(AnchorGlyph* glyph) {
    if (glyph->getAnchorId() == m_anchorId)
        update(glyph);
}

void FindPageBreakGlyphVisitor::visitForm(FormGlyph* glyph, bool begin) {
    if (begin)
        m_worksheetsShown = glyph->areMiniWorksheetsShown();
}

void FindPageBreakGlyphVisitor::visitPageBreak(PageBreakGlyph* glyph) {
    if (glyph->getBreakKind() == m_worksheetsShown)
        update(glyph);
}

} // namespace GlyphMgmt
