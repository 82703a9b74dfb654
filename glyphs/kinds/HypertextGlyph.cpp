/*
 * Groups the glyphs of a link under one node that visitors enter and leave around its children.
 */
#include "glyphs/kinds/HypertextGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

HypertextGlyph::HypertextGlyph(const HyperLinkInfoPtr& linkInfo) : m_linkInfo(linkInfo) {
    setHitTestChildrenOnly(true);
}

HypertextGlyph::~HypertextGlyph() = default;

void HypertextGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitHypertext(this, true);
    Glyph::accept(visitor);
    visitor.visitHypertext(this, false);
}

// Children are tried in order, so where two overlap the earlier one wins, even if it finds nothing
// deeper and is answered itself.
Glyph* HypertextGlyph::getChildAt(const GraphicsMgmt::Point& point) {
    for (int i = 0; i < getComponentCount(); ++i) {
        Glyph* child = getChildGlyph(i);
        if (!child->isVisible() || !child->containsPoint(point))
            continue;
        Glyph* hit = child->getGlyphAt(point);
        return hit != nullptr ? hit : child;
    }
    return nullptr;
}

} // namespace GlyphMgmt
