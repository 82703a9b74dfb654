#pragma once

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

// Puts the pictures of a help page (its bullets) at the page's left edge,
// keeping their tops; what they hold stays where it is. Image lists and
// buttons are pictures too.
class CorrectHelpBulletPositionGlyphVisitor : public GlyphVisitor {
public:
    void visitImage(ImageGlyph* glyph) override;
};

} // namespace GlyphMgmt
