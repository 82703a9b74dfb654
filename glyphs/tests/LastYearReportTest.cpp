/*
 * Feeds hand-written lists of last year's entries to the report compiler and compares the page it
 * builds with the expected text. The first argument of addEntry decides what an entry turns into,
 * such as a heading, a value line, an error row or a note. The two report kinds used here differ
 * in what stands beside last year's value: kind 12 adds this year's field and a button to its
 * form, and kind 2 shows last year's value alone. Tests add their entries first and then call
 * build, which leaves both the compiler and the page in the fixture for later checks.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/reports/LLYReportCompiler.h"

namespace {

using namespace GlyphMgmt;
using GlyphReportMgmt::LLYReportCompiler;
using Primitives::MVImmutableFormIdentifier;
using reporttest::describe;
using reporttest::glyphsOf;
using reporttest::Info;
using reporttest::lines;
using reporttest::W2;

// Default-constructed, for an entry that belongs to no form. Such an entry opens no section: the
// row "No form" below lands in the section that is already open.
const MVImmutableFormIdentifier NoForm;

class LastYearReportTest : public reporttest::ReportTest {
protected:
    // The kind 12 test compares the report's fields with those of this return's W2 copies, so the
    // form has to be in the return before a report is built.
    LastYearReportTest() { federal.getOrCreateForm(W2, 3); }

    // The returned page belongs to the fixture and lives until the next build. The compiler is
    // kept as well, because the tests ask it for hot spots and sync info after the page is made.
    ReportGlyph& build(int kind) {
        compiler = std::make_unique<LLYReportCompiler>(&federal, kind);
        DataMgmt::EntryListIter iter = entryIter();
        page.reset(compiler->buildLastYearReport(iter, store));
        return *page;
    }

    std::unique_ptr<LLYReportCompiler> compiler;
    std::unique_ptr<ReportGlyph> page;
};

// The inner quotes are part of the expected text, since lines() puts each text in single quotes.
const char WrongFile[] =
    "'If this is not the correct file for your 2005 tax return, use Take Me To ... to return to the "
    "Load Last Year's Data and Imports topic. Then, just go through the topic again, selecting "
    "the correct file when we ask for the file name.'";

// Neither the value "500", whose entry has type 6, nor the error of type 2 counts as data to
// import, and neither leaves a trace on the page. Only the heading of type 0 survives, above the
// message. Both kinds give the same page.
TEST_F(LastYearReportTest, AListWithoutValuesSaysTheFileHeldNothingToImport) {
    addEntry(0, Info, 1, 0, "Smith 2005 return");
    addEntry(6, Info, 1, 4, "500");
    addEntry(2, Info, 1, 0, "An error");
    for (const int kind : {2, 12}) {
        build(kind);
        EXPECT_EQ(lines(*page),
                  (std::vector<std::string>{"'Smith 2005 return'", "''",
                                            "'We're sorry. This file contains no relevant data to "
                                            "import.'",
                                            "''", WrongFile}));
    }
}

// The heading line is simply missing here: four lines come out instead of the five above, starting
// with the empty one.
TEST_F(LastYearReportTest, AnEmptyListSaysSoWithoutAFirstEntry) {
    build(12);
    EXPECT_EQ(lines(*page),
              (std::vector<std::string>{"''", "'We're sorry. This file contains no relevant data to import.'",
                                        "''", WrongFile}));
}

// Entries of type 1 become value lines under a title for each form and copy, errors of type 2 stay
// where they occur, and notes of type 3 are held back to the end of the page, whatever their place
// in the list.
TEST_F(LastYearReportTest, KindTwelveShowsThisYearsFieldsUntilTheFirstCopyThatWasNotImported) {
    addEntry(0, Info, 1, 0, "Header one");
    addEntry(1, Info, 1, 1, "Ann");
    addEntry(0, Info, 1, 0, "Header two");
    addEntry(3, Info, 1, 0, "A note at the end");
    addEntry(2, Info, 1, 0, "An error");
    addEntry(1, Info, 1, 8, "8");
    addEntry(1, Info, 1, 9, "9");
    addEntry(1, Info, 1, 11, "11");
    addEntry(2, NoForm, 0, 0, "No form");
    // Type 6 gives a value line too, but marks this year's field with "*".
    addEntry(6, W2, 1, 10, "1,000");
    addEntry(1, W2, 3, 10, "3,000");
    // Type 5 is what marks copy 4 as not imported. The notice stands under copy 4 only, yet copy
    // 5, which has no such entry, also loses this year's columns.
    addEntry(5, W2, 4, 0, "");
    addEntry(1, W2, 4, 10, "4,000");
    addEntry(1, W2, 5, 10, "5,000");
    addEntry(3, W2, 5, 0, "Another note");
    build(12);

    // The four columns add up to 250 + 250 + 120 + 70 = 690. The rows without this year's field
    // keep just the first two, 500 in all, which is also the width of an error row.
    const std::string titles = "row[cell250[P1['Field Description']] cell250[P1['2005']] cell120[P1['2006']] "
                               "cell70[P1[' ']]]";
    const std::string pastTitles = "row[cell250[P1['Field Description']] cell250[P1['2005']]]";
    // The mark is added after a single blank, so an unmarked field reads ' ' and a marked one '
    // *'.
    auto valueLine = [](const std::string& label, const std::string& value, const std::string& mark = "") {
        return "row[cell250[P1['" + label + "']] cell250[P1['" + value + "']] cell120[P1[field ' " + mark +
               "']] cell70[P1[button50]]]";
    };
    const std::vector<std::string> expected = {
        "'This report shows your last year's entries and lets you update for this year.'",
        "'You may make changes here or click the 'Go To Form' button to work in the form itself.  From the "
        "form, "
        "you can return to this report by clicking the 'Close' button above the form.'",
        // Only the first heading entry, at the top.
        "''",
        "'Header one'",
        "''",
        "'Info - Taxpayer information - Copy 1'",
        "'' line",
        titles,
        valueLine("First name", "Ann"),
        "row[cell500[P1['An error']]]",
        // Placeholder names give way to the line number.
        valueLine("8a", "8"),
        valueLine("9", "9"),
        valueLine("11", "11"),
        "row[cell500[P1['No form']]]",
        "'W-2 - Wage and Tax Statement - Copy 1'",
        "'' line",
        titles,
        valueLine("Wages", "1,000", "*"),
        // Last year's copy 3 follows copy 1: it is this year's copy 2.
        "'W-2 - Wage and Tax Statement - Copy 3'",
        "'' line",
        titles,
        valueLine("Wages", "3,000"),
        "'W-2 - Wage and Tax Statement - Copy 4'",
        "'(was not imported because it is not relevant to this year's tax situation)'",
        "'' line",
        pastTitles,
        "row[cell250[P1['Wages']] cell250[P1['4,000']]]",
        "'W-2 - Wage and Tax Statement - Copy 5'",
        "'' line",
        pastTitles,
        "row[cell250[P1['Wages']] cell250[P1['5,000']]]",
        "row[cell500[P1['A note at the end']]]",
        "row[cell500[P1['Another note']]]",
    };
    EXPECT_EQ(lines(*page), expected);

    // This year's copies: the copy not imported takes no number of its own.
    const std::vector<FormFieldTextGlyph*> fields = glyphsOf<FormFieldTextGlyph>(*page);
    // Four Info lines and two W-2 lines have a field; copies 4 and 5 show plain text. The indexes
    // 4 and 5 below rely on this count, hence the ASSERT.
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[4]->getFormFieldHandle(), federal.getTaxForm(W2, 1).getFormField(10));
    EXPECT_EQ(fields[5]->getFormFieldHandle(), federal.getTaxForm(W2, 2).getFormField(10));
    EXPECT_EQ(fields[0]->getLogWidth(), 12);
    const std::vector<FormSyncButtonGlyph*> buttons = glyphsOf<FormSyncButtonGlyph>(*page);
    ASSERT_EQ(buttons.size(), 6u);
    // The button of last year's copy 3 leads to this year's copy 2, in step with its field.
    EXPECT_EQ(buttons[5]->getSyncInfo()->getFormCopy(), 2);
    // Compares pointers: the compiler hands out the very object the first button holds, not an
    // equal one.
    EXPECT_EQ(compiler->getFormSyncInfo().get(), buttons[0]->getSyncInfo().get());
    EXPECT_GT(reporttest::layOut(*page, 700).height, 0);
}

// Without this year's columns the value cell takes the remaining width, 440 beside 250, again 690.
// The entry of type 4 comes out as a line of text below the table.
TEST_F(LastYearReportTest, KindTwoShowsLastYearsValuesOnly) {
    addEntry(1, Info, 1, 1, "Ann");
    addEntry(4, Info, 1, 0, "Check these");
    build(2);
    EXPECT_EQ(lines(*page),
              (std::vector<std::string>{
                  "'This report shows your last year's entries.'", "'Info - Taxpayer information - Copy 1'",
                  "'' line", "row[cell250[P1['Field Description']] cell440[P1['2005']]]",
                  "row[cell250[P1['First name']] cell440[P1['Ann']]]", "'Check these'", "''", "''"}));
    // A kind 2 page has no buttons, so there is no form to go to and both lookups give a null
    // pointer.
    EXPECT_TRUE(compiler->getHotSpots()->getFormSyncInfo(nullptr).isNull());
    EXPECT_TRUE(compiler->getFormSyncInfo().isNull());
}

} // namespace
