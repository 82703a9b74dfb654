#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/DisplayListBuilder.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormLineGlyphs.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/RowGlyph.h"
#include "glyphs/kinds/TextGlyph.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using glyphtest::edges;

// Fonts measure 8 pixels a character and 13 a line (ascent 10, descent 3),
// so a row of texts is 13 pixels high and its baseline 10 below its top.
class FormPageLayoutTest : public glyphtest::GlyphTest {
protected:
    FormPageLayoutTest() : canvas(800, 600) {
        sample.federal.setMVInt16Property(ui_prop_interview_instance, 1);
    }

    FormGlyph& measure(DisplayListBuilder& builder) {
        sample.setPages(92, builder.build());
        FormGlyphCompiler compiler(
            sample.federal.getTaxForm(Primitives::MVImmutableFormIdentifier(92, false), 1));
        page.reset(compiler.compileForm());
        size = page->measure(canvas.graphics(), 500);
        return *page;
    }

    Glyph* row(int number) { return page->findChildWithKey(number); }
    Glyph* item(int rowNumber, int index) { return row(rowNumber)->getChildGlyph(index); }

    glyphtest::SampleReturn sample;
    glyphtest::Canvas canvas;
    std::unique_ptr<FormGlyph> page;
    GraphicsMgmt::Size size;
};

TEST_F(FormPageLayoutTest, ItemsTakeTheirPixelsAcrossFromTheGrid) {
    DisplayListBuilder b;
    b.origin(2, 10).alignedText('.', 1, 20, "Wages");
    b.origin(4, 10).text(1, "Wages");
    b.origin(6, 10).alignedText('C', 1, 20, "abcd");
    b.origin(8, 10).alignedText('C', 1, 1, "centred");
    // A line number right-aligned in the three characters before a box
    // ends where the box begins.
    b.origin(10, 160).alignedText('R', 1, 3, "7").origin(10, 166).field(4, 9);
    b.origin(12, 10).field(6, 9).origin(12, 40).field(3, 2);
    measure(b);

    struct Case {
        int row, index, left, width;
    } cases[] = {
        {2, 0, 38, 143},  // 7 * 10 / 2 + 3; 7 * 20 + 3
        {2, 1, 38, 143},  // the leader dots share the label's box
        {4, 0, 38, 40},   // no width: the text's own
        {6, 0, 93, 88},   // centred: in by 143 / 2 - 32 / 2
        {8, 0, 38, 10},   // centred but wider than its box: keeps its left
        {10, 0, 576, 11}, // right-aligned: ends 3 short of its box's 24
        {10, 1, 584, 66}, // a value box of 9 characters, "X" 13 high
        {12, 0, 38, 81},  // a list's box leaves room for the marker
        {12, 1, 143, 17}, // a check box is a square of its width
    };
    for (const Case& c : cases) {
        const Glyph* glyph = item(c.row, c.index);
        EXPECT_EQ(glyph->getX(), c.left) << "row " << c.row << " item " << c.index;
        EXPECT_EQ(glyph->getWidth(), c.width) << "row " << c.row << " item " << c.index;
    }
    EXPECT_EQ(item(10, 1)->getHeight(), 15);
    EXPECT_EQ(static_cast<FormFieldGlyph*>(item(10, 1))->getYPadding(), 1);
    EXPECT_EQ(item(12, 1)->getHeight(), 17);
}

TEST_F(FormPageLayoutTest, RowsStackAsHighAsTheirContentsOnTheirBaselines) {
    DisplayListBuilder b;
    b.origin(2, 0).text(1, "a").origin(3, 10).text(1, "b");
    b.origin(4, 0).text(1, "c").origin(4, 40).field(4, 9).origin(4, 80).field(3, 2);
    b.line(6, 0, 1, 40);
    b.origin(8, 0).text(1, "d");
    b.origin(11, 0).text(1, "e");
    b.origin(14, 0).text(1, "f");
    measure(b);

    struct Case {
        int row, top, height;
    } cases[] = {
        {2, 0, 13},   // a text
        {3, 0, 13},   // a half line shares the band of the row before it
        {4, 13, 15},  // the value box reaches one pixel above and below the text
        {6, 28, 5},   // only a line: the least a row with contents takes
        {8, 33, 13},  //
        {9, 33, 13},  // made on the way down to 11, sharing row 8's band
        {11, 46, 13}, // a half line that does not follow its even row
        {12, 59, 0},  // made on the way down to 14, empty
        {14, 59, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row(c.row)->getY(), c.top) << "row " << c.row;
        EXPECT_EQ(row(c.row)->getHeight(), c.height) << "row " << c.row;
    }
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 72);
    EXPECT_EQ(edges(page->getBounds()), (std::vector<int>{0, 0, 0, 72}));

    // Texts and boxes stand on the baseline, 11 below the top of row 4; the
    // check box stands on it too, rising above the row.
    EXPECT_EQ(row(4)->getBaseline(), 24);
    EXPECT_EQ(item(4, 0)->getY(), 14);
    EXPECT_EQ(item(4, 1)->getY(), 13);
    EXPECT_EQ(item(4, 2)->getY(), 24 - 17);
    // A half line's items hang from the top of the shared band.
    EXPECT_EQ(item(3, 0)->getY(), -10);
    // A rule lies along the top of its band.
    EXPECT_EQ(item(6, 0)->getY(), 28);
}

class WorksheetPageTest : public FormPageLayoutTest {
protected:
    // Rows 2 and 8 on the page, rows 4 and 6 a mini-worksheet between them:
    // 13 + 31 + 13 with the worksheet's gap of 5.
    void SetUp() override {
        DisplayListBuilder b;
        b.origin(2, 0).text(1, "above");
        b.line(2, 100, 3, 6).line(2, 110, 4, 6).line(2, 120, 2, 6);
        b.worksheet(4, 0).text(1, "in").mark(';').worksheet(6, 0).text(1, "in");
        b.origin(8, 0).text(1, "below").mark(':');
        measure(b);
    }

    Glyph* worksheet() { return page->getChildGlyph(1); }
    Glyph* line(int index) { return item(2, 1 + index); }
};

TEST_F(WorksheetPageTest, MeasuringShowsTheWorksheetsWithTheirGap) {
    EXPECT_EQ(size.height, 13 + 13 + 13 + 5 + 13);
    EXPECT_EQ(worksheet()->getY(), 13);
    EXPECT_EQ(worksheet()->getHeight(), 5 + 26);
    EXPECT_EQ(row(8)->getY(), 44);
    EXPECT_TRUE(page->areMiniWorksheetsShown());
    // The state of a page that shows its worksheets: the hidden-only line
    // and the break outside the worksheet are hidden.
    EXPECT_FALSE(line(0)->isVisible());
    EXPECT_TRUE(line(1)->isVisible());
    EXPECT_TRUE(item(4, 1)->isVisible());
    EXPECT_FALSE(item(8, 1)->isVisible());
}

TEST_F(WorksheetPageTest, HidingMovesTheRowsBelowUpAndShowingPutsThemBack) {
    const GraphicsMgmt::Size hidden = page->showMiniWorksheets(canvas.graphics(), false);
    EXPECT_EQ(hidden.height, 57 - 31);
    EXPECT_EQ(row(8)->getY(), 44 - 31);
    EXPECT_EQ(item(8, 0)->getY(), 44 - 31);
    EXPECT_FALSE(worksheet()->isVisible());
    EXPECT_FALSE(item(4, 0)->isVisible());
    EXPECT_TRUE(line(0)->isVisible());
    EXPECT_FALSE(line(1)->isVisible());
    EXPECT_TRUE(item(8, 1)->isVisible());
    // The flag tells how the page was measured, not how it looks.
    EXPECT_TRUE(page->areMiniWorksheetsShown());

    // A vertical line follows its rows at its next paint.
    page->paint(canvas.graphics());
    EXPECT_EQ(line(2)->getY(), 0);
    EXPECT_EQ(line(2)->getHeight(), 13);

    const GraphicsMgmt::Size shown = page->showMiniWorksheets(canvas.graphics(), true);
    EXPECT_EQ(shown.height, 57);
    EXPECT_EQ(row(8)->getY(), 44);
    EXPECT_TRUE(worksheet()->isVisible());
    EXPECT_TRUE(item(4, 0)->isVisible());
    EXPECT_FALSE(item(8, 1)->isVisible());
    page->paint(canvas.graphics());
    EXPECT_EQ(line(2)->getHeight(), 44);
}

TEST_F(WorksheetPageTest, AskingForTheStateThePageIsInChangesNothing) {
    EXPECT_EQ(page->showMiniWorksheets(canvas.graphics(), true).height, 57);
    EXPECT_EQ(row(8)->getY(), 44);
    page->showMiniWorksheets(canvas.graphics(), false);
    EXPECT_EQ(page->showMiniWorksheets(canvas.graphics(), false).height, 26);
    EXPECT_EQ(row(8)->getY(), 13);
    EXPECT_EQ(item(8, 0)->getY(), 13);
    EXPECT_FALSE(worksheet()->isVisible());
}

TEST_F(FormPageLayoutTest, ASectionIsAsWideAsItsContents) {
    DisplayListBuilder b;
    b.origin(2, 10).text(1, "abc").origin(4, 20).alignedText('.', 1, 10, "x");
    const DataMgmt::DisplayListPtr list = b.build();
    PreformattedGlyphCompiler compiler(sample.federal);
    std::unique_ptr<PreformattedGlyph> section(compiler.createPreformattedGlyph());
    for (int i = 0; i < list->getItemCount(); ++i)
        compiler.handleItem(list->getItem(i).get());

    const GraphicsMgmt::Size measured = section->measure(canvas.graphics(), 500);
    EXPECT_EQ(measured.height, 26);
    // From the text at 38 to the end of the dotted box at 73 + 73.
    EXPECT_EQ(edges(section->getBounds()), (std::vector<int>{0, 0, 146 - 38, 26}));
}

} // namespace
