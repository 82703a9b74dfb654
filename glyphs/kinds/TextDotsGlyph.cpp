/*
 * Fills the space between the end of its owner's text and the right edge of its own box with dots.
 * The first paint works the dots out and later ones reuse them, while the start position is read
 * from the owner's extent each time. The owner must outlive this glyph.
 */
#include "glyphs/kinds/TextDotsGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

TextDotsGlyph::TextDotsGlyph(TextGlyph* owner)
    : TextGlyph(0, std::string(), owner->getFontId(), owner->getLogPos(), owner->getLogWidth()),
      m_dotsFontId(owner->getFontId()), m_owner(owner) {}

TextDotsGlyph::~TextDotsGlyph() = default;

void TextDotsGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    if (!graphics.isRectVisible(m_owner->getBounds()))
        return;
    // Set before computeDots, which measures in the current font.
    graphics.setFont(GraphicsMgmt::Font(m_dotsFontId));
    if (m_dots.empty())
        computeDots(graphics);
    graphics.drawString(getX() + m_owner->getExtent().width, getY(), m_dots);
}

void TextDotsGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitTextDots(this);
}

void TextDotsGlyph::computeDots(GraphicsMgmt::Graphics& graphics) {
    static const std::string unit = " .";
    const int available = getWidth() - m_owner->getExtent().width;
    int width = 0;
    while (available > 0) {
        // The dots must stay narrower than the gap: with units 6 wide, a gap of 20 takes three,
        // but a gap of 18 only two.
        const int next = graphics.getTextExtent(m_dots + unit).width;
        // A font whose dots take no room would never fill the box.
        if (next >= available || next <= width)
            break;
        m_dots += unit;
        width = next;
    }
    // A lone blank marks the work as done, since paint computes again while the string is empty.
    if (m_dots.empty())
        m_dots = " ";
}

} // namespace GlyphMgmt
