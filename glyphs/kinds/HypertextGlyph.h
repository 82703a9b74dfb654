#pragma once

#include "glyphs/kinds/HyperLinkInfo.h"
#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// The glyphs of one link (its words, or a picture) as children. It draws
// nothing of its own, and a hit test never reports it: only the child under
// the point, so a point between two words of a link hits nothing there.
class HypertextGlyph : public Glyph {
public:
    explicit HypertextGlyph(const HyperLinkInfoPtr& linkInfo);
    ~HypertextGlyph() override;

    void accept(GlyphVisitor& visitor) override;
    // The first visible child under the point, or the glyph under the point
    // inside it.
    Glyph* getChildAt(const GraphicsMgmt::Point& point) override;

    HyperLinkInfoPtr getLinkInfo() const { return m_linkInfo; }

private:
    HyperLinkInfoPtr m_linkInfo;
};

} // namespace GlyphMgmt
