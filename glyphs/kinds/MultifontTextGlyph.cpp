#include "glyphs/kinds/MultifontTextGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

MultifontTextGlyph::~MultifontTextGlyph() = default;

void MultifontTextGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    // Segments in taller fonts reach below the bounds the layout measured in
    // the glyph's own font, so the clip test looks at a generous box.
    const int x0 = getX();
    const int y = getY();
    if (!graphics.isRectVisible(GraphicsMgmt::Rect(x0 - 10, y, x0 + getWidth(), y + 50)))
        return;
    graphics.setFont(GraphicsMgmt::Font(getFontId()));
    graphics.setTextColor(GraphicsMgmt::Color(GraphicsMgmt::ColorId_FormText));
    std::string rest = getText();
    int x = x0;
    for (std::size_t at = rest.find(FontSwitch); at != std::string::npos; at = rest.find(FontSwitch)) {
        const std::string segment = rest.substr(0, at);
        const int width = graphics.getTextExtent(segment).width;
        graphics.drawString(x, y, segment);
        x += width;
        // A switch must name a font from 1 to 9; one that does not (or ends
        // the text) is dropped and the font stays.
        const char digit = at + 1 < rest.size() ? rest[at + 1] : '\0';
        if (digit >= '1' && digit <= '9') {
            graphics.setFont(GraphicsMgmt::Font(digit - '0'));
            rest.erase(0, at + 2);
        } else {
            rest.erase(0, at + 1);
        }
    }
    graphics.drawString(x, y, rest);
    if (!hasExtent()) {
        GraphicsMgmt::Size extent = graphics.getTextExtent(rest);
        extent.width += x - x0;
        setExtent(extent);
    }
}

void MultifontTextGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitMultifontText(this);
}

TextGlyph* MultifontTextGlyph::cloneWithText(const std::string* text) const {
    auto* clone = new MultifontTextGlyph(getAlignment(), text != nullptr ? *text : getText(), getFontId(),
                                         getLogPos(), getLogWidth());
    clone->copyStyle(*this);
    return clone;
}

} // namespace GlyphMgmt
