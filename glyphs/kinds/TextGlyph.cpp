/*
 * Paints a run of text and cuts it into word glyphs. Both public split methods run the same
 * private loop, which clones this glyph for each word and ends by emptying this glyph or reusing
 * it for the last word. The first visible paint also records the text's size; a clone starts
 * without one and is measured at its own first paint.
 */
#include "glyphs/kinds/TextGlyph.h"

#include <utility>

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

using GraphicsMgmt::Color;
using GraphicsMgmt::Rect;

namespace {

int knownFont(int fontId) {
    return fontId == 0 || fontId > GraphicsMgmt::FontId_VHLFont ? GraphicsMgmt::FontId_NormalFont : fontId;
}

} // namespace

TextGlyph::TextGlyph(int alignment, std::string text, const int& fontId, const GraphicsMgmt::Point& logPos,
                     int logWidth)
    : m_alignment(alignment), m_text(std::move(text)), m_fontId(knownFont(fontId)), m_logPos(logPos),
      m_logWidth(logWidth), m_color(GraphicsMgmt::ColorId_FormText) {}

TextGlyph::TextGlyph(const int& fontId, const std::string& text, int alignment)
    : TextGlyph(alignment, text, fontId, GraphicsMgmt::Point(0, 0), -1) {}

TextGlyph::~TextGlyph() = default;

void TextGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    const Rect bounds = getBounds();
    if (!graphics.isRectVisible(bounds))
        return;
    // Must come before the text is measured below: the extent is that of the font currently set.
    graphics.setFont(GraphicsMgmt::Font(m_fontId));
    const Color ink = inkColor();
    graphics.setTextColor(ink);
    graphics.drawString(bounds.left + m_textOffset, bounds.top, m_text);
    if (!hasExtent())
        m_extent = graphics.getTextExtent(m_text);
    // The line spans the full width of the bounds, which may be wider than the text.
    if (m_underline) {
        graphics.setPenColor(ink);
        graphics.drawLine(bounds.left + m_textOffset, bounds.bottom - 2, bounds.right + m_textOffset,
                          bounds.bottom - 2);
    }
}

void TextGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitText(this);
}

void TextGlyph::splitIntoWords(std::vector<Glyph*>& words) {
    split(&words, nullptr);
}

void TextGlyph::splitIntoContainer(Glyph* container) {
    split(nullptr, container);
}

TextGlyph* TextGlyph::cloneWithText(const std::string* text) const {
    // Text offset, ascent and extent are not carried over; they start at 0, -1 and (-1, -1).
    auto* clone =
        new TextGlyph(m_alignment, text != nullptr ? *text : m_text, m_fontId, m_logPos, m_logWidth);
    clone->copyStyle(*this);
    return clone;
}

void TextGlyph::copyStyle(const TextGlyph& other) {
    m_underline = other.m_underline;
    m_highlight = other.m_highlight;
    m_color = other.m_color;
}

Color TextGlyph::inkColor() const {
    return m_highlight ? Color(GraphicsMgmt::ColorId_Hypertext) : m_color;
}

// Uses the container only when `words` is null, so one of the two must be given.
void TextGlyph::split(std::vector<Glyph*>* words, Glyph* container) {
    const auto add = [&](const std::string& word) {
        TextGlyph* clone = cloneWithText(&word);
        if (words != nullptr)
            words->push_back(clone);
        else
            container->appendChild(clone);
    };
    // A word runs to the first character that follows a run of blanks, so it
    // keeps the blanks behind it; leading blanks are a word of their own and
    // trailing blanks stay with the last word.
    std::size_t start = 0;
    // For "ab  cd " the first pass finds the blank at 2 and the next character at 4, and adds "ab
    // "; the second finds only blanks after "cd" and stops, leaving "cd " as the rest.
    for (;;) {
        const std::size_t blank = m_text.find(' ', start);
        if (blank == std::string::npos)
            break;
        const std::size_t next = m_text.find_first_not_of(' ', blank);
        if (next == std::string::npos)
            break;
        add(m_text.substr(start, next - start));
        start = next;
    }
    // An empty text gets here with start 0 and yields one empty word.
    const std::string rest = m_text.substr(start);
    // Must run before m_text changes, or getInitialText() would return only what is left after the
    // cut.
    keepInitialText();
    if (words != nullptr) {
        add(rest);
        m_text.clear();
    } else {
        m_text = rest;
        container->appendChild(this);
    }
}

} // namespace GlyphMgmt
