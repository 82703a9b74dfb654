/*
 * Builds the pages made from a return's list of entries and compares their lines, fields and
 * buttons with what is expected. A test queues entries with addEntry, then build() wraps them in a
 * report, runs one compiler operation on it and keeps both the page and its compiler for later
 * questions. The order of the entries matters, since a heading is made when the form changes from
 * one entry to the next. The compiler is replaced at each build, so its hot spots, tab stops and
 * current form belong to the latest page.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/reports/YourEntriesReport.h"
#include "glyphs/kinds/FormFieldGlyph.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/reports/YourEntriesReportCompiler.h"

namespace {

using namespace GlyphMgmt;
using GlyphReportMgmt::YourEntriesReportCompiler;
using Primitives::MVImmutableFormIdentifier;
using ReportMgmt::YourEntriesReport;
using ReportMgmt::YourEntriesReportPtr;
using reporttest::describe;
using reporttest::glyphsOf;
using reporttest::Info;
using reporttest::lines;
using reporttest::W2;

// Default-built, so it names no form. An entry that carries it gets no heading on the entries page
// and no line in the list of the other taxpayer's forms.
const MVImmutableFormIdentifier NoForm;

const std::string InfoHeading = "P0['Info - Taxpayer information']";
const std::string Blank = "P0['']";

class EntriesReportTest : public reporttest::ReportTest {
protected:
    // Makes W-2 copy 2 exist before entries refer to it, since a build fails on an entry whose
    // form copy is missing. Copy 3 is not made and serves as that failing case.
    EntriesReportTest() { federal.getOrCreateForm(W2, 2); }

    // Made anew at each build from the entries queued so far, so a test's addEntry calls have to
    // come before its build().
    YourEntriesReportPtr report() { return YourEntriesReportPtr(new YourEntriesReport(federal, entries)); }
    // Takes the operation as a pointer to member, so one helper can run each of the reports. The
    // page is returned by reference and stays owned by the fixture, so the reference is good only
    // until the next build.
    ReportGlyph& build(ReportGlyph* (YourEntriesReportCompiler::*operation)(YourEntriesReportPtr&,
                                                                            DataMgmt::TaxDataStoreHandle)) {
        YourEntriesReportPtr entriesReport = report();
        // A compiler serves one build. It starts on the other return: each
        // build takes the report's.
        page.reset();
        // The old page is dropped before the compiler that made it. The page pointer then stays
        // null until the operation returns, so a build that throws leaves no page behind; the test
        // of the missing form copy relies on this.
        owner = std::make_unique<YourEntriesReportCompiler>(&state);
        page.reset(((*owner).*operation)(entriesReport, store));
        return *page;
    }

    std::unique_ptr<YourEntriesReportCompiler> owner;
    YourEntriesReportCompiler& compiler() { return *owner; }
    // Declared after owner, so the page is destroyed before its compiler, the same order that
    // build() keeps.
    std::unique_ptr<ReportGlyph> page;
};

TEST_F(EntriesReportTest, TheEntriesReportListsEntriesFormByFormWithLiveFieldsAndButtons) {
    // The first argument decides what an entry turns into on this page: 1 and 6 give a line with
    // button, field and label, 2 and 3 a table row, and 0 and 4 a line of plain text, while 5 and
    // 7 leave no text at all.
    addEntry(0, Info, 1, 0, "Personal");
    addEntry(1, Info, 1, 1, "Ann", "First name");
    addEntry(6, Info, 1, 4, "500", "Wages");
    addEntry(2, Info, 1, 0, "An error");
    addEntry(3, Info, 1, 0, "A note");
    addEntry(4, Info, 1, 0, "Emphasis");
    addEntry(5, Info, 1, 0, "Deleted copy");
    addEntry(7, Info, 1, 0, "Unknown code");
    // No form: no heading, but the next entry of Info starts a group again.
    addEntry(2, NoForm, 0, 0, "Loose");
    // The same field was listed before. It gets a second line with its own button, so repeated
    // entries are not merged on this page.
    addEntry(1, Info, 1, 1, "Ann", "First name");
    addEntry(1, W2, 1, 10, "1,000", "Wages");
    addEntry(1, W2, 2, 10, "2,000", "Wages");
    build(&YourEntriesReportCompiler::buildEntriesReport);

    const std::string firstName = "'    ' button50 ' -- ' field '     First name'";
    // Each change of form puts two empty lines first, the change to no form included, and a
    // heading follows only where there is a form. The W-2 headings carry their copy number, the
    // Info heading does not. The values "Ann" or "500" appear nowhere, because a live field stands
    // in their place.
    const std::vector<std::string> expected = {
        "'All entries that you have made in your Federal tax return are listed below.'",
        "''",
        "''",
        "'Info - Taxpayer information'",
        "''",
        "'Personal'",
        "''",
        firstName,
        "'    ' button50 ' -- ' field '     Wages'",
        "row[cell500[P1['An error']]]",
        "row[cell500[P1['A note']]]",
        "'Emphasis'",
        "''",
        "''",
        "row[cell500[P1['Loose']]]",
        "''",
        "''",
        "'Info - Taxpayer information'",
        firstName,
        "''",
        "''",
        "'W-2 - Wage and Tax Statement - Copy 1'",
        "'    ' button50 ' -- ' field '     Wages'",
        "''",
        "''",
        "'W-2 - Wage and Tax Statement - Copy 2'",
        "'    ' button50 ' -- ' field '     Wages'",
        "'End of Federal entries.'",
    };
    EXPECT_EQ(lines(*page), expected);

    // The fields are live on their own form copy, as wide as the field.
    const std::vector<FormFieldTextGlyph*> fields = glyphsOf<FormFieldTextGlyph>(*page);
    // Asserted, since index 4 is read below. Five entries with code 1 or 6 were queued, three of
    // Info and two of the W-2, and the fields keep that order: index 0 is the first name, index 4
    // the wages of W-2 copy 2.
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0]->getFormFieldHandle(), federal.getTaxForm(Info, 1).getFormField(1));
    EXPECT_EQ(fields[0]->getLogWidth(), 20);
    EXPECT_EQ(fields[4]->getFormFieldHandle(), federal.getTaxForm(W2, 2).getFormField(10));
    EXPECT_EQ(fields[4]->getLogWidth(), 12);
    // Five lines with a field and a button give five tab stops, not ten, so the two glyphs of a
    // line do not both count.
    EXPECT_EQ(compiler().getTabStops()->getCount(), 5);
    // The last live field's form copy stays the compiler's current one.
    EXPECT_EQ(compiler().getCurrentFormId(), W2);
    EXPECT_EQ(compiler().getCopyNumber(), 2);

    // Each button jumps to its field; the first one is the report's.
    const std::vector<FormSyncButtonGlyph*> buttons = glyphsOf<FormSyncButtonGlyph>(*page);
    ASSERT_EQ(buttons.size(), 5u);
    for (FormSyncButtonGlyph* button : buttons)
        EXPECT_EQ(compiler().getHotSpots()->getHotSpotId(button), 4);
    EXPECT_EQ(buttons[4]->getSyncInfo()->getFormId(), W2);
    EXPECT_EQ(buttons[4]->getSyncInfo()->getFormCopy(), 2);
    EXPECT_EQ(buttons[4]->getSyncInfo()->getFieldId().getImmutableID(), 10);
    // Compared as pointers: the compiler hands out the very object the first button holds, not an
    // equal one. The current form above follows the last field instead, so the two must not be
    // expected to agree.
    EXPECT_EQ(compiler().getFormSyncInfo().get(), buttons[0]->getSyncInfo().get());
    EXPECT_EQ(compiler().getFormSyncInfo()->getTaxReturn(), federal);
    EXPECT_EQ(compiler().getTaxReturn(), federal);
    // Laying the page out at a width of 640 shows that the glyphs can be measured too, beyond
    // reading correctly as text.
    EXPECT_GT(reporttest::layOut(*page, 640).height, 0);
}

TEST_F(EntriesReportTest, AListFieldIsWideEnoughForItsLongestChoice) {
    addEntry(1, Info, 1, 12, "1", "Filing status");
    build(&YourEntriesReportCompiler::buildEntriesReport);
    const std::vector<FormFieldTextGlyph*> fields = glyphsOf<FormFieldTextGlyph>(*page);
    ASSERT_EQ(fields.size(), 1u);
    // "Married filing separately" and the drop-down marker's room, though
    // the field itself keeps one character.
    EXPECT_EQ(federal.getTaxForm(Info, 1).getFormField(12).getDisplayLength(), 1);
    // The longest choice has 25 characters, 7 + 1 + 6 + 1 + 10, and 3 more for the marker make 28,
    // though the entry's own text is just "1".
    EXPECT_EQ(fields[0]->getLogWidth(), 25 + 3);
}

TEST_F(EntriesReportTest, AnEntryOfAMissingFormCopyFailsTheBuild) {
    addEntry(1, Info, 1, 1, "Ann", "First name");
    // The W-2 has copies 1 and 2 here, so copy 3 is missing, and the message names it by form and
    // copy as 52.3. A sound entry stands before it, which makes the build fail partway rather than
    // at its start.
    addEntry(1, W2, 3, 10, "3,000", "Wages");
    // The data tier's failure reaches the caller, and the half-built page goes.
    glyphtest::expectMavletException([this] { build(&YourEntriesReportCompiler::buildEntriesReport); },
                                     "An key with id 52.3 does not exist.", "TaxReturnHandle", "getTaxForm");
    EXPECT_EQ(page, nullptr);
}

TEST_F(EntriesReportTest, EmptyListsGiveEachReportItsFramingOnly) {
    // The builds run one after another in the same fixture, so this also covers build() replacing
    // a finished page and its compiler.
    build(&YourEntriesReportCompiler::buildEntriesReport);
    EXPECT_EQ(lines(*page),
              (std::vector<std::string>{
                  "'All entries that you have made in your Federal tax return are listed below.'",
                  "'End of Federal entries.'"}));
    build(&YourEntriesReportCompiler::buildOptionEntriesReport);
    // The option report has neither an opening nor a closing line, so with no entries the whole
    // page describes as an empty string.
    EXPECT_EQ(describe(*page), "");
    // With nothing to list, this report replaces its usual first line with three lines of
    // explanation and ends on an empty one.
    build(&YourEntriesReportCompiler::buildOtherTaxpayerFormsReport);
    EXPECT_EQ(
        lines(*page),
        (std::vector<std::string>{
            "'Currently there are no forms assigned to the other taxpayer in your return.'",
            "'This means you've already deleted them, or there were no forms assigned to the other taxpayer "
            "when you imported last year's return.'",
            "'Forms you deleted have been permanently removed from your 2006 return.'", "''"}));
}

TEST_F(EntriesReportTest, OptionReportsShowNoticesInPlaceOfTheirFieldsAndNoButtons) {
    // Fields 969 and 701 of Info bring up a notice instead of a field line. The name inside the
    // notice comes from the entry's label, its last argument, and the two fields lead to different
    // steps.
    addEntry(1, Info, 1, 969, "", "Pindrel");
    addEntry(1, Info, 1, 701, "", "Rindle IRA");
    // An ordinary field still gives a live field line here, but with other spacing than on the
    // entries page and with no button.
    addEntry(6, W2, 1, 10, "1,000", "Wages");
    addEntry(3, W2, 1, 0, "A note");
    build(&YourEntriesReportCompiler::buildOptionEntriesReport);
    // The Info group opens with the two empty lines but no heading, as it holds nothing but
    // notices; the W-2 group has its heading as usual.
    const std::vector<std::string> expected = {
        "''",
        "''",
        "'    '",
        "'We're sorry, but your return is no longer eligible for Pindrel. You'll need to choose another "
        "electronic "
        "filing option. To choose another electronic filing option:'",
        "'        1. Click the Take Me To... button in the lower right corner of the program.'",
        "'        2. Scroll up to Federal Return Filing Options.'",
        "'        3. Click on Federal Return Filing Options and then click Go.'",
        "'        4. Follow the instructions on the screen.'",
        "'You can print these instructions for your reference by clicking the Print button.'",
        "'    '",
        "'We're sorry, but your return is no longer eligible for Rindle IRA. You'll need to remove the "
        "Rindle IRA "
        "option from your return. To remove the Rindle IRA option:'",
        "'        1. Click the Take Me To... button in the lower right corner of the program.'",
        "'        2. Scroll up to the Adjustments section.'",
        "'        3. Click the IRA Contributions topic and then click Go.'",
        "'        4. Follow the instructions on the screen.'",
        "'You can print these instructions for your reference by clicking the Print button.'",
        "''",
        "''",
        "'W-2 - Wage and Tax Statement - Copy 1'",
        "'      ' field '  Wages'",
        "row[cell500[P1['A note']]]",
    };
    EXPECT_EQ(lines(*page), expected);
    EXPECT_TRUE(glyphsOf<FormSyncButtonGlyph>(*page).empty());
    // No button was made, so the compiler has no jump target and the pointer is null. Code that
    // asks for it after this report has to test for that.
    EXPECT_TRUE(compiler().getFormSyncInfo().isNull());
    // The page's one field, as wide here as the same field on the entries page.
    EXPECT_EQ(glyphsOf<FormFieldTextGlyph>(*page).front()->getLogWidth(), 12);
}

TEST_F(EntriesReportTest, TheOtherTaxpayersFormsAreListedOncePerFormCopy) {
    // These two entries follow each other on the same form copy and give one line. The W-2 entries
    // further down differ in copy number and give one line each. The label ends up in brackets
    // behind the form's name.
    addEntry(1, Info, 1, 1, "", "Spouse");
    addEntry(1, Info, 1, 4, "", "Spouse");
    addEntry(0, NoForm, 0, 0, "No form");
    addEntry(1, W2, 1, 10, "", "Spouse");
    addEntry(1, W2, 2, 10, "", "Spouse");
    build(&YourEntriesReportCompiler::buildOtherTaxpayerFormsReport);
    EXPECT_EQ(
        lines(*page),
        (std::vector<std::string>{
            "'Here is a list of the Other Taxpayer's Forms that we will delete from your return.'", "''",
            "'Info - Taxpayer information (Spouse)'", "'W-2 - Wage and Tax Statement - Copy 1 (Spouse)'",
            "'W-2 - Wage and Tax Statement - Copy 2 (Spouse)'"}));
    // The forms are named as plain text, although the same kind of entry gives a live field on the
    // entries page.
    EXPECT_TRUE(glyphsOf<FormFieldTextGlyph>(*page).empty());
}

} // namespace
