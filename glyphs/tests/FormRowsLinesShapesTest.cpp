/*
 * Checks where form rows, the vertical lines between them, small shapes and row baselines end up
 * in pixels. A test builds a few glyphs by hand, gives them bounds, paints them on an in-memory
 * canvas and reads back either the geometry the glyphs worked out or the drawing calls in the
 * canvas's journal. The order matters: vertical lines find their rows and triangles their corners
 * while being painted, and both keep the result until told to forget it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/ShapeGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"

namespace {

using namespace GlyphMgmt;
using GraphicsMgmt::Point;
using GraphicsMgmt::Size;

class FormRowsLinesShapesTest : public glyphtest::GlyphTest {
protected:
    FormRowsLinesShapesTest() : canvas(400, 400), page(DataMgmt::TaxFormHandle()) {}

    // A row of the container under its number, 20 high from the top given.
    FormRowGlyph* addRow(Glyph& container, int number, int top) {
        auto* row = new FormRowGlyph(number);
        container.appendChildWithKey(row, number);
        row->setBounds(0, top, 300, 20);
        return row;
    }

    // Hangs the line under its own start row. The height of 0 does not last: attaching the line to
    // its rows sets its vertical extent, while x stays at 50.
    template <class Line> Line* addLine(Line* line) {
        line->getStartRow()->appendChild(line);
        line->setBounds(50, 0, 0, 0);
        return line;
    }

    static std::vector<int> span(const Glyph* line) {
        return {line->getY(), line->getY() + line->getHeight()};
    }

    glyphtest::Canvas canvas;
    FormGlyph page;
};

// Row numbers count half lines, so 4 and 5 share the band at 0, and 10 and 11 the band at 60. An
// odd number means the middle of its 20 high band: 5 gives 0 + 10 = 10 and 11 gives 60 + 10 = 70.
TEST_F(FormRowsLinesShapesTest, AVerticalLineRunsFromTheTopOfItsStartRowToTheTopOfItsStopRow) {
    FormRowGlyph* row4 = addRow(page, 4, 0);
    FormRowGlyph* row5 = addRow(page, 5, 0);
    addRow(page, 6, 20);
    addRow(page, 8, 40);
    FormRowGlyph* row10 = addRow(page, 10, 60);
    FormRowGlyph* row11 = addRow(page, 11, 60);

    auto* full = addLine(new FormVertLineGlyph(2, Point(10, 4), Point(10, 10), row4, nullptr));
    // From a half line to a half line: middle of a band to middle of a band.
    auto* halves = addLine(new FormVertLineGlyph(2, Point(10, 5), Point(10, 11), row5, nullptr));
    // A stop row without a row: the last row of the page.
    auto* beyond = addLine(new FormVertLineGlyph(2, Point(10, 4), Point(10, 7), row4, nullptr));
    page.paint(canvas.graphics());
    EXPECT_EQ(span(full), (std::vector<int>{0, 60}));
    EXPECT_EQ(full->getEndRow(), row10);
    EXPECT_EQ(span(halves), (std::vector<int>{10, 70}));
    // No row 7 exists, so the line ends at row 11. Its bottom is that row's plain top, 60, with no
    // half band added although 7 is odd.
    EXPECT_EQ(span(beyond), (std::vector<int>{0, 60}));
    EXPECT_EQ(beyond->getEndRow(), row11);
    EXPECT_EQ(full->getX(), 50);

    // Attached lines keep their pixels until they are detached.
    row10->setBounds(0, 90, 300, 20);
    // Row 10 now sits at 90, but this paint finds the line already attached and leaves its bottom
    // at 60. After detachFromRows() the next paint looks the rows up again and reaches 90.
    page.paint(canvas.graphics());
    EXPECT_EQ(span(full), (std::vector<int>{0, 60}));
    full->detachFromRows();
    EXPECT_EQ(full->getEndRow(), nullptr);
    page.paint(canvas.graphics());
    EXPECT_EQ(span(full), (std::vector<int>{0, 90}));
}

TEST_F(FormRowsLinesShapesTest, AHideShowLineCountsOnlyTheRowsOutsideMiniWorksheets) {
    FormRowGlyph* row10 = addRow(page, 10, 0);
    auto* worksheet = new FormWorksheetGlyph();
    page.appendChild(worksheet);
    addRow(*worksheet, 12, 20);
    addRow(*worksheet, 14, 40);
    addRow(*worksheet, 16, 60);
    addRow(page, 18, 80);
    addRow(page, 20, 100);
    FormRowGlyph* row22 = addRow(page, 22, 120);
    addRow(page, 24, 140);

    // The stop number is not looked up as such: 10 to 16 is three steps of two, and three rows on
    // from row 10, leaving out 12, 14 and 16 in the worksheet, come 18, 20 and 22. The line
    // therefore ends at row 22's top, 120, and not at row 16's, 60.
    auto* line = addLine(new FormVertHideShowLineGlyph(3, Point(10, 10), Point(10, 16), row10));
    line->attachToRows();
    EXPECT_EQ(line->getEndRow(), row22);
    EXPECT_EQ(span(line), (std::vector<int>{0, 120}));
}

// The box covers x 10 to 17 and y 20 to 35. For kind 3 the middle is 13 and the half width 7,
// which gives 6 and 20, so the corners reach beyond the box on both sides.
TEST_F(FormRowsLinesShapesTest, TrianglesTakeTheirCornersFromTheirBoxAtTheFirstPaint) {
    struct Case {
        unsigned kind;
        std::vector<int> corners; // x, y of each corner
    } cases[] = {
        {0, {10, 22, 17, 29, 10, 36}}, // points right, moved down by one
        {1, {10, 19, 10, 36, 17, 36}}, // right angle at the bottom left
        {2, {10, 20, 10, 37, 17, 20}}, // right angle at the top left
        {3, {6, 20, 20, 20, 13, 32}},  // points down, twice as wide as its box
        {4, {17, 22, 10, 29, 17, 36}}, // points left, moved down by one
        {5, {6, 36, 20, 36, 13, 24}},  // points up
        {6, {}},                       // unknown: no corners
    };
    for (const Case& c : cases) {
        // Each case needs a fresh triangle, as the corners of an earlier paint would be kept.
        FormTriangleGlyph triangle(c.kind, Point(), 1);
        triangle.setBounds(10, 20, 8, 16);
        triangle.paint(canvas.graphics());
        std::vector<int> corners;
        for (int i = 0; i < triangle.getOutline().getPointCount(); ++i) {
            corners.push_back(triangle.getOutline().getPoint(i).x);
            corners.push_back(triangle.getOutline().getPoint(i).y);
        }
        EXPECT_EQ(corners, c.corners) << "kind " << c.kind;
    }

    // Moved, it keeps drawing its old corners until they are forgotten.
    FormTriangleGlyph triangle(3, Point(), 1);
    triangle.setBounds(10, 20, 8, 16);
    triangle.paint(canvas.graphics());
    triangle.setBounds(110, 20, 8, 16);
    triangle.paint(canvas.graphics());
    EXPECT_EQ(triangle.getOutline().getPoint(0).x, 6);
    triangle.resetOutline();
    triangle.paint(canvas.graphics());
    EXPECT_EQ(triangle.getOutline().getPoint(0).x, 106);
}

TEST_F(FormRowsLinesShapesTest, ShapesPaintInTheirOwnColours) {
    FormSquareGlyph square(Point(), 1);
    square.setBounds(10, 10, 7, 7);
    square.setFillColorId(GraphicsMgmt::ColorId_Blue);
    FormRectangleGlyph band(Point(), Size(5, -1));
    band.setBounds(30, 10, 38, 13);
    band.setFillColorId(GraphicsMgmt::ColorId_FormFieldCalculated);
    FormCircleGlyph dot(Point(), 1);
    dot.setBounds(80, 10, 5, 5);
    const std::size_t mark = canvas.journal().mark();
    square.paint(canvas.graphics());
    band.paint(canvas.graphics());
    dot.paint(canvas.graphics());

    const auto squares = canvas.calls("Rectangle", mark);
    // ASSERT ends the test on a wrong count, before squares[0] could read past the end.
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(glyphtest::plain(squares[0]->brushColor), glyphtest::poolColor(GraphicsMgmt::ColorId_Blue));
    EXPECT_EQ(glyphtest::plain(squares[0]->penColor), glyphtest::poolColor(GraphicsMgmt::ColorId_Black));
    // A band is filled without an outline.
    const auto bands = canvas.calls("ExtTextOutA", mark);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(glyphtest::plain(bands[0]->bkColor),
              glyphtest::poolColor(GraphicsMgmt::ColorId_FormFieldCalculated));
    EXPECT_EQ(canvas.calls("Ellipse", mark).size(), 1u);

    // Outside the painted area nothing is drawn.
    canvas.clipTo(200, 200, 300, 300);
    const std::size_t clipped = canvas.journal().mark();
    square.paint(canvas.graphics());
    dot.paint(canvas.graphics());
    // drawn() does not look for ExtTextOutA, the call a band is filled with, so this check would
    // not notice a band.
    EXPECT_TRUE(canvas.drawn(clipped).empty());
}

TEST_F(FormRowsLinesShapesTest, ARowsBaselineIsItsLargestAscentAndItsHeightAddsTheLargestDescent) {
    glyphtest::SampleReturn sample;
    const DataMgmt::FormFieldHandle amount =
        sample.federal.getTaxForm(Primitives::MVImmutableFormIdentifier(92, false), 1)
            .getFormField(Primitives::MVImmutableIdentifier(4));
    FormRowGlyph row(4);
    row.setBounds(0, 30, 300, 0);
    // Never computed, the baseline is the row's top.
    EXPECT_EQ(row.getBaseline(), 30);

    auto* text = new TextGlyph(0, "Wages", 1, Point(), -1);
    row.appendChild(text);
    auto* box = new FormFieldTextGlyph(amount, Point(), 9);
    box->setYPadding(1);
    row.appendChild(box);
    // Neither corners nor check boxes nor lines raise the row.
    auto* corner = new FormTriangleGlyph(1, Point(), 1);
    corner->setBounds(0, 0, 8, 16);
    row.appendChild(corner);
    row.appendChild(new FormRowLineGlyph(1, Point(0, 4), Point(20, 4)));
    // The text reaches 10 above the baseline and 3 below; the box's padding of 1 makes that 11 and
    // 4. The return value is the row's height, 15, while getBaseline() adds the 11 to the row's
    // top of 30. The corner is 16 high and would have changed the result had it counted.
    EXPECT_EQ(row.calcBaseline(canvas.graphics()), 11 + 4);
    EXPECT_EQ(row.getBaseline(), 30 + 11);
    EXPECT_EQ(text->getAscent(), 10);
    EXPECT_EQ(box->getAscentOffset(), 11);

    // An arrow is as high as its box, above the baseline.
    auto* arrow = new FormTriangleGlyph(0, Point(), 1);
    arrow->setBounds(0, 0, 8, 16);
    row.appendChild(arrow);
    // The arrow now gives the largest ascent, 16, while the descent of 4 still comes from the box,
    // so the height is 20.
    EXPECT_EQ(row.calcBaseline(canvas.graphics()), 16 + 4);
}

TEST_F(FormRowsLinesShapesTest, ARowPresentsItsLineGlyphsAfterItsChildren) {
    RowGlyph row;
    row.setKey(1);
    auto* child = new TextGlyph(0, "child", 1, Point(), -1);
    child->setKey(2);
    child->setBounds(0, 5, 40, 13);
    row.appendChild(child);
    TextGlyph word(0, "word", 1, Point(), -1);
    word.setKey(3);
    // The row gets a pointer to a glyph on the stack, so it must not delete it; clearLineGlyphs()
    // takes the pointer out again at the end.
    row.addLineGlyph(&word);
    // A child is announced by enterChild() before its own visit, a line glyph is not: there is no
    // "enter 3".
    EXPECT_EQ(glyphtest::visitLog(row),
              (std::vector<std::string>{"row+ 1", "enter 2", "text 2", "text 3", "row- 1"}));

    word.setBounds(100, 5, 40, 13);
    const std::size_t mark = canvas.journal().mark();
    row.paint(canvas.graphics());
    const auto texts = canvas.calls("TextOutA", mark);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1]->text, "word");
    row.clearLineGlyphs();
    EXPECT_TRUE(row.getLineGlyphs().empty());
}

} // namespace
