#pragma once

#include <cstdint>

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// Moves the start of the following lines of its paragraph by an amount in
// indent units (5 pixels); a cumulative indent also moves the paragraphs
// that follow.
class IndentGlyph : public Glyph {
public:
    IndentGlyph(std::int16_t amount, bool cumulative) : m_cumulative(cumulative), m_amount(amount) {}
    ~IndentGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    std::int16_t getAmount() const { return m_amount; }
    bool isCumulative() const { return m_cumulative; }

private:
    bool m_cumulative;
    std::int16_t m_amount;
};

// The target of a jump inside the page.
class AnchorGlyph : public Glyph {
public:
    explicit AnchorGlyph(std::int16_t anchorId) : m_anchorId(anchorId) {}
    ~AnchorGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    std::int16_t getAnchorId() const { return m_anchorId; }

private:
    std::int16_t m_anchorId;
};

// Where a printed page ends early. The break kind tells the two kinds of
// break of a form apart: only the breaks of the kind that matches whether
// the form shows its mini-worksheets count.
class PageBreakGlyph : public Glyph {
public:
    explicit PageBreakGlyph(bool breakKind) : m_breakKind(breakKind) {}
    ~PageBreakGlyph() override;

    // A line in the form field colour along the top edge.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    bool getBreakKind() const { return m_breakKind; }

private:
    bool m_breakKind;
};

} // namespace GlyphMgmt
