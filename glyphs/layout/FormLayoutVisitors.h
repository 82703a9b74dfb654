#pragma once

#include "glyphs/layout/FontMetricsCache.h"
#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/Size.h"

namespace GraphicsMgmt {
class Graphics;
}

namespace GlyphMgmt {

// Form pages are laid out on a grid: a logical x counts half characters and
// is 7·x/2 + 3 pixels from the left, a logical width counts characters and
// is 7·w + 3 pixels wide. Rows are stacked one below the other, each as high
// as its contents.
int formPixelX(int logicalX);
int formPixelWidth(int logicalWidth);

// Lays a form page or a preformatted section out: places and sizes every
// item across, stacks the rows (an odd row right after the even one before
// it shares that row's band) and puts each row's items on its baseline. A
// mini-worksheet takes its rows' heights and a gap of 5 pixels below them.
class MeasureFormGlyphVisitor : public GlyphVisitor {
public:
    explicit MeasureFormGlyphVisitor(GraphicsMgmt::Graphics* graphics)
        : m_graphics(graphics), m_fonts(*graphics) {}

    // Width 0 (a form reports none) and the height of the rows stacked.
    GraphicsMgmt::Size getSize() const { return m_total; }

    void visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) override;
    void visitFormFieldText(FormFieldTextGlyph* glyph) override;
    void visitFormRowLine(FormRowLineGlyph* glyph) override;
    void visitFormVertLine(FormVertLineGlyph* glyph) override;
    void visitFormTriangle(FormTriangleGlyph* glyph) override;
    void visitFormCircle(FormCircleGlyph* glyph) override;
    void visitFormRectangle(FormRectangleGlyph* glyph) override;
    void visitFormSquare(FormSquareGlyph* glyph) override;
    void visitText(TextGlyph* glyph) override;
    void visitFormRow(FormRowGlyph* row, bool begin) override;
    void visitFormWorksheet(FormWorksheetGlyph* worksheet, bool begin) override;

private:
    GraphicsMgmt::Graphics* m_graphics;
    FontMetricsCache m_fonts;
    GraphicsMgmt::Size m_total;
    bool m_inWorksheet = false;
    int m_worksheetHeight = 0;
    int m_worksheetTop = 0;
    FormRowGlyph* m_lastRow = nullptr;
};

// Moves the items of a row up or down onto the row's baseline; lines, page
// breaks and bands take the row's band. Only vertical positions change.
class AdjustRowItemsGlyphVisitor : public GlyphVisitor {
public:
    explicit AdjustRowItemsGlyphVisitor(GraphicsMgmt::Graphics* graphics) : m_graphics(graphics) {}

    void visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) override;
    void visitFormFieldText(FormFieldTextGlyph* glyph) override;
    void visitFormRowLine(FormRowLineGlyph* glyph) override;
    void visitFormTriangle(FormTriangleGlyph* glyph) override;
    void visitFormCircle(FormCircleGlyph* glyph) override;
    void visitFormRectangle(FormRectangleGlyph* glyph) override;
    void visitFormSquare(FormSquareGlyph* glyph) override;
    void visitText(TextGlyph* glyph) override;
    void visitPageBreak(PageBreakGlyph* glyph) override;
    void visitRow(RowGlyph* row, bool begin) override;

private:
    // The row the item stands on: the row being visited, else its parent.
    Glyph* rowOf(Glyph* item) const;
    int baselineOf(Glyph* item) const;

    GraphicsMgmt::Graphics* m_graphics;
    RowGlyph* m_currentRow = nullptr;
};

// Shows or hides a form page's mini-worksheets: the rows below each
// worksheet move by its height, the worksheet's contents change visibility,
// the lines drawn only with the worksheets hidden (or only shown) follow,
// and page breaks outside worksheets show while they are hidden.
class ShowMiniWksGlyphVisitor : public GlyphVisitor {
public:
    ShowMiniWksGlyphVisitor(GraphicsMgmt::Graphics* graphics, bool show)
        : m_graphics(graphics), m_show(show) {}

    // How much higher the page became (negative when hiding).
    int getHeightChange() const { return m_heightChange; }

    void visitFormVertLine(FormVertLineGlyph* glyph) override;
    void visitPageBreak(PageBreakGlyph* glyph) override;
    void visitFormRow(FormRowGlyph* row, bool begin) override;
    void visitFormWorksheet(FormWorksheetGlyph* worksheet, bool begin) override;

private:
    GraphicsMgmt::Graphics* m_graphics;
    bool m_show;
    bool m_inWorksheet = false;
    int m_heightChange = 0;
};

} // namespace GlyphMgmt
