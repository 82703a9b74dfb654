#pragma once

#include "glyphs/kinds/TextGlyph.h"

namespace GlyphMgmt {

// The leader dots that fill a label's box behind the label's text. It takes
// the label's font, logical position and logical width; its own text is
// empty. The dots are worked out at the first paint, from the label's text
// width, and kept.
class TextDotsGlyph : public TextGlyph {
public:
    explicit TextDotsGlyph(TextGlyph* owner);
    ~TextDotsGlyph() override;

    // The dots behind the label's text, in the colour the label left set.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    TextGlyph* getOwner() const { return m_owner; }
    std::string getDots() const { return m_dots; }
    int getDotsFontId() const { return m_dotsFontId; }
    void setDotsFontId(int fontId) { m_dotsFontId = fontId; }

private:
    void computeDots(GraphicsMgmt::Graphics& graphics);

    std::string m_dots;
    int m_dotsFontId;
    TextGlyph* m_owner;
};

} // namespace GlyphMgmt
