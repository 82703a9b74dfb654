#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "ScreenTestSupport.h"
#include "datatier/charts/ChartReports.h"
#include "glyphs/charts/GlyphChartFactory.h"
#include "glyphs/charts/PieChartGlyphs.h"
#include "glyphs/charts/TaxProjectionsChartGlyph.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"

namespace {

using namespace GlyphMgmt;
using namespace GraphicsMgmt;
using glyphtest::plain;
using glyphtest::poolColor;
using win32::gdi::JournalEntry;
using Coords = std::vector<LONG>;

struct Row {
    std::string title;
    long value;
    std::string valueText;
    std::string detail;
};

ReportMgmt::TaxReviewReport reviewReport(const std::vector<Row>& rows) {
    std::vector<ReportMgmt::TaxReviewFieldPtr> fields;
    for (const Row& row : rows)
        fields.push_back(ReportMgmt::TaxReviewFieldPtr(
            new ReportMgmt::TaxReviewField(row.title, row.value, row.valueText, row.detail)));
    return ReportMgmt::TaxReviewReport(fields);
}

ReportMgmt::TaxProjectionReport projectionReport(const std::vector<std::pair<std::string, long>>& rows) {
    std::vector<ReportMgmt::TaxSummaryFieldPtr> fields;
    for (const auto& [title, value] : rows)
        fields.push_back(ReportMgmt::TaxSummaryFieldPtr(
            new ReportMgmt::TaxSummaryField(title, value, ReportMgmt::ChartReports::formatDollars(value))));
    return ReportMgmt::TaxProjectionReport(fields);
}

std::vector<std::string> textsOf(const std::vector<const JournalEntry*>& entries) {
    std::vector<std::string> texts;
    for (const JournalEntry* entry : entries)
        texts.push_back(entry->text);
    return texts;
}

const JournalEntry* textEntry(glyphtest::Canvas& canvas, const std::string& text) {
    for (const JournalEntry* entry : canvas.calls("TextOutA"))
        if (entry->text == text)
            return entry;
    ADD_FAILURE() << "nothing drew " << text;
    return nullptr;
}

// A chart's whole area in the fixed font metrics: every character is 8
// pixels wide and every line 13 high.
const Rect ChartArea(0, 0, 530, 220);

class ChartGlyphTest : public glyphtest::GlyphTest {
protected:
    glyphtest::Canvas canvas{700, 300};
};

// Four rows: the legend is 151 wide (titles 40, values 48, details 32) and
// 105 high, so the pie has 294 by 220 pixels to the right of it.
TEST_F(ChartGlyphTest, APieChartDrawsItsLegendAndOneSlicePerPositiveRow) {
    const auto report = reviewReport({{"Tax", 250, "$250", "25%"},
                                      {"Zero", 0, "$0", "0%"},
                                      {"Kept", 750, "$750", "75%"},
                                      {"Total", 1000, "$1,000", "100%"}});
    paintPieChart(canvas.graphics(), ChartArea, report, {ColorId_Blue, ColorId_Yellow, ColorId_LtBlue});

    const auto boxes = canvas.calls("Rectangle");
    ASSERT_EQ(boxes.size(), 5u); // background, legend box, three swatches
    EXPECT_EQ(boxes[0]->coords, (Coords{0, 0, 530, 220}));
    EXPECT_EQ(plain(boxes[0]->brushColor), poolColor(ColorId_InterviewBackground));
    EXPECT_EQ(boxes[1]->coords, (Coords{85, 57, 236, 162}));
    EXPECT_EQ(plain(boxes[1]->penColor), poolColor(ColorId_Black));
    EXPECT_EQ(plain(boxes[1]->brushColor), poolColor(ColorId_InterviewBackground));
    // The swatches step down 18 pixels a row; the zero row keeps its colour.
    const std::vector<std::pair<Coords, int>> swatches = {{{90, 83, 100, 93}, ColorId_Blue},
                                                          {{90, 101, 100, 111}, ColorId_Yellow},
                                                          {{90, 119, 100, 129}, ColorId_LtBlue}};
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        EXPECT_EQ(boxes[2 + i]->coords, swatches[i].first) << i;
        EXPECT_EQ(plain(boxes[2 + i]->brushColor), poolColor(swatches[i].second)) << i;
    }

    const JournalEntry* caption = textEntry(canvas, "Legend");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->coords, (Coords{104, 57}));
    EXPECT_TRUE(glyphtest::drewWithFont(*caption, FontId_BoldFont));
    // Titles at the title column, values and details right-aligned to theirs.
    const std::vector<std::pair<std::string, Coords>> placed = {{"Tax", {104, 83}},     {"$250", {160, 83}},
                                                                {"25%", {208, 83}},     {"Total", {104, 137}},
                                                                {"$1,000", {144, 137}}, {"100%", {200, 137}}};
    for (const auto& [text, at] : placed) {
        const JournalEntry* entry = textEntry(canvas, text);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->coords, at) << text;
        EXPECT_TRUE(glyphtest::drewWithFont(*entry, FontId_TinyFont)) << text;
        EXPECT_EQ(plain(entry->textColor), poolColor(ColorId_Black)) << text;
    }
    // The total row has a separator above it instead of a swatch.
    const auto lines = canvas.calls("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->coords, (Coords{232, 133}));

    // The pie: radius 93 in the box (290, 17, 476, 203), clockwise from three
    // o'clock. Each slice runs counter-clockwise from its end to its start.
    const auto slices = canvas.calls("Pie");
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0]->coords, (Coords{290, 17, 476, 203, 383, 203, 476, 110}));
    EXPECT_EQ(plain(slices[0]->brushColor), poolColor(ColorId_Blue));
    EXPECT_EQ(slices[1]->coords, (Coords{290, 17, 476, 203, 476, 110, 383, 203}));
    EXPECT_EQ(plain(slices[1]->brushColor), poolColor(ColorId_LtBlue));
    // On the screen the first quarter is the lower right one, the rest the
    // other three quarters.
    EXPECT_EQ(plain(canvas.pixel(423, 150)), poolColor(ColorId_Blue));
    EXPECT_EQ(plain(canvas.pixel(343, 150)), poolColor(ColorId_LtBlue));
    EXPECT_EQ(plain(canvas.pixel(343, 70)), poolColor(ColorId_LtBlue));
    EXPECT_EQ(plain(canvas.pixel(423, 70)), poolColor(ColorId_LtBlue));
}

TEST_F(ChartGlyphTest, ASliceTooThinToLeaveItsStartPointMovesTheStartByOnePixel) {
    const auto report = reviewReport({{"A", 1, "1", ""}, {"B", 9999, "2", ""}, {"T", 10000, "3", ""}});
    paintPieChart(canvas.graphics(), ChartArea, report, {ColorId_Blue, ColorId_Yellow});
    const auto slices = canvas.calls("Pie");
    ASSERT_EQ(slices.size(), 2u);
    // The legend is 8 pixels narrower than with four long rows: titles 8,
    // values 8, details 2. The thin slice would otherwise be a full disc.
    const Coords box(slices[0]->coords.begin(), slices[0]->coords.begin() + 4);
    const LONG right = box[2];
    const LONG middle = (box[1] + box[3]) / 2;
    EXPECT_EQ(Coords(slices[0]->coords.begin() + 4, slices[0]->coords.end()),
              (Coords{right, middle, right + 1, middle + 1}));
}

TEST_F(ChartGlyphTest, ReportsWithoutSlicesDrawTheLegendButNoPie) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::size_t swatches;
        std::size_t separators;
    };
    const std::vector<Case> cases = {
        {"no fields", {}, 0, 0},
        {"only the total", {{"Total", 500, "$500", ""}}, 0, 1},
        {"a total of zero", {{"A", 10, "$10", ""}, {"Total", 0, "$0", ""}}, 1, 1},
        {"a negative total", {{"A", 10, "$10", ""}, {"Total", -5, "-$5", ""}}, 1, 1},
    };
    for (const Case& c : cases) {
        glyphtest::Canvas fresh(700, 300);
        paintPieChart(fresh.graphics(), ChartArea, reviewReport(c.rows), {ColorId_Blue});
        EXPECT_TRUE(fresh.calls("Pie").empty()) << c.name;
        EXPECT_EQ(fresh.calls("Rectangle").size(), 2u + c.swatches) << c.name;
        EXPECT_EQ(fresh.calls("LineTo").size(), c.separators) << c.name;
        EXPECT_NE(textEntry(fresh, "Legend"), nullptr) << c.name;
    }
}

TEST_F(ChartGlyphTest, RowsPastTheColourSequenceKeepItsLastColour) {
    std::vector<Row> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back({"R" + std::to_string(i), 10, "$10", ""});
    rows.push_back({"Total", 50, "$50", ""});
    paintPieChart(canvas.graphics(), ChartArea, reviewReport(rows),
                  {ColorId_Blue, ColorId_Red, ColorId_Green});
    const std::vector<int> expected = {ColorId_Blue, ColorId_Red, ColorId_Green, ColorId_Green,
                                       ColorId_Green};
    const auto slices = canvas.calls("Pie");
    ASSERT_EQ(slices.size(), expected.size());
    const auto boxes = canvas.calls("Rectangle");
    ASSERT_EQ(boxes.size(), 2 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plain(slices[i]->brushColor), poolColor(expected[i])) << i;
        EXPECT_EQ(plain(boxes[2 + i]->brushColor), poolColor(expected[i])) << i;
    }
    // Values that add up to the total close the circle where it began.
    EXPECT_EQ(Coords(slices.back()->coords.begin() + 4, slices.back()->coords.begin() + 6),
              Coords(slices.front()->coords.begin() + 6, slices.front()->coords.end()));
}

// Two bars, the larger 5: the axis runs from $0 to $8 in steps of $1.
// Titles are 32 wide, labels 16: the plot is 100 wide at x 205, its grid
// lines 22 apart from y 20, its side wall 10 deep.
TEST_F(ChartGlyphTest, TheProjectionChartDrawsAxisWallsAndBars) {
    paintTaxProjectionChart(canvas.graphics(), ChartArea, projectionReport({{"2006", 5}, {"2007", 3}}));

    const auto boxes = canvas.calls("Rectangle");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0]->coords, (Coords{0, 0, 530, 220}));
    EXPECT_EQ(plain(boxes[0]->brushColor), poolColor(ColorId_InterviewBackground));
    EXPECT_EQ(boxes[1]->coords, (Coords{205, 20, 305, 196}));
    EXPECT_EQ(plain(boxes[1]->brushColor), poolColor(ColorId_GrayBlue));
    // Bars: 5/8 and 3/8 of the plot height of 180, side by side.
    EXPECT_EQ(boxes[2]->coords, (Coords{215, 84, 255, 196}));
    EXPECT_EQ(boxes[3]->coords, (Coords{255, 129, 295, 196}));
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(plain(boxes[i]->brushColor), poolColor(ColorId_Red));
        EXPECT_EQ(plain(boxes[i]->penColor), poolColor(ColorId_Black));
    }

    const auto walls = canvas.calls("Polygon");
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0]->coords, (Coords{205, 20, 205, 196, 195, 207, 195, 31, 205, 20}));
    EXPECT_EQ(plain(walls[0]->brushColor), poolColor(ColorId_DisabledGray));
    EXPECT_EQ(walls[1]->coords, (Coords{195, 207, 295, 207, 305, 196, 205, 196, 195, 207}));
    EXPECT_EQ(plain(walls[1]->brushColor), poolColor(ColorId_3D_Light));

    // Nine grid lines, each a slanted piece on the wall and a level one.
    EXPECT_EQ(canvas.calls("LineTo").size(), 18u);
    const auto texts = canvas.calls("TextOutA");
    EXPECT_EQ(textsOf(texts), (std::vector<std::string>{"$8", "$7", "$6", "$5", "$4", "$3", "$2", "$1", "$0",
                                                        "2006", "2007"}));
    EXPECT_EQ(texts[0]->coords, (Coords{175, 25}));
    EXPECT_EQ(texts[8]->coords, (Coords{175, 201}));
    EXPECT_EQ(texts[9]->coords, (Coords{219, 213}));
    EXPECT_EQ(texts[10]->coords, (Coords{259, 213}));
    EXPECT_TRUE(glyphtest::drewWithFont(*texts[0], FontId_TinyFont));
}

TEST_F(ChartGlyphTest, TheValueAxisEndsAtTheLargestValueRoundedToAMultipleOfEight) {
    struct Case {
        long largest;
        const char* top;
        const char* next;
    };
    const std::vector<Case> cases = {
        {1, "$8", "$7"},
        {7, "$8", "$7"},
        {23, "$24", "$21"},
        {25, "$32", "$28"},
        {95, "$96", "$84"},
        {97, "$104", "$91"},
        {1000000, "$1,000,000", "$875,000"},
    };
    for (const Case& c : cases) {
        glyphtest::Canvas fresh(700, 300);
        paintTaxProjectionChart(fresh.graphics(), ChartArea,
                                projectionReport({{"2006", c.largest}, {"2007", 0}}));
        const auto texts = textsOf(fresh.calls("TextOutA"));
        ASSERT_GE(texts.size(), 9u) << c.largest;
        EXPECT_EQ(texts[0], c.top) << c.largest;
        EXPECT_EQ(texts[1], c.next) << c.largest;
        EXPECT_EQ(texts[8], "$0") << c.largest;
    }
}

TEST_F(ChartGlyphTest, BarsAreShareOfTheWholePlotHeight) {
    // At the axis maximum a bar is the plot's height of 180, above the top
    // grid line at 8 ticks of 22; a negative value hangs below the base.
    paintTaxProjectionChart(canvas.graphics(), ChartArea, projectionReport({{"2006", 8}, {"2007", -2}}));
    const auto boxes = canvas.calls("Rectangle");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[2]->coords, (Coords{215, 16, 255, 196}));
    EXPECT_EQ(boxes[3]->coords, (Coords{255, 196, 295, 241}));
}

TEST_F(ChartGlyphTest, AProjectionWithoutPositiveValuesShowsOnlyTheMessage) {
    const std::string message =
        "Your return does not contain enough information to perform the tax projection!";
    for (const auto& rows :
         std::vector<std::vector<std::pair<std::string, long>>>{{}, {{"2006", 0}, {"2007", -4}}}) {
        glyphtest::Canvas fresh(700, 300);
        paintTaxProjectionChart(fresh.graphics(), ChartArea, projectionReport(rows));
        const auto drawn = fresh.calls("TextOutA");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0]->text, message);
        const LONG width = static_cast<LONG>(8 * message.size());
        EXPECT_EQ(drawn[0]->coords, (Coords{(530 - width) / 2, (220 - 13) / 2}));
        EXPECT_EQ(plain(drawn[0]->textColor), poolColor(ColorId_Red));
        EXPECT_TRUE(glyphtest::drewWithFont(*drawn[0], FontId_BoldFont));
        EXPECT_TRUE(fresh.calls("Rectangle").empty());
    }
}

TEST(ChartDollarsTest, FormatsWholeDollarsWithThousandsSeparators) {
    const std::vector<std::pair<long, std::string>> cases = {
        {0, "$0"}, {7, "$7"}, {999, "$999"}, {1000, "$1,000"}, {100000, "$100,000"}, {1234567, "$1,234,567"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(*TaxProjectionsChartGlyph::formatDollars(value), text) << value;
}

// The factory and the chart glyphs over a return of the data tier.
class ChartFactoryTest : public ChartGlyphTest {
protected:
    ChartFactoryTest() {
        store = screentest::storeFrom(R"(return|1|us|Federal|1
form|1|1|1|N|1040|Form 1040
field|100|F|10|1||9|Total income
field|155|F|10|2||54|Credits
field|157|F|10|3||58|Self-employment tax
field|597|F|10|4||44|Tax
field|603|F|10|5||63|Other taxes
)");
        federal = store.createTaxReturn(DataMgmt::kFederalReturn);
        const Primitives::MVImmutableFormIdentifier f1040(1, false);
        for (const auto& [field, amount] :
             std::vector<std::pair<int, long>>{{100, 50000}, {597, 5000}, {603, 1000}})
            federal.setFieldValue(f1040, Primitives::MVImmutableIdentifier(field), 1, amount, false);
    }

    std::unique_ptr<ChartGlyph> chart(const std::string& name) {
        std::unique_ptr<ChartGlyph> glyph(factory.createChart(name, federal));
        if (glyph)
            glyph->setBounds(10, 20, 530, 220);
        return glyph;
    }

    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    GlyphChartFactory factory;
};

TEST_F(ChartFactoryTest, MakesTheChartOfEachNameAndNothingForOthers) {
    EXPECT_NE(dynamic_cast<WhereItWentChartGlyph*>(chart("chtwhereitwent").get()), nullptr);
    EXPECT_NE(dynamic_cast<TaxProjectionsChartGlyph*>(chart("chttaxprojection").get()), nullptr);
    EXPECT_NE(dynamic_cast<BusinessExpensesChartGlyph*>(chart("chtbusinessexpenses").get()), nullptr);
    for (const char* other : {"", "ChtWhereItWent", "chtwhereitwent ", "chart"})
        EXPECT_EQ(chart(other), nullptr) << other;

    std::unique_ptr<ChartGlyph> made(factory.createChart("chttaxprojection", federal));
    EXPECT_EQ(made->getName(), "chttaxprojection");
    EXPECT_TRUE(made->getTaxReturn() == federal);
    EXPECT_EQ(made->getWidth(), 530);
    EXPECT_EQ(made->getHeight(), 220);
    EXPECT_EQ(made->getComponentCount(), 0);
    EXPECT_EQ(glyphtest::visitLog(*made), std::vector<std::string>{"chart"});
}

TEST_F(ChartFactoryTest, TheLastFactoryBuiltServesAndADestroyedOneIsWithdrawn) {
    EXPECT_EQ(GlyphChartFactory::getInstance(), &factory);
    {
        GlyphChartFactory newer;
        EXPECT_EQ(GlyphChartFactory::getInstance(), &newer);
    }
    // The newer factory is gone: nothing answers, rather than a dead one.
    EXPECT_EQ(GlyphChartFactory::getInstance(), nullptr);

    auto older = std::make_unique<GlyphChartFactory>();
    GlyphChartFactory newest;
    older.reset();
    EXPECT_EQ(GlyphChartFactory::getInstance(), &newest);
}

TEST_F(ChartFactoryTest, TheWhereItWentChartShowsTheReturnsIncomeShares) {
    chart("chtwhereitwent")->paint(canvas.graphics());
    const auto texts = textsOf(canvas.calls("TextOutA"));
    EXPECT_EQ(texts, (std::vector<std::string>{"Legend", "Federal income tax", "$5,000", "10%",
                                               "Other federal taxes", "$1,000", "2%", "What you keep",
                                               "$44,000", "88%", "Total income", "$50,000", "100%"}));
    const auto slices = canvas.calls("Pie");
    ASSERT_EQ(slices.size(), 3u);
    const std::vector<int> colors = {ColorId_Blue, ColorId_Yellow, ColorId_LtBlue};
    for (std::size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(plain(slices[i]->brushColor), poolColor(colors[i])) << i;
    // The chart's background is its bounds.
    EXPECT_EQ(canvas.calls("Rectangle")[0]->coords, (Coords{10, 20, 540, 240}));
}

TEST_F(ChartFactoryTest, TheProjectionChartShowsThisYearAndThreeMore) {
    chart("chttaxprojection")->paint(canvas.graphics());
    const auto texts = textsOf(canvas.calls("TextOutA"));
    ASSERT_EQ(texts.size(), 13u);
    // 6,000 growing 4% a year reaches 6,749; rounded up to its leading digit,
    // 7,000 is already a multiple of eight.
    EXPECT_EQ(texts[0], "$7,000");
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 9, texts.end()),
              (std::vector<std::string>{"2006", "2007", "2008", "2009"}));
    EXPECT_EQ(canvas.calls("Rectangle").size(), 6u);
}

TEST_F(ChartFactoryTest, TheBusinessChartOfAReturnWithoutABusinessSaysSo) {
    chart("chtbusinessexpenses")->paint(canvas.graphics());
    EXPECT_EQ(textsOf(canvas.calls("TextOutA")),
              (std::vector<std::string>{"Legend", "There is no business schedule in this return.", "", ""}));
    EXPECT_TRUE(canvas.calls("Pie").empty());
}

TEST_F(ChartFactoryTest, SuppressedOrUncoveredChartsDrawNothing) {
    for (const char* name : {"chtwhereitwent", "chttaxprojection", "chtbusinessexpenses"}) {
        std::unique_ptr<ChartGlyph> suppressed = chart(name);
        suppressed->setPaintSuppressed(true);
        glyphtest::Canvas first(700, 300);
        suppressed->paint(first.graphics());
        EXPECT_TRUE(first.drawn().empty()) << name;

        glyphtest::Canvas clipped(700, 300);
        clipped.clipTo(600, 250, 700, 300);
        chart(name)->paint(clipped.graphics());
        EXPECT_TRUE(clipped.drawn().empty()) << name;
        EXPECT_TRUE(clipped.calls("Pie").empty()) << name;
    }
}

} // namespace
