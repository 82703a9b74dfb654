/*
 * Moves pictures to x 0 through one override, which image lists and buttons also reach by the base
 * visitor's forwarding.
 */
#include "glyphs/tree/CorrectHelpBulletPositionGlyphVisitor.h"

#include "glyphs/kinds/ImageGlyph.h"

namespace GlyphMgmt {

void CorrectHelpBulletPositionGlyphVisitor::visitImage(ImageGlyph* glyph) {
    glyph->setLocation(0, glyph->getY());
}

} // namespace GlyphMgmt
