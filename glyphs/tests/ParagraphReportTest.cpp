/*
 * Turns lists of paragraph descriptions into report pages and compares the printed glyph tree with
 * the expected one. A description's style chooses the font, a rule or a table boundary, its
 * spacing decides whether the text opens a paragraph or joins the last one, and its column places
 * it in a table. Most tests go through build, which keeps the page in the fixture; others call the
 * compiler directly for tax summaries and for text tables, which yield rows of strings instead of
 * glyphs.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/LineGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/reports/ParagraphReportCompiler.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/win/WinColorImp.h"

namespace {

using namespace GlyphMgmt;
using namespace ReportMgmt;
using GlyphReportMgmt::ParagraphReportCompiler;
using GlyphReportMgmt::TextTableRows;
using reporttest::describe;
using reporttest::glyphsOf;

// Left out, alignment and column are both 0. The column is stored in one byte, so only 0 to 255
// come through unchanged.
ParagraphDescPtr para(const std::string& text, int style, int spacing, int alignment = 0, int column = 0) {
    return ParagraphDescPtr(
        new ParagraphDesc(text, style, spacing, alignment, static_cast<std::uint8_t>(column)));
}

// The compiler outlives each build, so a test can look up the hot spots of the page it has just
// made.
class ParagraphReportTest : public reporttest::ReportTest {
protected:
    ParagraphReportTest() : compiler(&federal) {}

    // The page is owned by the fixture, and the reference holds only until the next build replaces
    // it.
    ReportGlyph& build(std::vector<ParagraphDescPtr> paragraphs) {
        page.reset(compiler.buildParagraphReport(ParagraphDescIter(std::move(paragraphs))));
        return *page;
    }

    ParagraphReportCompiler compiler;
    std::unique_ptr<ReportGlyph> page;
};

// Spacing 0 opens a P0 and 3 a P1; 2 and 1 do the same but leave an empty P0 behind the text.
// Spacing 4 opens nothing, so "T" joins "A " and they print as 'A T'. Values outside 0 to 4, such
// as 5, 7 and -1, drop the paragraph together with its text and rule.
TEST_F(ParagraphReportTest, SpacingPlacesTheTextAndTheRuleOfRuledParagraphs) {
    struct Case {
        int style;
        int spacing;
        std::string tree;
    };
    // Each paragraph follows one that opened a paragraph of its own.
    const Case cases[] = {
        {kParagraphPlain, 0, "P0['A '] P0['T']"},
        {kParagraphPlain, 1, "P0['A '] P1['T'] P0"},
        {kParagraphPlain, 2, "P0['A '] P0['T'] P0"},
        {kParagraphPlain, 3, "P0['A '] P1['T']"},
        {kParagraphPlain, 4, "P0['A T']"},
        {kParagraphPlain, 5, "P0['A ']"},
        {kParagraphPlain, -1, "P0['A ']"},
        {kParagraphRuled, 0, "P0['A '] P0['T' line]"},
        // The rule stands above the text: it ends the paragraph before.
        {kParagraphRuled, 1, "P0['A ' line] P1['T'] P0"},
        {kParagraphRuled, 2, "P0['A '] P0['T' line] P0"},
        {kParagraphRuled, 3, "P0['A '] P1['T' line]"},
        {kParagraphRuled, 4, "P0['A T' line]"},
        {kParagraphRuled, 7, "P0['A ']"},
    };
    for (const Case& c : cases) {
        // A fresh compiler for each case keeps the state of one case out of the next.
        ParagraphReportCompiler one(&federal);
        std::unique_ptr<ReportGlyph> report(one.buildParagraphReport(
            ParagraphDescIter({para("A ", kParagraphPlain, 0), para("T", c.style, c.spacing)})));
        EXPECT_EQ(describe(*report), c.tree) << "style " << c.style << " spacing " << c.spacing;
        // Plain paragraphs have no rule, so the loop does nothing for them. A rule runs from 0 to
        // 300 whatever the spacing.
        for (LineGlyph* rule : glyphsOf<LineGlyph>(*report)) {
            EXPECT_EQ(rule->getLogRect().left, 0);
            EXPECT_EQ(rule->getLogRect().right, 300);
        }
    }
}

// Styles 0, 1 and 2 give the fonts 12, 13 and 3, while 3 and the unlisted 4 both give font 1. Each
// text is a single word and so makes one glyph, which is why index i in the tables below stands
// for paragraph i.
TEST_F(ParagraphReportTest, StylesChooseTheFontAndAlignmentsPlaceTheText) {
    ReportGlyph& report =
        build({para("h1", 0, 0), para("h2", 1, 0), para("strong", 2, 0), para("plain", 3, 0),
               para("other", 4, 0), para("centred", 3, 0, kAlignCentre), para("right", 3, 0, kAlignRight)});
    const std::vector<TextGlyph*> texts = glyphsOf<TextGlyph>(report);
    ASSERT_EQ(texts.size(), 7u);
    const int fonts[] = {12, 13, 3, 1, 1, 1, 1};
    // Left text is plain words; centred (2) and right (1) texts are one
    // glyph of the logical width 22.
    const int alignments[] = {0, 0, 0, 0, 0, 2, 1};
    const int widths[] = {-1, -1, -1, -1, -1, 22, 22};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->getFontId(), fonts[i]) << texts[i]->getText();
        EXPECT_EQ(texts[i]->getAlignment(), alignments[i]) << texts[i]->getText();
        EXPECT_EQ(texts[i]->getLogWidth(), widths[i]) << texts[i]->getText();
    }
}

// Column 0 starts a row and column 1 adds a cell to it, giving two rows of two cells. The start
// and end paragraphs only mark the table, and their texts never reach the page. Spacing 4 has no
// text to join in a new cell, so "1,000" gets a P1 of its own.
TEST_F(ParagraphReportTest, TablesMakeARowAtEachFirstColumnAndACellOfEachParagraph) {
    ReportGlyph& report = build({
        para("intro", kParagraphPlain, 0),
        para("table start", kParagraphTableStart, 0),
        para("Wages", kParagraphPlain, 0, 0, 0),
        para("1,000", kParagraphPlain, 4, kAlignRight, 1),
        para("Tax", kParagraphPlain, 0, 0, 0),
        para("100", kParagraphPlain, 4, kAlignRight, 1),
        para("table end", kParagraphTableEnd, 0),
        para("after", kParagraphPlain, 0),
    });
    EXPECT_EQ(describe(report), "P0['intro'] table[row[cell150[P0['Wages']] cell150[P1['1,000']]] "
                                "row[cell150[P0['Tax']] cell150[P1['100']]]] P0['after']");
    EXPECT_GT(reporttest::layOut(report, 600).height, 0);
}

// The columns 2 and 1 are ignored here, and the spacing alone decides: 0 gives P0 and 3 gives P1,
// just as for paragraphs without a column.
TEST_F(ParagraphReportTest, AColumnOutsideATableMakesAPlainParagraph) {
    ReportGlyph& report = build({para("stray cell", kParagraphPlain, 0, 0, 2),
                                 para("next", kParagraphPlain, 0), para("more", kParagraphStrong, 3, 0, 1)});
    EXPECT_EQ(describe(report), "P0['stray cell'] P0['next'] P1['more']");
}

// The link does not open a paragraph but continues the one "See " began.
TEST_F(ParagraphReportTest, LinkParagraphsLinkTheirTextToTheirAddress) {
    ReportGlyph& report =
        build({para("See ", kParagraphPlain, 0),
               ParagraphDescPtr(new HyperTextParagraphDesc("the guide", "http://guide.invalid/", 0, 0))});
    EXPECT_EQ(describe(report), "P0['See ' link['the guide']]");
    HypertextGlyph* link = glyphsOf<HypertextGlyph>(report).front();
    EXPECT_EQ(link->getLinkInfo()->getLink(), "http://guide.invalid/");
    EXPECT_EQ(link->getLinkInfo()->getLinkId(), 0);
    // The look is checked on the words, since the font, colour and underline belong to them and
    // not to the link glyph.
    for (TextGlyph* word : glyphsOf<TextGlyph>(*link)) {
        EXPECT_TRUE(word->isUnderline());
        EXPECT_EQ(glyphtest::plain(GraphicsMgmtImp::toColorRef(word->getColor())),
                  glyphtest::poolColor(GraphicsMgmt::ColorId_Black));
        EXPECT_EQ(word->getFontId(), 1);
        // As on other pages, the words are the hot spots, so a click on either one finds the link.
        EXPECT_EQ(compiler.getHotSpots()->getHotSpotId(word), 3);
    }
}

// An empty list still gives a page, one without children, and not a null pointer.
TEST_F(ParagraphReportTest, EmptyReportsGiveEmptyPages) {
    EXPECT_EQ(describe(build({})), "");
}

// The title doubles as the only paragraph of each report, so the page shows which reports were
// taken: types 5 and 7 in their order, but not type 1.
TEST_F(ParagraphReportTest, TheSummaryLeavesOutReturnsOfType1) {
    auto summary = [](int type, const std::string& title) {
        return TaxSummaryReportPtr(new TaxSummaryReport(type, title, 0, {para(title, kParagraphPlain, 0)}));
    };
    page.reset(compiler.buildTaxSummaryReport(
        TaxSummaryReportIter({summary(1, "Federal"), summary(5, "State"), summary(7, "Other")})));
    EXPECT_EQ(describe(*page), "P0['State'] P0['Other']");

    // With nothing but a type 1 report the result is an empty page, the same as for an empty list.
    ParagraphReportCompiler only(&federal);
    std::unique_ptr<ReportGlyph> empty(
        only.buildTaxSummaryReport(TaxSummaryReportIter({summary(1, "Federal")})));
    EXPECT_EQ(describe(*empty), "");
}

// Rows are gathered between the start and end paragraphs only. Column 0 begins a row, and a later
// column appends to the last one, so "Wages" and "1,000" become one row of two strings. The ruled
// paragraph adds no cell although it lies in column 1 of the table.
TEST_F(ParagraphReportTest, TextTablesCollectTheCellsOfTheTablesOnly) {
    TextTableRows rows;
    ParagraphReportCompiler::buildTextTable(ParagraphDescIter({
                                                para("Summary", kParagraphHeading1, 0),
                                                para("", kParagraphTableStart, 0),
                                                // A cell before the first row has no row to go to.
                                                para("orphan", kParagraphPlain, 0, 0, 1),
                                                para("Wages", kParagraphPlain, 0, 0, 0),
                                                para("1,000", kParagraphPlain, 0, 0, 1),
                                                para("rule", kParagraphRuled, 0, 0, 1),
                                                para("Refund", kParagraphPlain, 0, 0, 0),
                                                para("50", kParagraphPlain, 0, 0, 1),
                                                para("", kParagraphTableEnd, 0),
                                                para("outside", kParagraphPlain, 0, 0, 0),
                                            }),
                                            rows);
    EXPECT_EQ(rows, (TextTableRows{{"Wages", "1,000"}, {"Refund", "50"}}));

    // Rows already in the list are not cleared: without a table in the input nothing is added, not
    // even for the paragraph in column 1, and the old row remains.
    TextTableRows kept{{"kept"}};
    ParagraphReportCompiler::buildTextTable(
        ParagraphDescIter({para("plain", kParagraphPlain, 0), para("cell", kParagraphPlain, 0, 0, 1)}), kept);
    EXPECT_EQ(kept, (TextTableRows{{"kept"}}));
}

} // namespace
