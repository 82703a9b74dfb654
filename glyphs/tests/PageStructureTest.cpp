/*
 * Checks how a table moves its cells when a column is resized, and how lines and page breaks draw
 * themselves. No layout runs: the tests set all bounds by hand, so the expected positions follow
 * from simple sums. The table tests build rows with addRow, call setColumnWidth and then read back
 * the width list and the positions of cells and words. The drawing tests paint onto a recording
 * canvas and compare the calls it logged.
 */
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "toolkit/graphics/ColorPool.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;

// Bounds at every level are page coordinates, not offsets from the parent, so moving a cell has to
// move the paragraph and the word inside it as well.
class PageStructureTest : public glyphtest::GlyphTest {
protected:
    // A row of cells 100 wide and 20 high side by side from x 0, each with a
    // paragraph and a word inside; `automatic` cells have automatic width.
    TableRowGlyph* addRow(TableGlyph& table, int cells, std::vector<bool> automatic = {}) {
        // The number is the count of rows before this one is appended, so the first row gets 0.
        // Appending first would make it one too high.
        auto* row = new TableRowGlyph(table.getComponentCount());
        table.appendChild(row);
        for (int i = 0; i < cells; ++i) {
            auto* cell = new TableCellGlyph(Point(i, row->getRowNumber()), 100 * i, 100, 1);
            cell->setBounds(100 * i, 0, 100, 20);
            // The list may be shorter than the row; cells beyond its end, and so all cells by
            // default, have a fixed width.
            cell->setAutoWidth(i < static_cast<int>(automatic.size()) && automatic[i]);
            row->appendChild(cell);
            auto* paragraph = new ParagraphGlyph(0);
            paragraph->setBounds(100 * i + 2, 2, 96, 16);
            cell->appendChild(paragraph);
            auto* word = new TextGlyph(1, "cell", 0);
            // The word starts 4 to the right of its cell, so the words of cells 0, 1 and 2 begin
            // at 4, 104 and 204.
            word->setBounds(100 * i + 4, 4, 32, 13);
            paragraph->appendChild(word);
        }
        return row;
    }

    static std::vector<int> lefts(TableRowGlyph* row) {
        std::vector<int> result;
        for (int i = 0; i < row->getComponentCount(); ++i)
            result.push_back(row->getChildGlyph(i)->getX());
        return result;
    }

    // Goes from the cell to its paragraph to its word, the nesting addRow makes; other rows would
    // not fit.
    static int wordLeft(TableRowGlyph* row, int cell) {
        return row->getChildGlyph(cell)->getChildGlyph(0)->getChildGlyph(0)->getX();
    }
};

// Column 1 grows by 30, so cell 2 goes from 200 to 230 and its word from 204 to 234. Cell 1 only
// gets wider and keeps its left edge.
TEST_F(PageStructureTest, WideningAColumnMovesTheCellsBehindItWithTheirText) {
    TableGlyph table(1, 2);
    table.getColumnWidths() = {100, 100, 100};
    TableRowGlyph* full = addRow(table, 3);
    TableRowGlyph* shorter = addRow(table, 1);

    table.setColumnWidth(1, 130);

    EXPECT_EQ(table.getColumnWidths(), (std::vector<int>{100, 130, 100}));
    EXPECT_EQ(lefts(full), (std::vector<int>{0, 100, 230}));
    EXPECT_EQ(full->getChildGlyph(1)->getWidth(), 130);
    EXPECT_EQ(full->getChildGlyph(1)->getHeight(), 20);
    EXPECT_EQ(wordLeft(full, 0), 4);
    EXPECT_EQ(wordLeft(full, 1), 104); // the resized cell's own contents stay
    EXPECT_EQ(wordLeft(full, 2), 234);
    // A row without that column is left as it was.
    EXPECT_EQ(lefts(shorter), (std::vector<int>{0}));
    EXPECT_EQ(shorter->getChildGlyph(0)->getWidth(), 100);
}

// The -1 entries of the automatic columns are no widths to add up. The cells' own width of 100
// counts instead: cell 1 starts at 60 and cell 2 at 60 + 100 = 160, and the words keep their
// distance of 4.
TEST_F(PageStructureTest, AutomaticCellsBehindAResizedColumnFollowOneAnother) {
    TableGlyph table(0, 0);
    table.getColumnWidths() = {100, -1, -1};
    TableRowGlyph* row = addRow(table, 3, {false, true, true});

    table.setColumnWidth(0, 60);

    EXPECT_EQ(lefts(row), (std::vector<int>{0, 60, 160}));
    EXPECT_EQ(wordLeft(row, 1), 64);
    EXPECT_EQ(wordLeft(row, 2), 164);
}

TEST_F(PageStructureTest, AColumnTheFirstRowLackedGetsAWidthEntry) {
    // The first row gave two widths; a later row has four cells.
    TableGlyph table(0, 0);
    table.getColumnWidths() = {100, 100};
    addRow(table, 2);
    TableRowGlyph* wider = addRow(table, 4);

    // Column 3 lies two past the end of the list. The list grows to four entries, and column 2,
    // whose width nobody gave, is filled with -1.
    table.setColumnWidth(3, 50);

    EXPECT_EQ(table.getColumnWidths(), (std::vector<int>{100, 100, -1, 50}));
    EXPECT_EQ(wider->getChildGlyph(3)->getWidth(), 50);
}

TEST_F(PageStructureTest, TableCellsKeepWhatTheCompilerGaveThem) {
    TableCellGlyph cell(Point(2, 5), 240, 25, TableCellGlyph::PercentUnit);
    // The bounds' width differs from the 25 percent given above, so that mixing up the two would
    // show.
    cell.setBounds(240, 0, 120, 20);
    EXPECT_EQ(cell.getWidth(), 25); // the item's width, not the bounds'
    EXPECT_EQ(cell.getBounds().getWidth(), 120);
    EXPECT_TRUE(cell.isWidthPercent());
    EXPECT_EQ(cell.getXOffset(), 240);
    EXPECT_EQ(cell.getCell(), Point(2, 5));
    EXPECT_FALSE(cell.isAutoWidth());
}

// The end points come from the bounds, not from the points given to the constructor: 10 + 150 =
// 160 at height 30, and 10 + 20 = 30 at x 40. The third line lies at 60, below the clip's lower
// edge of 50, and is not drawn.
TEST_F(PageStructureTest, LinesOfNoHeightAreDrawnWhereTheyLieInTheClip) {
    glyphtest::Canvas canvas(200, 100);
    canvas.clipTo(0, 0, 200, 50);
    LineGlyph horizontal(0, Point(0, 4), Point(-1, 4));
    horizontal.setBounds(10, 30, 150, 0);
    LineGlyph vertical(9, Point(3, 1), Point(3, 9)); // an attribute beyond the table
    vertical.setBounds(40, 10, 0, 20);
    LineGlyph outside(1, Point(), Point());
    outside.setBounds(10, 60, 150, 0);

    horizontal.paint(canvas.graphics());
    vertical.paint(canvas.graphics());
    outside.paint(canvas.graphics());

    EXPECT_EQ(canvas.drawn(), (std::vector<std::string>{"LineTo 160,30", "LineTo 40,30"}))
        << canvas.journal().dump();
    // Covers the attribute 9 as well: it draws in the border colour like attribute 0.
    for (const auto* line : canvas.calls("LineTo"))
        EXPECT_EQ(glyphtest::plain(line->penColor), glyphtest::poolColor(GraphicsMgmt::ColorId_FormBorders));
    // The -1 is kept as it was given; setting bounds and painting do not resolve it.
    EXPECT_EQ(horizontal.getLogRect().right, -1);
}

// Only the upper edge of the 2 high box is ruled, from 0,40 to 200,40.
TEST_F(PageStructureTest, APageBreakRulesItsTopEdgeInTheFieldColour) {
    glyphtest::Canvas canvas(200, 100);
    PageBreakGlyph pageBreak(true);
    pageBreak.setBounds(0, 40, 200, 2);
    pageBreak.paint(canvas.graphics());
    EXPECT_EQ(canvas.drawn(), std::vector<std::string>{"LineTo 200,40"});
    EXPECT_EQ(glyphtest::plain(canvas.calls("LineTo")[0]->penColor),
              glyphtest::poolColor(GraphicsMgmt::ColorId_FormField));
    EXPECT_EQ(canvas.calls("MoveToEx").back()->coords, (std::vector<LONG>{0, 40}));
}

} // namespace
