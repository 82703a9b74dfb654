/*
 * Breaks the measured glyphs of a paragraph into lines. The item visits lead to one placing step,
 * which gathers glyphs in a row, moves along the line and starts a new one when the next glyph
 * does not fit. A finished row is set on its baseline, at each break and once more at the
 * paragraph's end. Positions are kept relative to the paragraph, so its place and width must be
 * set before the walk.
 */
#include "glyphs/layout/WordWrapGlyphVisitor.h"

#include <algorithm>
#include <string>

#include "datatier/base/StringUtils.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/layout/FormLayoutVisitors.h"

namespace GlyphMgmt {

namespace {

constexpr int IndentUnit = 5;
// Room above a paragraph; a line break has none.
constexpr int ParagraphGap = 10;
// Radio buttons stand this much below the top of their line.
constexpr int RadioButtonDrop = 2;

// A word that is only this punctuation (and blanks) never starts a line.
bool isNoBreakWord(const std::string& text) {
    std::string word = text;
    Utils::MVStringUtils::trimString(word, false, true);
    return word == "," || word == ";" || word == ":" || word == ".";
}

void moveDown(Glyph* glyph, int by) {
    glyph->setLocation(glyph->getX(), glyph->getY() + by);
}

} // namespace

WordWrapGlyphVisitor::WordWrapGlyphVisitor(GraphicsMgmt::Graphics* graphics, int lineWidth, int indent)
    : m_lineWidth(lineWidth), m_x(IndentUnit * indent), m_lineStart(IndentUnit * indent), m_indent(indent),
      m_graphics(graphics) {}

WordWrapGlyphVisitor::~WordWrapGlyphVisitor() = default;

void WordWrapGlyphVisitor::visitParagraph(ParagraphGlyph* glyph, bool begin) {
    if (begin) {
        m_paragraph = glyph;
        // Only kind 0 starts with the gap above it.
        m_y = glyph->getKind() == 0 ? ParagraphGap : 0;
        m_lineHeight = 0;
        m_x = m_lineStart;
        m_row = std::make_unique<RowGlyph>();
        return;
    }
    if (m_row == nullptr)
        return;
    // The last line is finished while the row and the paragraph are still set, and before its
    // height is added, because the row's top is taken from the running y.
    finishLine();
    m_row.reset();
    m_y += m_lineHeight;
    m_paragraph = nullptr;
}

void WordWrapGlyphVisitor::visitHypertext(HypertextGlyph* glyph, bool begin) {
    // At the end its children have been placed, so the bounds enclose them even when they stand on
    // several lines.
    if (!begin)
        glyph->setBounds(glyph->getChildrenBounds());
}

void WordWrapGlyphVisitor::visitIndent(IndentGlyph* glyph) {
    // Asked before the line start moves. An indent at the beginning of a line shifts that line at
    // once, 4 units by 20 pixels; one after other glyphs counts from the next line on.
    const bool lineEmpty = m_x == m_lineStart;
    if (glyph->isCumulative())
        m_indent += glyph->getAmount();
    m_lineStart += IndentUnit * glyph->getAmount();
    if (lineEmpty)
        m_x = m_lineStart;
}

void WordWrapGlyphVisitor::visitText(TextGlyph* glyph) {
    place(glyph, isNoBreakWord(glyph->getText()));
}

void WordWrapGlyphVisitor::visitFormFieldText(FormFieldTextGlyph* glyph) {
    place(glyph, false);
}

void WordWrapGlyphVisitor::visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) {
    place(glyph, false);
}

void WordWrapGlyphVisitor::visitEditBox(EditBoxGlyph* glyph) {
    place(glyph, false);
}

void WordWrapGlyphVisitor::visitCheckBox(CheckBoxGlyph* glyph) {
    place(glyph, false);
}

void WordWrapGlyphVisitor::visitImage(ImageGlyph* glyph) {
    place(glyph, false);
}

void WordWrapGlyphVisitor::visitShape(ShapeGlyph* glyph) {
    place(glyph, false);
}

void WordWrapGlyphVisitor::visitRadioButton(RadioButtonGlyph* glyph) {
    place(glyph, false);
    // The drop comes after placing, which would overwrite it.
    moveDown(glyph, RadioButtonDrop);
}

void WordWrapGlyphVisitor::visitFormRadioButton(FormRadioButtonGlyph* glyph) {
    place(glyph, false);
    moveDown(glyph, RadioButtonDrop);
}

void WordWrapGlyphVisitor::place(Glyph* glyph, bool noBreak) {
    // A glyph outside a paragraph being wrapped has no line to go on.
    if (m_paragraph == nullptr || m_row == nullptr)
        return;
    const int width = glyph->getWidth();
    const int height = glyph->getHeight();
    // In a width of 300, a glyph of 20 at 280 still fits and one of 21 breaks. A glyph wider than
    // the line also breaks on an empty line, which adds no height. A line width of 0 or less never
    // breaks.
    if (!noBreak && m_lineWidth > 0 && m_x + width > m_lineWidth) {
        finishLine();
        m_row->clearLineGlyphs();
        m_y += m_lineHeight;
        m_lineHeight = 0;
        m_x = m_lineStart;
    }
    m_row->addLineGlyph(glyph);
    glyph->setLocation(m_paragraph->getX() + m_x, m_paragraph->getY() + m_y);
    m_x += width;
    // Measured from the paragraph's left edge, so the indent is included.
    m_widestLine = std::max(m_widestLine, m_x);
    m_lineHeight = std::max(m_lineHeight, height);
}

void WordWrapGlyphVisitor::finishLine() {
    // The baseline is worked out from the glyphs gathered in the row, so the row may be cleared
    // only after this.
    const int height = m_row->calcBaseline(*m_graphics);
    m_row->setBounds(m_paragraph->getX(), m_paragraph->getY() + m_y, m_paragraph->getWidth(), height);
    // The line's items stand on its baseline; the wrap itself goes on by
    // the height of the line's tallest glyph.
    AdjustRowItemsGlyphVisitor adjust(m_graphics);
    m_row->accept(adjust);
}

} // namespace GlyphMgmt
