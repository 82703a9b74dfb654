#pragma once

#include <vector>

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/Point.h"
#include "toolkit/graphics/Size.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace GlyphMgmt {

// Lays a screen page (an interview, report or help page) out for a width in
// one walk: it sizes every glyph, stacks the paragraphs, lists, tables, list
// boxes, preformatted sections, videos and charts from top to bottom, and
// hands each paragraph, when it ends, to the word wrap. Its size is then the
// page's size: the available width, and the y below everything laid out.
//
// Tables: every row begins the table's border plus cell padding below what
// stands above it and keeps as much below its tallest cell. A cell of
// automatic width is measured against 50000 pixels (its paragraphs never
// wrap) and gives its column the width of its widest paragraph, or of a
// wider cell of that column in a row above, in every row.
//
// A subclass may override a visit, call the one here and read or restore
// the running cursor.
class MeasureScreenGlyphVisitor : public GlyphVisitor {
public:
    // Paragraphs, lists and tables start at the left margin; the page ends
    // at the right edge.
    MeasureScreenGlyphVisitor(GraphicsMgmt::Graphics* graphics, int left, int right);
    // The same with the content beginning at the origin's y.
    MeasureScreenGlyphVisitor(GraphicsMgmt::Graphics* graphics, const GraphicsMgmt::Point& origin, int right);
    ~MeasureScreenGlyphVisitor() override;

    // (available width, y below everything laid out).
    GraphicsMgmt::Size getSize() const { return m_cursor; }

    void visitTopLevel(TopLevelGlyph* glyph, bool begin) override;
    void visitParagraph(ParagraphGlyph* glyph, bool begin) override;
    void visitList(ListGlyph* glyph, bool begin) override;
    void visitTable(TableGlyph* glyph, bool begin) override;
    void visitTableRow(TableRowGlyph* glyph, bool begin) override;
    void visitTableCell(TableCellGlyph* glyph, bool begin) override;
    void visitListBox(ListBoxGlyph* glyph) override;
    void visitPreformatted(PreformattedGlyph* glyph, bool begin) override;
    void visitMultimedia(MultimediaGlyph* glyph) override;
    void visitChart(ChartGlyph* glyph) override;
    void visitText(TextGlyph* glyph) override;
    void visitEditBox(EditBoxGlyph* glyph) override;
    void visitCheckBox(CheckBoxGlyph* glyph) override;
    void visitRadioButton(RadioButtonGlyph* glyph) override;
    void visitFormFieldText(FormFieldTextGlyph* glyph) override;
    void visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) override;
    void visitFormRadioButton(FormRadioButtonGlyph* glyph) override;
    void visitFormCircle(FormCircleGlyph* glyph) override;
    void visitImage(ImageGlyph* glyph) override;
    void visitButton(ButtonGlyph* glyph) override;
    void visitLine(LineGlyph* glyph) override;
    void visitIndent(IndentGlyph* glyph) override;
    void visitAnchor(AnchorGlyph* glyph) override;
    void visitDynamicText(DynamicTextGlyph* glyph) override;
    void visitStringMacro(StringMacroGlyph* glyph) override;

protected:
    GraphicsMgmt::Graphics* graphics() const { return m_graphics; }
    int getLeftMargin() const { return m_leftMargin; }
    GraphicsMgmt::Size& cursor() { return m_cursor; }

private:
    // Centred across the page, below what stands above it.
    void placeCentred(Glyph* glyph);
    // The extent of "X" in the font: a line's width per character and height.
    GraphicsMgmt::Size letterExtent(int fontId) const;

    GraphicsMgmt::Size m_cursor;
    GraphicsMgmt::Graphics* m_graphics;
    int m_availableWidth;
    int m_startY;
    int m_leftMargin;
    TableGlyph* m_currentTable = nullptr;
    GraphicsMgmt::Size m_tableSize;
    GraphicsMgmt::Size m_cellSize;
    bool m_measuringAutoCell = false;
    bool m_rowHasAutoCell = false;
    int m_rowX = 0;
    int m_cellIndex = -1;
    ListGlyph* m_currentList = nullptr;
    int m_indent = 0;
    // The widest cell of each automatic column of the table so far.
    std::vector<int> m_autoColumnWidths;
};

} // namespace GlyphMgmt
