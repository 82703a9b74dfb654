#pragma once

#include <cstdint>

#include "glyphs/tree/Glyph.h"

namespace GlyphMgmt {

// A paragraph of a screen page (kind 0) or a line break (kind 1): the word
// wrap leaves room above a paragraph and none above a line break.
class ParagraphGlyph : public Glyph {
public:
    explicit ParagraphGlyph(std::uint8_t kind) : m_kind(kind) {}
    ~ParagraphGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    std::uint8_t getKind() const { return m_kind; }

private:
    std::uint8_t m_kind;
};

// A list of paragraphs. The style is the list's style character ('*'
// bullets, '1' numbers, 'A' 'a' letters, 'I' 'i' roman numbers, 0 none);
// the compiler puts the bullets and numbers into the paragraphs as glyphs.
class ListGlyph : public Glyph {
public:
    ListGlyph(int style, std::uint16_t start) : m_style(style), m_start(start) {}
    ~ListGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    int getStyle() const { return m_style; }
    std::uint16_t getStart() const { return m_start; }

private:
    int m_style;
    std::uint16_t m_start;
};

} // namespace GlyphMgmt
