#pragma once

#include "glyphs/kinds/TextGlyph.h"

namespace GlyphMgmt {

// The leader dots that fill a label's box behind the label's text. It takes
// the label's font, logical position and logical width; its own text is
// empty.
class TextDotsGlyph : public TextGlyph {
public:
    explicit TextDotsGlyph(TextGlyph* owner);
    ~TextDotsGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    TextGlyph* getOwner() const { return m_owner; }

private:
    TextGlyph* m_owner;
};

} // namespace GlyphMgmt
