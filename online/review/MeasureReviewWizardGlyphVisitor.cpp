#include "online/review/MeasureReviewWizardGlyphVisitor.h"

#include "glyphs/kinds/ListBoxGlyph.h"
#include "toolkit/graphics/Rect.h"

namespace GlyphMgmt {

MeasureReviewWizardGlyphVisitor::MeasureReviewWizardGlyphVisitor(GraphicsMgmt::Graphics* graphics, int left,
                                                                 int right)
    : MeasureScreenGlyphVisitor(graphics, left, right) {}

void MeasureReviewWizardGlyphVisitor::visitListBox(ListBoxGlyph* glyph) {
    const int top = cursor().height;
    MeasureScreenGlyphVisitor::visitListBox(glyph);
    cursor().height = top;
    const GraphicsMgmt::Rect own = glyph->getBounds();
    const Glyph* parent = glyph->getParentGlyph();
    const int left = parent != nullptr ? parent->getBounds().left : own.left;
    glyph->setBounds(left, own.top, m_listBoxWidth, own.getHeight());
}

} // namespace GlyphMgmt
