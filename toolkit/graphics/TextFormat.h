#pragma once

namespace GraphicsMgmt {

// How drawText places text in its rectangle. Horizontal: 0 centre, 1 left,
// 2 right; vertical: 0 top, 1 centre, 2 bottom. Any other value means left,
// respectively top. Made left and top aligned, on several lines, without
// word breaking. On a printer an ampersand in the text marks a mnemonic;
// literal text (a value the person typed or a file brought in) is drawn as
// it stands there too.
class TextFormat {
public:
    TextFormat() = default;
    TextFormat(const TextFormat&) = default;
    TextFormat& operator=(const TextFormat&) = default;
    virtual ~TextFormat() = default;

    void setHorizontalAlignment(int alignment) { m_horizontalAlignment = alignment; }
    void setVerticalAlignment(int alignment) { m_verticalAlignment = alignment; }
    void setWordBreak(bool wordBreak) { m_wordBreak = wordBreak; }
    void setSingleLine(bool singleLine) { m_singleLine = singleLine; }
    void setLiteral(bool literal) { m_literal = literal; }

    int getHorizontalAlignment() const { return m_horizontalAlignment; }
    int getVerticalAlignment() const { return m_verticalAlignment; }
    bool isWordBreak() const { return m_wordBreak; }
    bool isSingleLine() const { return m_singleLine; }
    bool isLiteral() const { return m_literal; }

private:
    int m_horizontalAlignment = 1;
    int m_verticalAlignment = 0;
    bool m_wordBreak = false;
    bool m_singleLine = false;
    bool m_literal = false;
};

} // namespace GraphicsMgmt
