#pragma once

#include <optional>
#include <string>
#include <vector>

#include "glyphs/tree/Glyph.h"
#include "toolkit/graphics/Color.h"

namespace GlyphMgmt {

// One run of text in one font and one colour: the text leaf of every page.
// Compilers cut a text into word glyphs (each keeps the blanks that follow
// it), which the word wrap then flows into lines.
class TextGlyph : public Glyph {
public:
    // The compilers' constructor. A font id of 0 or above 28 becomes
    // FontId_NormalFont.
    TextGlyph(int alignment, std::string text, const int& fontId, const GraphicsMgmt::Point& logPos,
              int logWidth);
    // Everyone else's: no logical position, no logical width.
    TextGlyph(const int& fontId, const std::string& text, int alignment);
    ~TextGlyph() override;

    // The text at the bounds' top left (moved right by the text offset), in
    // the hypertext colour while highlighted; nothing outside the clip.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    // Appends one glyph per word to `words`: the text is cut after each run
    // of blanks, the last word is a clone too, and this glyph's text is left
    // empty.
    virtual void splitIntoWords(std::vector<Glyph*>& words);
    // Appends one glyph per word but the last to the container, then this
    // glyph itself, holding the last word.
    virtual void splitIntoContainer(Glyph* container);
    // A new glyph of this kind with this glyph's alignment, font, logical
    // place and style, holding the text given (this glyph's text for null).
    // Nobody owns it yet.
    virtual TextGlyph* cloneWithText(const std::string* text) const;

    const std::string& getText() const { return m_text; }
    void setText(const std::string& text) {
        keepInitialText();
        m_text = text;
    }
    // The text given at construction.
    std::string getInitialText() const { return m_initialText ? *m_initialText : m_text; }

    int getAlignment() const { return m_alignment; }
    int getFontId() const { return m_fontId; }
    GraphicsMgmt::Point getLogPos() const { return m_logPos; }
    int getLogWidth() const { return m_logWidth; }
    void setLogWidth(int logWidth) { m_logWidth = logWidth; }

    GraphicsMgmt::Color getColor() const { return m_color; }
    void setColor(const GraphicsMgmt::Color& color) { m_color = color; }
    bool isUnderline() const { return m_underline; }
    void setUnderline(bool underline) { m_underline = underline; }
    bool isHighlight() const { return m_highlight; }
    void setHighlight(bool highlight) { m_highlight = highlight; }
    int getTextOffset() const { return m_textOffset; }
    void setTextOffset(int offset) { m_textOffset = offset; }

    // The text's size in the glyph's font as of the first paint; (-1, -1)
    // before. A later change of the text does not change it.
    GraphicsMgmt::Size getExtent() const { return m_extent; }
    int getAscent() const { return m_ascent; }
    void setAscent(int ascent) { m_ascent = ascent; }

    // Takes the other glyph's underline, highlight and colour.
    void copyStyle(const TextGlyph& other);

protected:
    // The colour the text and its underline are drawn in.
    GraphicsMgmt::Color inkColor() const;
    void setExtent(const GraphicsMgmt::Size& extent) { m_extent = extent; }
    bool hasExtent() const { return m_extent.width != -1 || m_extent.height != -1; }

private:
    void split(std::vector<Glyph*>* words, Glyph* container);
    // Before the text first changes: most texts never do, and keep no copy.
    void keepInitialText() {
        if (!m_initialText)
            m_initialText = m_text;
    }

    int m_alignment;
    std::string m_text;
    std::optional<std::string> m_initialText;
    int m_fontId;
    GraphicsMgmt::Point m_logPos;
    int m_logWidth;
    GraphicsMgmt::Color m_color;
    bool m_underline = false;
    bool m_highlight = false;
    int m_textOffset = 0;
    int m_ascent = -1;
    GraphicsMgmt::Size m_extent{-1, -1};
};

} // namespace GlyphMgmt
