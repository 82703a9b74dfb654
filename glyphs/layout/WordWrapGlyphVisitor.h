#pragma once

#include <memory>

#include "glyphs/tree/GlyphVisitor.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace GlyphMgmt {

class RowGlyph;

// Flows the glyphs of one paragraph into lines: each word, picture, input
// glyph and bullet goes to the right of the one before, and a glyph that
// would pass the line width starts a new line. A finished line stands its
// glyphs on a common baseline. The wrap never cuts a glyph; a word ending in
// a comma, semicolon, colon or full stop alone stays on its line. Lines,
// videos, charts, list boxes and anchors keep where the screen layout put
// them.
//
// The running y ends as the paragraph's height: 10 pixels above a
// paragraph (none above a line break), then the height of the tallest glyph
// of each line. Indents are counted in units of 5 pixels.
class WordWrapGlyphVisitor : public GlyphVisitor {
public:
    // A line width of 0 or less never breaks.
    WordWrapGlyphVisitor(GraphicsMgmt::Graphics* graphics, int lineWidth, int indent);
    ~WordWrapGlyphVisitor() override;

    int getHeight() const { return m_y; }
    // The running indent, for the paragraphs that follow.
    int getIndent() const { return m_indent; }
    // How far from the paragraph's left its widest line reaches.
    int getWidestLine() const { return m_widestLine; }

    void visitParagraph(ParagraphGlyph* glyph, bool begin) override;
    void visitHypertext(HypertextGlyph* glyph, bool begin) override;
    void visitIndent(IndentGlyph* glyph) override;
    void visitText(TextGlyph* glyph) override;
    void visitFormFieldText(FormFieldTextGlyph* glyph) override;
    void visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) override;
    void visitEditBox(EditBoxGlyph* glyph) override;
    void visitCheckBox(CheckBoxGlyph* glyph) override;
    void visitImage(ImageGlyph* glyph) override;
    void visitShape(ShapeGlyph* glyph) override;
    void visitRadioButton(RadioButtonGlyph* glyph) override;
    void visitFormRadioButton(FormRadioButtonGlyph* glyph) override;

private:
    void place(Glyph* glyph, bool noBreak);
    void finishLine();

    int m_lineWidth;
    int m_y = 0;
    int m_x;
    int m_lineHeight = 0;
    ParagraphGlyph* m_paragraph = nullptr;
    // The glyphs of the current line; one row serves every line.
    std::unique_ptr<RowGlyph> m_row;
    int m_lineStart;
    int m_indent;
    int m_widestLine = 0;
    GraphicsMgmt::Graphics* m_graphics;
};

} // namespace GlyphMgmt
