/*
 * Compiles hand-made display lists into interview pages and checks where each item ends up. The
 * lists are flat: marks open and close paragraphs, lists, tables and preformatted sections, and
 * the tests follow which container the next item falls into. The fixture's compile returns the
 * page, and the compiler stays at hand afterwards to be asked for its tab stops, form, video or a
 * section still open. Those answers belong to the latest compile.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/DynamicTextGlyph.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/MarkerGlyphs.h"
#include "glyphs/kinds/ParagraphGlyph.h"
#include "glyphs/kinds/RadioButtonGroup.h"
#include "glyphs/kinds/TableGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using screentest::describe;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ScreenCompilerTest : public screentest::ScreenTest {};

TEST_F(ScreenCompilerTest, ParagraphItemsOpenSiblingParagraphsOfWords) {
    DisplayListBuilder b;
    b.mark('P').text(1, "Hello  big world").mark('$').text(3, "x");
    // The text is cut into words that keep the blanks after them, so 'Hello  ' has two and 'world'
    // none. Putting the words together gives back the text.
    EXPECT_EQ(describe(compile(b)), "P0['Hello  ' 'big ' 'world'] P1['x']");
    // The fonts pass through the compiler's translator, here unchanged.
    EXPECT_EQ(screentest::textsIn(*page).back()->getFontId(), 3);
}

TEST_F(ScreenCompilerTest, AnEmptyListGivesAnEmptyPageAndFocusOrder) {
    DisplayListBuilder b;
    InterviewGlyph& root = compile(b);
    EXPECT_EQ(root.getComponentCount(), 0);
    // The tab stops exist even for a page without items, so callers can ask for the count without
    // a test for null.
    EXPECT_EQ(compiler->getTabStops()->getCount(), 0);
}

TEST_F(ScreenCompilerTest, ListItemsAreLabelledByTheListsStyle) {
    struct Case {
        unsigned char style;
        int start;
        std::string labels;
    };
    // The letters run out after z: a list that starts at 25 gives y, z and then the number 27. The
    // expected string for the unknown style is the two blanks that join three empty labels.
    const Case cases[] = {
        {'1', 3, "3. 4. 5."},   {'A', 1, "A. B. C."},   {'a', 25, "y. z. 27."}, {'i', 1, "i. ii. iii."},
        {'I', 4, "IV. V. VI."}, {'1', -1, "-1. 0. 1."}, {'x', 1, "  "}, // an unknown style: empty labels
    };
    for (const Case& c : cases) {
        DisplayListBuilder b;
        // The first 'c' needs no '$' before it, as a list opens a paragraph for its first item.
        // The later items are separated by '$', and '~' ends the list.
        b.beginList(c.style, c.start)
            .mark('c')
            .text(1, "a")
            .mark('$')
            .mark('c')
            .mark('$')
            .mark('c')
            .mark('~');
        Glyph& list = *compile(b).getChildGlyph(0);
        std::string labels;
        // The label is the first child of its paragraph, ahead of any text of the item.
        for (int i = 0; i < list.getComponentCount(); ++i)
            labels += (i > 0 ? " " : "") +
                      static_cast<TextGlyph*>(list.getChildGlyph(i)->getChildGlyph(0))->getText();
        EXPECT_EQ(labels, c.labels) << "style " << c.style;
    }
}

TEST_F(ScreenCompilerTest, BulletListItemsBeginWithADot) {
    DisplayListBuilder b;
    b.beginList('*', 1).mark('c').text(1, "a").mark('$').mark('c').text(1, "b").mark('~').mark('P').text(
        1, "after");
    EXPECT_EQ(describe(compile(b)), "list*[P1[dot 'a'] P1[dot 'b']] P0['after']");
    // Outside a list the item is the same dot.
    DisplayListBuilder plain;
    plain.mark('P').mark('c');
    EXPECT_EQ(describe(compile(plain)), "P0[dot]");
}

TEST_F(ScreenCompilerTest, AnOuterNumberedListCountsOnFromItsInnerList) {
    DisplayListBuilder b;
    b.beginList('1', 1).mark('c').text(1, "a");
    b.beginList('1', 1).mark('c').text(1, "x").mark('$').mark('c').text(1, "y").mark('~');
    b.mark('$').mark('c').text(1, "b").mark('~');
    // The inner list takes 1 and 2, and the outer one goes on with 3 where a count of its own
    // would give 2. The inner list is a child of the outer one and stands beside the paragraph of
    // 'a', not in it.
    EXPECT_EQ(describe(compile(b)), "list1[P1['1.' 'a'] list1[P1['1.' 'x'] P1['2.' 'y']] P1['3.' 'b']]");
}

TEST_F(ScreenCompilerTest, ListsAndTablesStandBesideTheParagraphBeforeThem) {
    // A list begun in a cell without a paragraph goes under the page.
    DisplayListBuilder inCell;
    // There is no 'c' in this list, so its paragraph has no dot.
    inCell.table(0, 0, 0, 0).mark('w').tableCell(100, 0).beginList('*', 1).text(1, "a").mark('~');
    EXPECT_EQ(describe(compile(inCell)), "table[row[cell]] list*[P1['a']]");

    // A table begun in a paragraph stands after it, and the next paragraph
    // after the table.
    DisplayListBuilder afterText;
    // A text in a cell needs no paragraph item: a P1 is opened for it.
    afterText.mark('P').text(1, "a").table(0, 0, 0, 0).mark('w').tableCell(0, 0).text(1, "b");
    // Ending the table with 'l' first is what sends the next paragraph to the page and not into
    // the cell.
    afterText.mark('l').mark('P').text(1, "c");
    EXPECT_EQ(describe(compile(afterText)), "P0['a'] table[row[cell[P1['b']]]] P0['c']");
}

TEST_F(ScreenCompilerTest, LaterRowsTakeTheFirstRowsColumnWidths) {
    DisplayListBuilder b;
    b.table(1, 2, 0, 0);
    // A width of 0 makes the column automatic, which is stored as -1. The 4 on the last cell marks
    // its 50 as a percentage.
    b.mark('w').tableCell(100, 0).tableCell(0, 0).tableCell(50, 4);
    b.mark('w').tableCell(30, 0).tableCell(30, 0).tableCell(30, 0);
    // A later row with more cells than the first: the further column is
    // automatic.
    b.mark('w').tableCell(10, 0).tableCell(10, 0).tableCell(10, 0).tableCell(10, 0);
    b.mark('l');
    auto& table = static_cast<TableGlyph&>(*compile(b).getChildGlyph(0));
    EXPECT_EQ(table.getColumnWidths(), (std::vector<int>{100, -1, 50, -1}));
    struct Expected {
        int width;
        bool automatic;
        int xOffset;
    };
    // An offset is the sum of the widths before it, and the -1 of an automatic column is added as
    // it stands: 0, then 100, then 100 - 1 = 99, then 99 + 50 = 149. The widths of 30 and 10 that
    // the later rows ask for appear nowhere.
    const std::vector<std::vector<Expected>> rows = {
        {{100, false, 0}, {-1, true, 100}, {50, false, 99}},
        {{100, false, 0}, {-1, true, 100}, {50, false, 99}},
        {{100, false, 0}, {-1, true, 100}, {50, false, 99}, {-1, true, 149}},
    };
    ASSERT_EQ(table.getComponentCount(), 3);
    for (int r = 0; r < 3; ++r) {
        Glyph& row = *table.getChildGlyph(r);
        // Has to stop the test on a mismatch, since the loop below indexes the expected cells by
        // the row's own count.
        ASSERT_EQ(row.getComponentCount(), static_cast<int>(rows[r].size()));
        for (int c = 0; c < row.getComponentCount(); ++c) {
            auto& cell = static_cast<TableCellGlyph&>(*row.getChildGlyph(c));
            EXPECT_EQ(cell.getWidth(), rows[r][c].width) << r << "," << c;
            EXPECT_EQ(cell.isAutoWidth(), rows[r][c].automatic) << r << "," << c;
            EXPECT_EQ(cell.getXOffset(), rows[r][c].xOffset) << r << "," << c;
            // The column comes first in the point, the row second.
            EXPECT_EQ(cell.getCell(), GraphicsMgmt::Point(c, r));
        }
    }
    EXPECT_TRUE(static_cast<TableCellGlyph&>(*table.getChildGlyph(0)->getChildGlyph(2)).isWidthPercent());
}

TEST_F(ScreenCompilerTest, MarkersRulesAndPictures) {
    DisplayListBuilder b;
    // The two rule items give one line between them, and it stands in a second P0, apart from the
    // indent and the anchor.
    b.mark('P').indent(true, 2).anchor(7).rule(4, 5).rule(4, 3);
    b.item('I').putText(4, "nosuchpicture");
    // The literal is split because the 4 is a hex digit and would otherwise be read as part of the
    // escape before it.
    b.item('M').putText(4, "clip\x01"
                           "4-tail");
    b.text(1, "after");
    InterviewGlyph& root = compile(b);
    EXPECT_EQ(describe(root), "P0[indent anchor] P0[line image video] P1['after']");
    auto& indent = static_cast<IndentGlyph&>(*root.getChildGlyph(0)->getChildGlyph(0));
    EXPECT_EQ(indent.getAmount(), 2);
    EXPECT_TRUE(indent.isCumulative());
    EXPECT_EQ(static_cast<AnchorGlyph&>(*root.getChildGlyph(0)->getChildGlyph(1)).getAnchorId(), 7);
    auto& rule = static_cast<LineGlyph&>(*root.getChildGlyph(1)->getChildGlyph(0));
    EXPECT_EQ(glyphtest::edges(rule.getLogRect()), (std::vector<int>{4, 0, -1, 0}));
    // The video's name has its macro replaced, and what follows the
    // macro's number is dropped.
    MultimediaGlyph* video = compiler->getMultimediaGlyph();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getMediaName(), "clip2006");
}

TEST_F(ScreenCompilerTest, AChartNoFactoryKnowsEndsItsParagraphWithoutAGlyph) {
    DisplayListBuilder b;
    b.mark('P').text(1, "a");
    b.item('g').putText(4, "chtwhereitwent");
    b.text(1, "b");
    // Were the paragraph still open, 'b' would stand behind 'a' in P0. It gets a new P1 instead.
    EXPECT_EQ(describe(compile(b)), "P0['a'] P1['b']");
}

TEST_F(ScreenCompilerTest, FormFieldItemsMakeControlsInTheFocusOrder) {
    DisplayListBuilder b;
    // The form has to be named before the first field. The two radio items are choices 2 and 4 of
    // field 7, and that field number is also the id of their group.
    b.formId(92).mark('P').field(1, 5).field(3, 1).radioButton(7, 2).radioButton(7, 4);
    b.fieldText(1, 92, 0, 1, "(no name)");
    InterviewGlyph& root = compile(b);
    EXPECT_EQ(describe(root), "P0[field check radio radio fieldtext '(no name)']");
    Glyph& paragraph = *root.getChildGlyph(0);
    // A screen field is as wide as the field's display length, whatever
    // the item says.
    auto& value = static_cast<FormFieldTextGlyph&>(*paragraph.getChildGlyph(0));
    EXPECT_EQ(value.getLogWidth(), 20);
    EXPECT_EQ(value.getFormFieldHandle().getID().getImmutableID(), 1);
    // Both radio buttons share one group.
    auto& first = dynamic_cast<FormRadioButtonGlyph&>(*paragraph.getChildGlyph(2));
    auto& second = dynamic_cast<FormRadioButtonGlyph&>(*paragraph.getChildGlyph(3));
    EXPECT_EQ(first.getGroupInfo().get(), second.getGroupInfo().get());
    EXPECT_EQ(first.getGroupId(), 7);
    // The second button is selected first, so that finding it clear at the end shows that the
    // group took its selection back.
    second.setSelected(true);
    first.setSelected(true);
    EXPECT_FALSE(second.isSelected());

    const GlyphTabStopsPtr tabs = compiler->getTabStops();
    // The field, the check box and both radio buttons are stops; the field text is not.
    ASSERT_EQ(tabs->getCount(), 4);
    EXPECT_EQ(tabs->getFirst(), paragraph.getChildGlyph(0));
    EXPECT_EQ(tabs->getLast(), paragraph.getChildGlyph(3));

    // The field text shows the field's value, and the item's text while
    // there is none.
    auto& fieldText = static_cast<DynamicFieldTextGlyph&>(*paragraph.getChildGlyph(4));
    EXPECT_EQ(fieldText.getText(), "(no name)");
    // The value is set after the compile and the glyph shows it at once, so the text is looked up
    // when asked for and not fixed while compiling.
    sample.federal.setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, "Ann", false);
    EXPECT_EQ(fieldText.getText(), "Ann");
}

TEST_F(ScreenCompilerTest, PreformattedSectionsJoinTheFocusOrderWhereTheyStand) {
    DisplayListBuilder b;
    b.formId(92).mark('P').field(1, 5);
    b.mark('(').formId(92).origin(2, 0).field(4, 10).mark(')');
    b.field(2, 5);
    // A second section works on the form the first one ended with.
    b.mark('(').origin(2, 0).field(6, 10).mark(')');
    InterviewGlyph& root = compile(b);
    // A section stands in the page itself, whatever the container.
    EXPECT_EQ(describe(root), "P0[field field] section section");
    EXPECT_NE(dynamic_cast<PreformattedGlyph*>(root.getChildGlyph(1)), nullptr);
    ASSERT_NE(compiler->getFormHandle(), nullptr);
    EXPECT_EQ(compiler->getFormHandle()->getID().getImmutableID(), 92);

    std::vector<int> order;
    const GlyphTabStopsPtr tabs = compiler->getTabStops();
    for (Glyph* glyph = tabs->getFirst(); glyph != nullptr; glyph = tabs->getNext())
        order.push_back(static_cast<FormFieldGlyph*>(glyph)->getFormFieldHandle().getID().getImmutableID());
    // The focus follows the order of the list, with a section's fields put in where the section
    // stands. The order of the tree would give 1, 2, 4, 6.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 6}));
}

TEST_F(ScreenCompilerTest, ItemsOutOfTheirOrderDoNoHarm) {
    DisplayListBuilder b;
    // None of these nine items leaves a glyph. Some close what was never opened, and the row and
    // the cell have no table to stand in.
    b.mark(')').mark('~').mark('l').mark('w').tableCell(10, 0).rule(0, 0).mark('A').mark('Z').mark(0);
    b.mark('P').text(1, "text");
    // A cell of an open table without a row opens one.
    b.table(0, 0, 0, 0).tableCell(10, 0).text(1, "in").mark('l');
    EXPECT_EQ(describe(compile(b)), "P0['text'] table[row[cell[P1['in']]]]");
}

TEST_F(ScreenCompilerTest, ASectionNeverEndedTakesEveryLaterItem) {
    DisplayListBuilder b;
    // On the page the last 'P' would open a paragraph; here the section takes it, and no second P0
    // appears.
    b.mark('P').text(1, "before").mark('(').formId(92).origin(2, 0).text(1, "inside").mark('P');
    InterviewGlyph& root = compile(b);
    EXPECT_EQ(describe(root), "P0['before'] section");
    // The nested compiler is still set because no ')' came to end the section.
    EXPECT_NE(compiler->getNestedCompiler(), nullptr);
}

TEST_F(ScreenCompilerTest, TheDataTiersRefusalPassesOutOfCompile) {
    // A field item before any form item names form 0, which the return
    // does not have.
    DisplayListBuilder b;
    // A preformatted section without a form passes over such a field; on the screen itself the
    // lookup fails with an exception.
    b.mark('P').text(1, "a").field(1, 5);
    EXPECT_THROW(compile(b), Exceptions::MavletException);
}

} // namespace
