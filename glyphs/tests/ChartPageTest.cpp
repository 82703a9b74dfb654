/*
 * Checks how a chart item inside a compiled screen page is turned into a glyph, laid out, painted
 * and written as HTML. Each test has the fixture build a display list with text, a chart item and
 * more text, then inspects the glyph tree that compiling it returns. The layout test measures
 * before it reads bounds or paints, because painting uses the positions that measuring set.
 */
#include <string>

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "datatier/io/FileName.h"
#include "glyphs/charts/GlyphChartFactory.h"
#include "glyphs/charts/PieChartGlyphs.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using namespace GlyphMgmt;
using DataMgmt::DisplayListBuilder;
using screentest::describe;

// A screen page with the chart factory of the application object in place.
class ChartPageTest : public screentest::ScreenTest {
protected:
    InterviewGlyph& chartPage(const std::string& chartName) {
        DisplayListBuilder b;
        b.mark('P').text(1, "a");
        b.item('g').putText(4, chartName);
        b.text(1, "b");
        return compile(b);
    }

    GlyphChartFactory factory;
    glyphtest::Canvas canvas{700, 600};
};

TEST_F(ChartPageTest, AChartItemPutsTheNamedChartInItsParagraphAndEndsIt) {
    InterviewGlyph& root = chartPage("chtwhereitwent");
    // The chart is no text glyph: it shows as "?".
    EXPECT_EQ(describe(root), "P0['a' ?] P1['b']");
    // The chart is the second child of the first paragraph, right after the text "a".
    auto* chart = dynamic_cast<WhereItWentChartGlyph*>(root.getChildGlyph(0)->getChildGlyph(1));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->getTaxReturn() == sample.federal);

    // An unknown name adds no glyph, yet the item still ends the paragraph, so "b" starts a new
    // one either way.
    EXPECT_EQ(describe(chartPage("chtsomethingelse")), "P0['a'] P1['b']");
}

TEST_F(ChartPageTest, TheLayoutCentresTheChartAndPutsWhatFollowsBelowIt) {
    InterviewGlyph& root = chartPage("chtwhereitwent");
    // From the margin of 15 to 615: 600 pixels, the chart centred in them
    // without the margin.
    root.measure(canvas.graphics(), 615);
    Glyph& paragraph = *root.getChildGlyph(0);
    Glyph& chart = *paragraph.getChildGlyph(1);
    // The left edge is (600 - 530) / 2 = 35; adding the margin of 15 would give 50.
    EXPECT_EQ(glyphtest::edges(chart.getBounds()),
              (std::vector<int>{35, paragraph.getY(), 35 + 530, paragraph.getY() + 220}));
    EXPECT_GE(root.getChildGlyph(1)->getY(), chart.getY() + chart.getHeight());
    EXPECT_GE(root.getHeight(), chart.getY() + chart.getHeight());

    // Painting the page paints the chart where the layout put it.
    root.paint(canvas.graphics());
    // Without this flag the test would pass when no legend is drawn, since the loop would then
    // compare nothing.
    bool legend = false;
    for (const auto* entry : canvas.calls("TextOutA"))
        if (entry->text == "Legend") {
            legend = true;
            EXPECT_EQ(entry->coords[0], chart.getX() + 104);
        }
    EXPECT_TRUE(legend);
}

TEST_F(ChartPageTest, TheHtmlOfAPageLeavesItsChartOut) {
    InterviewGlyph& root = chartPage("chttaxprojection");
    // The folder is created first so that the page has somewhere to be written.
    IOMgmt::FileName("C:\\Out\\").createDirectory();
    root.writeHtml(IOMgmt::FileNamePtr(new IOMgmt::FileName("C:\\Out\\chart.htm")), "");
    EXPECT_EQ(testdriver::readFile("C:\\Out\\chart.htm"),
              "<HTML>\n<BODY>\n <P>a </P>\n <BR>b </BR>\n</BODY>\n</HTML>\n");
}

} // namespace
