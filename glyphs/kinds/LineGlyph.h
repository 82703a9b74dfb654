#pragma once

#include <cstdint>

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// A ruled line from the top-left to the bottom-right corner of its bounds.
// The logical rectangle holds the start (left, top) and end (right, bottom)
// the compiler gave; an end x of -1 lets the screen layout draw the line
// across its paragraph. The attribute (0 to 4) selects the pen colour.
class LineGlyph : public Glyph {
public:
    LineGlyph(std::uint8_t attribute, const GraphicsMgmt::Point& start, const GraphicsMgmt::Point& end)
        : m_attribute(attribute), m_logRect(start, end) {}
    ~LineGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    std::uint8_t getAttribute() const { return m_attribute; }
    GraphicsMgmt::Rect getLogRect() const { return m_logRect; }

private:
    std::uint8_t m_attribute;
    GraphicsMgmt::Rect m_logRect;
};

} // namespace GlyphMgmt
