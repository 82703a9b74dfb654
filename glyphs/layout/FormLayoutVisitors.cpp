#include "glyphs/layout/FormLayoutVisitors.h"

#include "datatier/model/FormFieldHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/mvc/MvcContainer.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

using GraphicsMgmt::Rect;

namespace {

constexpr int WorksheetGap = 5;
// A width of w characters is 7·w pixels and this much more.
constexpr int GridGutter = 3;
// A row holding only items that raise no band (lines, check boxes,
// corners) still takes this much room.
constexpr int MinimumRowHeight = 5;
// Room for the drop-down marker of a list field.
constexpr int ListMarkerRoom = 15;
constexpr int TriangleWidth = 8;
constexpr int TriangleHeight = 16;
constexpr int CircleSide = 5;
constexpr int SquareSide = 7;
// The bands of a form start a little left of their column.
constexpr int RectangleShift = 8;

int ascentOf(int fontId, GraphicsMgmt::Graphics& graphics) {
    GraphicsMgmt::FontMetrics metrics;
    GraphicsMgmt::Font(fontId).getMetrics(graphics, metrics);
    return metrics.ascent;
}

// The top of the glyph an item stands in, 0 for an item without one. The
// items of a page stand only in glyphs, so the container serves as it is.
int parentTop(const Glyph* item) {
    const MvcMgmt::MvcContainer* parent = item->getParent();
    return parent == nullptr ? 0 : parent->getY();
}

Rect containerBounds(const Glyph* item) {
    const MvcMgmt::MvcContainer* parent = item->getParent();
    return parent == nullptr ? Rect() : parent->getBounds();
}

// Moves a glyph up or down, keeping its left and size.
void moveToTop(Glyph* glyph, int top) {
    glyph->setBounds(glyph->getX(), top, glyph->getWidth(), glyph->getHeight());
}

} // namespace

int formPixelX(int logicalX) {
    return 7 * logicalX / 2 + 3;
}

int formPixelWidth(int logicalWidth) {
    return 7 * logicalWidth + GridGutter;
}

// Measuring.

void MeasureFormGlyphVisitor::visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) {
    const int side = formPixelWidth(glyph->getLogWidth());
    glyph->setBounds(formPixelX(glyph->getLogPos().x), parentTop(glyph), side, side);
}

void MeasureFormGlyphVisitor::visitFormFieldText(FormFieldTextGlyph* glyph) {
    const int lineHeight = m_fonts.getLineHeight(glyph->getFontId());
    glyph->setYPadding(1);
    int width = formPixelWidth(glyph->getLogWidth());
    const DataMgmt::FormFieldHandle field = glyph->getFormFieldHandle();
    if (field.isRestrictedList() || field.isUnrestrictedList())
        width += ListMarkerRoom;
    glyph->setBounds(formPixelX(glyph->getLogPos().x), parentTop(glyph), width,
                     lineHeight + 2 * glyph->getYPadding());
}

void MeasureFormGlyphVisitor::visitFormRowLine(FormRowLineGlyph* glyph) {
    const Rect logical = glyph->getLogRect();
    const Rect row = containerBounds(glyph);
    const int left = formPixelX(logical.left);
    glyph->setBounds(left, row.top, formPixelX(logical.right) - left, row.getHeight());
}

void MeasureFormGlyphVisitor::visitFormVertLine(FormVertLineGlyph* glyph) {
    // The line's top and height stay row numbers until it attaches to its
    // rows.
    const Rect logical = glyph->getLogRect();
    const int left = formPixelX(logical.left);
    glyph->setBounds(left, logical.top, formPixelX(logical.right) - left, logical.getHeight());
}

void MeasureFormGlyphVisitor::visitFormTriangle(FormTriangleGlyph* glyph) {
    glyph->setBounds(formPixelX(glyph->getLogPos().x), parentTop(glyph), TriangleWidth, TriangleHeight);
}

void MeasureFormGlyphVisitor::visitFormCircle(FormCircleGlyph* glyph) {
    glyph->setBounds(formPixelX(glyph->getLogPos().x), parentTop(glyph), CircleSide, CircleSide);
}

void MeasureFormGlyphVisitor::visitFormRectangle(FormRectangleGlyph* glyph) {
    const Rect row = containerBounds(glyph);
    glyph->setBounds(formPixelX(glyph->getLogPos().x) - RectangleShift, row.top,
                     formPixelWidth(glyph->getLogSize().width), row.getHeight());
}

void MeasureFormGlyphVisitor::visitFormSquare(FormSquareGlyph* glyph) {
    glyph->setBounds(formPixelX(glyph->getLogPos().x), parentTop(glyph), SquareSide, SquareSide);
}

void MeasureFormGlyphVisitor::visitText(TextGlyph* glyph) {
    const int top = parentTop(glyph);
    const int left = formPixelX(glyph->getLogPos().x);
    m_fonts.select(glyph->getFontId());
    const GraphicsMgmt::Size extent = m_graphics->getTextExtent(glyph->getText());
    Rect box(left, top, left + extent.width, top + extent.height);
    const int boxWidth = formPixelWidth(glyph->getLogWidth());
    if (boxWidth > 0)
        box.right = left + boxWidth;
    // A centred text moves in by half the room it leaves. A right-aligned
    // one ends where its characters end, short of the grid's gutter, so it
    // does not run into what stands in the next column (a line number
    // before its box). A text wider than its box keeps its left edge.
    int shift = 0;
    if (glyph->getAlignment() == 2)
        shift = box.getWidth() / 2 - extent.width / 2;
    else if (glyph->getAlignment() == 1)
        shift = box.getWidth() - GridGutter - extent.width;
    if (shift > 0)
        box.left += shift;
    glyph->setBounds(box.left, box.top, box.getWidth(), box.getHeight());
}

void MeasureFormGlyphVisitor::visitFormRow(FormRowGlyph* row, bool begin) {
    if (begin)
        return;
    const int number = row->getRowNumber();
    if (number % 2 != 0 && m_lastRow != nullptr && number == m_lastRow->getRowNumber() + 1) {
        // A half line shares the band of the row before it.
        const Rect band = m_lastRow->getBounds();
        row->setBounds(band.left, band.top, band.getWidth(), band.getHeight());
    } else {
        int height = row->calcBaseline(*m_graphics, &m_fonts);
        if (height == 0 && row->getComponentCount() > 0)
            height = MinimumRowHeight;
        const Rect contents = row->getChildrenBounds();
        row->setBounds(contents.left, m_total.height, contents.getWidth(), height);
        m_total.height += height;
        if (m_inWorksheet)
            m_worksheetHeight += height;
        m_lastRow = row;
    }
    AdjustRowItemsGlyphVisitor adjust(m_graphics);
    row->accept(adjust);
}

void MeasureFormGlyphVisitor::visitFormWorksheet(FormWorksheetGlyph* worksheet, bool begin) {
    if (begin) {
        m_worksheetTop = m_total.height;
        m_worksheetHeight = WorksheetGap;
        m_inWorksheet = true;
        return;
    }
    const Rect contents = worksheet->getChildrenBounds();
    worksheet->setBounds(contents.left, m_worksheetTop, contents.getWidth(), m_worksheetHeight);
    m_total.height += WorksheetGap;
    m_inWorksheet = false;
}

// Putting items on the baseline.

Glyph* AdjustRowItemsGlyphVisitor::rowOf(Glyph* item) const {
    return m_currentRow != nullptr ? m_currentRow : item->getParentGlyph();
}

int AdjustRowItemsGlyphVisitor::baselineOf(Glyph* item) const {
    const Glyph* row = rowOf(item);
    return row == nullptr ? 0 : row->getBaseline();
}

void AdjustRowItemsGlyphVisitor::visitRow(RowGlyph* row, bool begin) {
    m_currentRow = begin ? row : nullptr;
}

void AdjustRowItemsGlyphVisitor::visitText(TextGlyph* glyph) {
    int ascent = glyph->getAscent();
    if (ascent == -1) {
        ascent = ascentOf(glyph->getFontId(), *m_graphics);
        glyph->setAscent(ascent);
    }
    moveToTop(glyph, baselineOf(glyph) - ascent);
}

void AdjustRowItemsGlyphVisitor::visitFormFieldText(FormFieldTextGlyph* glyph) {
    int ascent = glyph->getAscentOffset();
    if (ascent == -1) {
        ascent = glyph->getYPadding() + ascentOf(glyph->getFontId(), *m_graphics);
        glyph->setAscentOffset(ascent);
    }
    moveToTop(glyph, baselineOf(glyph) - ascent);
}

void AdjustRowItemsGlyphVisitor::visitFormFieldCheckBox(FormFieldCheckBoxGlyph* glyph) {
    // The box stands on the baseline.
    moveToTop(glyph, baselineOf(glyph) - (glyph->getHeight() + glyph->getYPadding()));
}

void AdjustRowItemsGlyphVisitor::visitFormRowLine(FormRowLineGlyph* glyph) {
    const Glyph* row = rowOf(glyph);
    const Rect band = row == nullptr ? Rect() : row->getBounds();
    // A rule on a half line runs through the middle of the band.
    const int half = glyph->getLogRect().top % 2 != 0 ? band.getHeight() / 2 : 0;
    moveToTop(glyph, band.top + half);
}

void AdjustRowItemsGlyphVisitor::visitFormTriangle(FormTriangleGlyph* glyph) {
    const Glyph* row = rowOf(glyph);
    moveToTop(glyph, row == nullptr ? 0 : row->getY());
    glyph->resetOutline();
}

void AdjustRowItemsGlyphVisitor::visitFormCircle(FormCircleGlyph* glyph) {
    const Glyph* row = rowOf(glyph);
    const Rect band = row == nullptr ? Rect() : row->getBounds();
    moveToTop(glyph, band.top + (band.getHeight() - glyph->getHeight()) / 2);
    glyph->resetOutline();
}

void AdjustRowItemsGlyphVisitor::visitFormSquare(FormSquareGlyph* glyph) {
    const Glyph* row = rowOf(glyph);
    const Rect band = row == nullptr ? Rect() : row->getBounds();
    moveToTop(glyph, band.top + (band.getHeight() - glyph->getHeight()) / 2);
}

void AdjustRowItemsGlyphVisitor::visitFormRectangle(FormRectangleGlyph* glyph) {
    const Glyph* row = rowOf(glyph);
    if (row == nullptr)
        glyph->setBounds(glyph->getX(), 1, glyph->getWidth(), 0);
    else
        glyph->setBounds(glyph->getX(), row->getY() + 1, glyph->getWidth(), row->getHeight());
}

void AdjustRowItemsGlyphVisitor::visitPageBreak(PageBreakGlyph* glyph) {
    const Glyph* row = rowOf(glyph);
    const Rect band = row == nullptr ? Rect() : row->getBounds();
    const int width = band.getWidth() == -1 ? 5 : band.getWidth();
    glyph->setBounds(band.left, band.top, width, 1);
}

// Showing and hiding mini-worksheets.

void ShowMiniWksGlyphVisitor::visitFormVertLine(FormVertLineGlyph* glyph) {
    if (glyph->getAttribute() == 3)
        glyph->setVisible(!m_show);
    else if (glyph->getAttribute() == 4)
        glyph->setVisible(m_show);
    // Its rows may have moved.
    glyph->detachFromRows();
}

void ShowMiniWksGlyphVisitor::visitPageBreak(PageBreakGlyph* glyph) {
    if (!m_inWorksheet)
        glyph->setVisible(!m_show);
}

void ShowMiniWksGlyphVisitor::visitFormRow(FormRowGlyph* row, bool begin) {
    if (begin)
        return;
    if (m_inWorksheet) {
        for (int i = 0; i < row->getComponentCount(); ++i) {
            Glyph* item = row->getChildGlyph(i);
            item->setVisible(m_show);
            item->accept(*this);
        }
    } else if (m_heightChange != 0) {
        moveToTop(row, row->getY() + m_heightChange);
        AdjustRowItemsGlyphVisitor adjust(m_graphics);
        row->accept(adjust);
    }
}

void ShowMiniWksGlyphVisitor::visitFormWorksheet(FormWorksheetGlyph* worksheet, bool begin) {
    if (begin)
        return;
    m_heightChange += m_show ? worksheet->getHeight() : -worksheet->getHeight();
    // Its rows have moved with the worksheets above them; now their contents
    // follow the worksheet's state.
    for (int i = 0; i < worksheet->getComponentCount(); ++i) {
        const bool outer = m_inWorksheet;
        m_inWorksheet = true;
        worksheet->getChildGlyph(i)->accept(*this);
        m_inWorksheet = outer;
    }
    worksheet->setVisible(m_show);
}

} // namespace GlyphMgmt
