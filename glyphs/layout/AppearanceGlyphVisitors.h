#pragma once

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

// Sets or clears the underline of every text glyph walked, link words
// included.
class TextUnderlineGlyphVisitor : public GlyphVisitor {
public:
    explicit TextUnderlineGlyphVisitor(bool underline) : m_underline(underline) {}

    void visitText(TextGlyph* glyph) override;

private:
    bool m_underline;
};

// Underlines the words of links and draws them in the hypertext colour;
// text outside links is left as it is.
class SetHyperlinkAppearanceGlyphVisitor : public GlyphVisitor {
public:
    void visitHypertext(HypertextGlyph* glyph, bool begin) override;
    void visitText(TextGlyph* glyph) override;

private:
    bool m_insideLink = false;
};

// Sets or clears the highlight (the hypertext colour) of every text glyph
// walked: the link under the mouse shows highlighted.
class SetHoverModeGlyphVisitor : public GlyphVisitor {
public:
    explicit SetHoverModeGlyphVisitor(bool hover) : m_hover(hover) {}

    void visitText(TextGlyph* glyph) override;

private:
    bool m_hover;
};

} // namespace GlyphMgmt
