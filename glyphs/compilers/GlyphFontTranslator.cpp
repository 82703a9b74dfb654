/*
 * Supplies the default translation, which changes nothing, and the level-based mapping to keyboard
 * fonts.
 */
#include "glyphs/compilers/GlyphFontTranslator.h"

#include "toolkit/graphics/FontPool.h"

namespace GlyphMgmt {

GlyphFontTranslator::~GlyphFontTranslator() = default;

int GlyphFontTranslator::translateFont(int fontId) {
    return fontId;
}

int translateFontForIndentLevel(int level, int fontId) {
    using namespace GraphicsMgmt;
    const bool small = level < 0;
    switch (fontId) {
    case FontId_NormalFont:
        // The normal font becomes small at level -1, regular at 0 and big at 2.
        return small ? FontId_SmallKBFont : level > 0 ? FontId_BigKBFont : FontId_KBFont;
    // Bold gets no bigger with depth: levels 0 and 3 give the same font.
    case FontId_BoldFont:
    case FontId_H2Font:
    case FontId_BoldKBFont:
        return small ? FontId_SmallBoldKBFont : FontId_BoldKBFont;
    case FontId_KBFont:
        return small ? FontId_SmallKBFont : FontId_KBFont;
    default:
        return fontId;
    }
}

} // namespace GlyphMgmt
