#pragma once

#include "glyphs/kinds/TextGlyph.h"

namespace GlyphMgmt {

// The character that switches the font of a multi-font text.
inline constexpr char FontSwitch = 127;

// A text whose font changes inside it: the character 127 followed by one
// digit from 1 to 9 switches to that font for the text behind it. Drawn
// segment by segment in the form text colour; colour, highlight, underline
// and text offset play no part.
class MultifontTextGlyph : public TextGlyph {
public:
    using TextGlyph::TextGlyph;
    ~MultifontTextGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;
    TextGlyph* cloneWithText(const std::string* text) const override;
};

} // namespace GlyphMgmt
