/*
 * Checks where glyphs land when a page is laid out: display lists become interview, report or help
 * pages, are measured for a right edge, and their bounds are compared with exact pixel numbers.
 * Tests either pass a DisplayListBuilder to interviewPage or reportPage, which compile the list,
 * keep the page in the fixture and measure it, or drive a compiler by hand and call measure
 * themselves. Positions come from measure, so it has to run before bounds are checked. Many
 * expected values are written as sums to show their parts, such as 10 of room above a paragraph
 * plus 13 for its line.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "glyphs/compilers/HelpGlyphCompiler.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/ListBoxGlyph.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using glyphtest::edges;
using screentest::textsIn;
using Edges = std::vector<int>;

// The field test stores its value under this identifier; the number has to match the 92 given to
// fieldText, or the page would read another form.
const Primitives::MVImmutableFormIdentifier Info(92, false);

// Fonts measure 8 pixels a character and 13 a line (ascent 10).
class ScreenLayoutTest : public screentest::ScreenTest {
protected:
    // An interview page of the list (its first text line is the title),
    // measured for the right edge.
    InterviewGlyph& interviewPage(DisplayListBuilder& builder, int right) {
        // The compiler takes a bare pointer, so the list goes into the fixture first, where it
        // outlives the compiler.
        list = builder.build();
        InterviewGlyphCompiler compiler(list.get(), sample.federal, 1);
        // A second call deletes the page of the first, so a reference returned earlier must not be
        // used after it.
        interview.reset(compiler.compileInterview());
        size = interview->measure(canvas.graphics(), right);
        return *interview;
    }
    // A report page of the list, in the report fonts, measured for the
    // right edge.
    ReportGlyph& reportPage(DisplayListBuilder& builder, int right) {
        list = builder.build();
        ReportGlyphCompiler compiler(list.get(), sample.federal, 1);
        // The fixture owns the page from here on; the compiler ends with this method, while the
        // page has to last through the test's checks.
        report.reset(compiler.createReportPage());
        size = report->measure(canvas.graphics(), right);
        return *report;
    }
    // The text glyph of that text.
    TextGlyph* word(Glyph& root, const std::string& text) {
        // The first exact match wins, and trailing blanks count: a word that is followed by
        // another is found as "aaaa ", not "aaaa". Without a match the failure is recorded but
        // does not end the test, and the caller gets null.
        for (TextGlyph* glyph : textsIn(root))
            if (glyph->getText() == text)
                return glyph;
        ADD_FAILURE() << "no word " << text;
        return nullptr;
    }

    glyphtest::Canvas canvas{700, 800};
    std::unique_ptr<InterviewGlyph> interview;
    std::unique_ptr<ReportGlyph> report;
    // Holds the result of the last interviewPage or reportPage call; a test that calls measure
    // itself does not change it.
    GraphicsMgmt::Size size;
};

// The title takes no room in the page. The first paragraph is empty and keeps only its 10 of room,
// the line break adds 0, and the last paragraph has 10 of room plus a line of 13, which puts "abc"
// at 20 and the page's end at 33.
TEST_F(ScreenLayoutTest, ParagraphsStackWithRoomAboveParagraphsButNotAboveLineBreaks) {
    DisplayListBuilder b;
    b.text(1, "Title").mark('P').mark('$').mark('P').text(1, "abc");
    InterviewGlyph& page = interviewPage(b, 600);
    // An interview page runs from its margin of 15 to the right edge.
    EXPECT_EQ(size.width, 585);
    EXPECT_EQ(size.height, 10 + 0 + 23);
    EXPECT_EQ(edges(page.getBounds()), (Edges{15, 0, 600, 33}));
    EXPECT_EQ(edges(page.getChildGlyph(0)->getBounds()), (Edges{15, 0, 600, 10}));
    EXPECT_EQ(edges(page.getChildGlyph(1)->getBounds()), (Edges{15, 10, 600, 10}));
    EXPECT_EQ(edges(page.getChildGlyph(2)->getBounds()), (Edges{15, 10, 600, 33}));
    EXPECT_EQ(edges(word(page, "abc")->getBounds()), (Edges{15, 20, 39, 33}));
}

// The blank counts toward a word's width, so "aaaa " and "bbbb " take 40 each. With 80 of the 100
// used, the 32 of "cccc" no longer fit, and it starts the second line at 13.
TEST_F(ScreenLayoutTest, WordsWrapAtThePageWidthKeepingTheirBlanks) {
    DisplayListBuilder b;
    b.text(1, "aaaa bbbb cccc");
    ReportGlyph& page = reportPage(b, 110); // 100 wide from the margin of 10
    EXPECT_EQ(edges(word(page, "aaaa ")->getBounds()), (Edges{10, 0, 50, 13}));
    EXPECT_EQ(edges(word(page, "bbbb ")->getBounds()), (Edges{50, 0, 90, 13}));
    EXPECT_EQ(edges(word(page, "cccc")->getBounds()), (Edges{10, 13, 42, 26}));
    EXPECT_EQ(size.height, 26);
}

// Four rows of 13 and 6 more make the box 58 high. Its child lies at half the width of 324, and 6
// below the box at 64, the same height at which the text after it starts.
TEST_F(ScreenLayoutTest, AListBoxIsAsHighAsItsRowsAndCentresWhatStandsUnderIt) {
    DisplayListBuilder b;
    b.text(1, "Title").listBox(4, false, -1).text(1, "a").mark('}').mark('$').text(1, "below");
    InterviewGlyph& page = interviewPage(b, 600);
    auto& box = static_cast<ListBoxGlyph&>(*page.getChildGlyph(0));
    EXPECT_EQ(edges(box.getBounds()), (Edges{15, 0, 15 + 324, 4 * 13 + 6}));
    EXPECT_EQ(box.getChildGlyph(0)->getLocation(), GraphicsMgmt::Point(15 + 162, 64));
    EXPECT_EQ(word(page, "below")->getY(), 64);
}

// The name without a bitmap still yields a glyph, but an empty one: its paragraph is just the 10
// of room. The second paragraph starts at 10, so its picture runs from 20 to 30, which is also the
// height of the page.
TEST_F(ScreenLayoutTest, PicturesTakeTheirBitmapsSizeOrNone) {
    installBitmap("pic", 20, 10);
    DisplayListBuilder b;
    b.text(1, "Title").mark('P');
    b.item('I').putText(4, "nosuchpicture");
    b.mark('P');
    b.item('I').putText(4, "pic");
    InterviewGlyph& page = interviewPage(b, 600);
    EXPECT_EQ(edges(page.getChildGlyph(0)->getChildGlyph(0)->getBounds()), (Edges{15, 10, 15, 10}));
    EXPECT_EQ(page.getChildGlyph(0)->getHeight(), 10);
    EXPECT_EQ(edges(page.getChildGlyph(1)->getChildGlyph(0)->getBounds()), (Edges{15, 20, 35, 30}));
    EXPECT_EQ(size.height, 10 + 20);
}

// A logical width of 20 gives 20 * 7 = 140 pixels, while "abc" itself measures 3 * 8 = 24.
// Alignment 1 therefore shifts the text by 116, and alignment 2 leaves a box of 140 - 58 = 82.
TEST_F(ScreenLayoutTest, ATextOfALogicalWidthGetsSevenPixelsACharacter) {
    ReportGlyphCompiler compiler(sample.federal);
    report.reset(compiler.beginReport(nullptr));
    compiler.addAlignedText(1, "abc", 1, 20);
    compiler.addAlignedText(1, "abc", 2, 20);
    compiler.addAlignedText(1, "abc", 1, -1);
    report->measure(canvas.graphics(), 600);
    // The texts are indexed in the order in which they were added above.
    const std::vector<TextGlyph*> texts = textsIn(*report);
    EXPECT_EQ(texts[0]->getWidth(), 140);
    EXPECT_EQ(texts[0]->getTextOffset(), 140 - 24);
    // Centred: the box loses the room left of the text.
    EXPECT_EQ(texts[1]->getWidth(), 140 - (70 - 12));
    // Right-aligned without a logical width: no offset.
    EXPECT_EQ(texts[2]->getTextOffset(), 0);
}

// The video is 595 wide on a page of 500, so centring gives a negative left edge: 250 - 297 = -47,
// with half of 595 rounded down. The centre is taken from the width alone, without the margin of
// 15. The text after it opens a paragraph with its own 10 of room.
TEST_F(ScreenLayoutTest, AVideoStandsCentredAcrossThePageAndEndsItsParagraph) {
    DisplayListBuilder b;
    b.text(1, "Title").mark('P');
    b.item('M').putText(4, "clip");
    b.text(1, "after");
    InterviewGlyph& page = interviewPage(b, 515); // 500 across
    const GlyphMgmt::Glyph* video = page.getChildGlyph(0)->getChildGlyph(0);
    EXPECT_EQ(edges(video->getBounds()), (Edges{250 - 297, 0, 250 - 297 + 595, 273}));
    EXPECT_EQ(word(page, "after")->getY(), 273 + 10);
    EXPECT_EQ(size.height, 273 + 10 + 13);
}

// Widths of 0 mark automatic cells. The middle column gets the 48 of "abcdef" rather than the 16
// of "ab", and the outer columns keep the 100 and 50 of the first row although the second row
// gives 0 there. The third column thus starts at 10 + 100 + 48 = 158.
TEST_F(ScreenLayoutTest, TableRowsArePaddedAndAutomaticColumnsTakeTheirWidestCell) {
    DisplayListBuilder b;
    b.table(0, 2, 0, 0);
    b.mark('w')
        .tableCell(100, 0)
        .text(1, "ab")
        .tableCell(0, 0)
        .text(1, "abcdef")
        .tableCell(50, 0)
        .text(1, "x");
    b.mark('w').tableCell(0, 0).text(1, "a").tableCell(0, 0).text(1, "ab").tableCell(0, 0).text(1, "y");
    b.mark('l').mark('P').text(1, "after");
    ReportGlyph& page = reportPage(b, 600);
    auto& table = static_cast<TableGlyph&>(*page.getChildGlyph(0));
    Glyph& first = *table.getChildGlyph(0);
    Glyph& second = *table.getChildGlyph(1);
    // 2 pixels above each row and below its tallest cell.
    EXPECT_EQ(edges(first.getBounds()), (Edges{10, 2, 208, 17}));
    EXPECT_EQ(edges(second.getBounds()), (Edges{10, 19, 208, 34}));
    EXPECT_EQ(table.getColumnWidths(), (std::vector<int>{100, 48, 50}));
    for (Glyph* row : {&first, &second}) {
        EXPECT_EQ(edges(row->getChildGlyph(1)->getBounds())[2] - edges(row->getChildGlyph(1)->getBounds())[0],
                  48);
        EXPECT_EQ(row->getChildGlyph(2)->getX(), 158);
    }
    EXPECT_EQ(word(page, "y")->getX(), 158);
    EXPECT_EQ(edges(table.getBounds()), (Edges{10, 0, 600, 32}));
    // The paragraph after the table starts from the last row's bottom at 34 and adds its 10 of
    // room.
    EXPECT_EQ(word(page, "after")->getY(), 34 + 10);
}

TEST_F(ScreenLayoutTest, ATableBegunInACellReplacesTheOuterTable) {
    // The compilers keep one table state, so the inner table's end leaves
    // no table open and the outer table's later items go nowhere.
    DisplayListBuilder b;
    b.table(0, 0, 0, 0).mark('w').tableCell(0, 0).text(1, "outer");
    b.table(0, 0, 0, 0).mark('w').tableCell(0, 0).text(1, "inner").tableCell(0, 0).text(1, "more");
    b.mark('l').tableCell(0, 0).text(1, "lost").mark('l').mark('P').text(1, "after");
    ReportGlyph& page = reportPage(b, 600);
    // The path runs through the outer table, its row and its cell to the cell's second child,
    // since the text "outer" comes first. The cast is unchecked and relies on that shape.
    auto& inner = static_cast<TableGlyph&>(
        *page.getChildGlyph(0)->getChildGlyph(0)->getChildGlyph(0)->getChildGlyph(1));
    // Both inner cells count as columns, so the cell with "more" still belonged to the inner
    // table.
    EXPECT_EQ(inner.getColumnWidths().size(), 2u);
    EXPECT_GT(word(page, "more")->getX(), word(page, "inner")->getX());
    EXPECT_GE(word(page, "after")->getY(), word(page, "inner")->getY() + word(page, "inner")->getHeight());
}

// Without padding and with line breaks instead of paragraphs, nothing but lines of 13 adds up: 0,
// 13 and 26, and a page height of 39. An "after" at 13 would mean that it was laid over the list
// item.
TEST_F(ScreenLayoutTest, WhatFollowsAListInATableCellStandsBelowIt) {
    DisplayListBuilder b;
    b.table(0, 0, 0, 0).mark('w').tableCell(200, 0).mark('$').text(1, "intro");
    b.beginList('*', 1).mark('c').text(1, "item").mark('~').mark('$').text(1, "after").mark('l');
    ReportGlyph& page = reportPage(b, 600);
    EXPECT_EQ(word(page, "intro")->getY(), 0);
    EXPECT_EQ(word(page, "item")->getY(), 13);
    EXPECT_EQ(word(page, "after")->getY(), 26);
    EXPECT_EQ(size.height, 39);
}

TEST_F(ScreenLayoutTest, RulesRunAcrossTheirParagraphAndReportLinesByTheirLength) {
    DisplayListBuilder b;
    b.text(1, "Title").rule(0, 5);
    InterviewGlyph& page = interviewPage(b, 600);
    // The rule spans the page from its margin to the right edge and has no height, so top and
    // bottom are equal.
    EXPECT_EQ(edges(page.getChildGlyph(0)->getChildGlyph(0)->getBounds()), (Edges{15, 0, 600, 0}));

    ReportGlyphCompiler compiler(sample.federal);
    // This page goes into its own member, so the interview page stays alive beside it.
    report.reset(compiler.beginReport(nullptr));
    compiler.addLine(0, 250);
    report->measure(canvas.graphics(), 600);
    EXPECT_EQ(report->getChildGlyph(0)->getChildGlyph(0)->getWidth(), 510);
}

// One indent unit is 5 pixels, so 2 units give 10 and 3 give 15. The first indent is cumulative
// and still holds for "b", "c" and "d"; the second adds its 15 for "c" alone, and "d" is back at
// 25.
TEST_F(ScreenLayoutTest, IndentsMoveTheLinesOfTheirParagraphAndACumulativeOneTheRest) {
    DisplayListBuilder b;
    b.text(1, "Title");
    b.mark('P').indent(true, 2).text(1, "a").mark('P').text(1, "b");
    b.mark('P').indent(false, 3).text(1, "c").mark('P').text(1, "d");
    InterviewGlyph& page = interviewPage(b, 600);
    // A cumulative indent counts once, for its paragraph and those after it.
    EXPECT_EQ(word(page, "a")->getX(), 15 + 10);
    EXPECT_EQ(word(page, "b")->getX(), 15 + 10);
    EXPECT_EQ(word(page, "c")->getX(), 15 + 10 + 15);
    EXPECT_EQ(word(page, "d")->getX(), 15 + 10);
}

// The help page has no margin, so its width is the full 400. The text made by compileHelpText
// stays open, and addHelpBullet adds to the same page.
TEST_F(ScreenLayoutTest, AHelpPageStandsItsBulletsAtItsLeftEdge) {
    installBitmap("hlpBullet", 8, 8);
    HelpGlyphCompiler compiler(nullptr, sample.federal, false);
    std::unique_ptr<HelpGlyph> page(compiler.compileHelpText("Read this", 1));
    compiler.addHelpBullet("a.htm", "first");
    const GraphicsMgmt::Size measured = page->measure(canvas.graphics(), 400);
    EXPECT_EQ(measured.width, 400);
    EXPECT_EQ(measured.height, page->getHeight());
    // "Read " and "this" are the first two children of the paragraph, which makes the bullet the
    // third.
    Glyph* bullet = page->getChildGlyph(0)->getChildGlyph(2);
    ASSERT_NE(dynamic_cast<ImageGlyph*>(bullet), nullptr);
    EXPECT_EQ(bullet->getX(), 0);
    // The bullet is drawn at 0 but keeps its place in the line: 9 characters take 72 and the
    // bullet 8, so its text starts at 80.
    EXPECT_EQ(word(*page, "first")->getX(), 72 + 8);
}

// The value is split into words like other text, and its 8 characters move the "!" by 64. With the
// field emptied, measuring the same page again is enough to show the fallback "(none)"; nothing is
// compiled anew.
TEST_F(ScreenLayoutTest, FieldValuesAreFetchedAnewAtEveryMeasure) {
    sample.federal.setFieldValue(Info, 1, 1, "Mary Ann", false);
    DisplayListBuilder b;
    b.text(1, "Title").mark('P').fieldText(1, 92, 0, 1, "(none)").text(1, "!");
    InterviewGlyph& page = interviewPage(b, 600);
    EXPECT_EQ(screentest::describe(page), "P0[fieldtext 'Mary ' 'Ann' '' '!']");
    EXPECT_EQ(word(page, "!")->getX(), 15 + 64);

    sample.federal.setFieldValue(Info, 1, 1, "", false);
    page.measure(canvas.graphics(), 600);
    EXPECT_EQ(screentest::describe(page), "P0[fieldtext '(none)' '' '!']");
}

// The paragraph with "a" ends at 10 + 13 = 23, where the section has to begin. The section's
// height is only required to be positive, and the position of "b" is computed from it, so a change
// of that height does not break the test.
TEST_F(ScreenLayoutTest, APreformattedSectionStandsBelowWhatIsAboveIt) {
    DisplayListBuilder b;
    b.text(1, "Title").mark('P').text(1, "a");
    b.mark('(').formId(92).origin(2, 0).text(1, "row").mark(')');
    b.mark('P').text(1, "b");
    InterviewGlyph& page = interviewPage(b, 600);
    auto* section = dynamic_cast<PreformattedGlyph*>(page.getChildGlyph(1));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->getY(), 23);
    EXPECT_EQ(section->getX(), 15);
    EXPECT_GT(section->getHeight(), 0);
    EXPECT_EQ(word(page, "b")->getY(), 23 + section->getHeight() + 10);
}

} // namespace
