#pragma once

#include "glyphs/layout/MeasureScreenGlyphVisitor.h"

namespace GlyphMgmt {

// Lays out the review wizard's form pages as a screen page, except that a
// list box stands beside what follows it: it keeps its height but pushes
// nothing down, and takes a fixed width at the left edge of its cell.
class MeasureReviewWizardGlyphVisitor : public MeasureScreenGlyphVisitor {
public:
    MeasureReviewWizardGlyphVisitor(GraphicsMgmt::Graphics* graphics, int left, int right);

    void setListBoxWidth(int width) { m_listBoxWidth = width; }
    int getListBoxWidth() const { return m_listBoxWidth; }

    void visitListBox(ListBoxGlyph* glyph) override;

private:
    int m_listBoxWidth = 0;
};

} // namespace GlyphMgmt
