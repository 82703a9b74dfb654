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
#include "glyphs/reports/ImportReportCompilers.h"

namespace {

using namespace GlyphMgmt;
using GlyphReportMgmt::CharitableImportsReportCompiler;
using GlyphReportMgmt::ImportReportCompiler;
using Primitives::MVImmutableFormIdentifier;
using reporttest::describe;
using reporttest::glyphsOf;
using reporttest::Info;
using reporttest::lines;
using reporttest::W2;

const MVImmutableFormIdentifier NoForm;

const std::vector<std::string> DonationIntroduction = {
    "'This report shows your imports from Gleanary and lets you update them as needed.'",
    "'You may make changes here or click the 'Go To Form' button to work in the form itself.  From the form, "
    "you "
    "can return to this report by clicking the 'Close' button above the form.'",
};

class ImportReportsTest : public reporttest::ReportTest {
protected:
    ReportGlyph& donations() {
        DataMgmt::EntryListIter iter = entryIter();
        page.reset(charitable.buildCharitableImportsReport(iter, store));
        return *page;
    }
    ReportGlyph& imports() {
        DataMgmt::EntryListIter iter = entryIter();
        page.reset(importer.buildImportReport(iter, store));
        return *page;
    }

    CharitableImportsReportCompiler charitable{&federal};
    ImportReportCompiler importer{&federal};
    std::unique_ptr<ReportGlyph> page;
};

TEST_F(ImportReportsTest, AnEmptyDonationListShowsTheIntroductionOnly) {
    EXPECT_EQ(lines(donations()), DonationIntroduction);
}

TEST_F(ImportReportsTest, DonationsAreGroupedByFormAndNotesStayInTheirGroup) {
    addEntry(1, Info, 1, 4, "", "Cash to the shelter");
    addEntry(3, NoForm, 0, 0, "Keep the receipt");
    addEntry(6, Info, 1, 1, "", "Clothing");
    addEntry(0, W2, 1, 0, "Other imports");
    addEntry(4, W2, 1, 0, "Check them");
    std::vector<std::string> expected = DonationIntroduction;
    const std::vector<std::string> rest = {
        "'Info - Taxpayer information'",
        "'' line",
        "row[cell200[P1['Cash to the shelter']] cell250[P1[field ' ']] cell70[P1[button50]]]",
        // The note leaves the form as it is: no new group for the next entry.
        "row[cell500[P1['Keep the receipt']]]",
        "row[cell200[P1['Clothing']] cell250[P1[field ' ']] cell70[P1[button50]]]",
        "'W-2 - Wage and Tax Statement'",
        "'' line",
        "''",
        "'Other imports'",
        "''",
        "'Check them'",
        "''",
        "''",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(lines(donations()), expected);

    const std::vector<FormFieldTextGlyph*> fields = glyphsOf<FormFieldTextGlyph>(*page);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->getFormFieldHandle(), federal.getTaxForm(Info, 1).getFormField(4));
    // 33 characters asked; the fields are 10 and 20 wide.
    EXPECT_EQ(fields[0]->getLogWidth(), 10);
    EXPECT_EQ(fields[1]->getLogWidth(), 20);
    const std::vector<FormSyncButtonGlyph*> buttons = glyphsOf<FormSyncButtonGlyph>(*page);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->getSyncInfo()->getFieldId().getImmutableID(), 1);
    EXPECT_EQ(charitable.getHotSpots()->getHotSpotId(buttons[1]), 4);
    EXPECT_EQ(charitable.getFormSyncInfo().get(), buttons[0]->getSyncInfo().get());
    EXPECT_GT(reporttest::layOut(*page, 600).height, 0);
}

TEST_F(ImportReportsTest, AnEmptyImportListGivesAnEmptyPage) {
    EXPECT_EQ(describe(imports()), "");
}

TEST_F(ImportReportsTest, ImportedValuesShowTheirTextAFieldAndAButton) {
    addEntry(0, NoForm, 0, 0, "Imported from bank.txf");
    addEntry(1, W2, 1, 10, "1,000", "Wages");
    addEntry(6, Info, 1, 4, "250", "Interest");
    addEntry(2, NoForm, 0, 0, "Line 7 was not understood");
    addEntry(3, NoForm, 0, 0, "A note");
    addEntry(4, NoForm, 0, 0, "Check them");
    // Two values of a copy deleted since the import, after the copy's name.
    addEntry(5, W2, 2, 10, "1,200", "Wages");
    addEntry(5, W2, 2, 11, "120", "Federal income tax withheld");
    const std::vector<std::string> expected = {
        "''",
        "''",
        "'Imported from bank.txf'",
        "''",
        "row[cell250[P1['Wages']] cell100[P1['1,000']] cell100[P1[field ' ']] cell70[P1[button50]]]",
        "row[cell250[P1['Interest']] cell100[P1['250']] cell100[P1[field ' *']] cell70[P1[button50]]]",
        "row[cell500[P1['Line 7 was not understood']]]",
        // A note starts its cell with an empty bold line.
        "row[cell500[P0['A note']]]",
        "'Check them'",
        "''",
        "''",
        "row[cell500[P1['Deleted since this import: W-2 (copy 2).']]]",
        "row[cell250[P1['Wages']] cell100[P1['1,200']] cell100[P1['deleted']]]",
        "row[cell250[P1['Federal income tax withheld']] cell100[P1['120']] cell100[P1['deleted']]]",
    };
    EXPECT_EQ(lines(imports()), expected);
    const std::vector<FormFieldTextGlyph*> fields = glyphsOf<FormFieldTextGlyph>(*page);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->getFormFieldHandle(), federal.getTaxForm(W2, 1).getFormField(10));
    EXPECT_EQ(fields[0]->getLogWidth(), 10);
    EXPECT_EQ(importer.getTabStops()->getCount(), 2);
}

// A payer's transactions on one row (several lines of one import about one
// field): each shows what it brought in; the row's live value, their sum,
// shows once, beside the last of them. Another import's line of the same
// field shows it too.
TEST_F(ImportReportsTest, TransactionsOfOneFieldShowTheirOwnAmountsAndTheFieldOnce) {
    addEntry(0, NoForm, 0, 0, "Source: C:\\Imports\\lakeside.ofx");
    addEntry(6, Info, 1, 4, "40.50", "Lakeside Credit Union Sav 4471");
    addEntry(1, W2, 1, 10, "1,000", "Wages");
    addEntry(6, Info, 1, 4, "45.50", "Lakeside Credit Union Sav 4471");
    addEntry(0, NoForm, 0, 0, "Source: C:\\Imports\\again.ofx");
    addEntry(6, Info, 1, 4, "12.00", "Lakeside Credit Union Sav 4471");
    const std::vector<std::string> rows = lines(imports());
    const std::vector<std::string> expected = {
        "row[cell250[P1['Lakeside Credit Union Sav 4471']] cell100[P1['40.50']] cell100[P1[' ']] "
        "cell70[P1[button50]]]",
        "row[cell250[P1['Wages']] cell100[P1['1,000']] cell100[P1[field ' ']] cell70[P1[button50]]]",
        "row[cell250[P1['Lakeside Credit Union Sav 4471']] cell100[P1['45.50']] cell100[P1[field ' *']] "
        "cell70[P1[button50]]]",
        "row[cell250[P1['Lakeside Credit Union Sav 4471']] cell100[P1['12.00']] cell100[P1[field ' *']] "
        "cell70[P1[button50]]]",
    };
    std::vector<std::string> shown;
    for (const std::string& line : rows)
        if (line.starts_with("row["))
            shown.push_back(line);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(glyphsOf<FormFieldTextGlyph>(*page).size(), 3u);
}

// The report window reads the compiler's current form and copy after a
// build: they are the form copy of the last live field, which is also the
// copy that field shows.
TEST_F(ImportReportsTest, TheLastLiveFieldLeavesItsFormAndCopyCurrent) {
    federal.getOrCreateForm(W2, 2);
    addEntry(1, Info, 1, 4, "250", "Interest");
    addEntry(1, W2, 2, 10, "1,000", "Wages");
    addEntry(2, NoForm, 0, 0, "A line without a field");
    imports();
    EXPECT_EQ(importer.getCurrentFormId(), W2);
    EXPECT_EQ(importer.getCopyNumber(), 2);
    const std::vector<FormFieldTextGlyph*> fields = glyphsOf<FormFieldTextGlyph>(*page);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->getFormFieldHandle(), federal.getTaxForm(Info, 1).getFormField(4));
    EXPECT_EQ(fields[1]->getFormFieldHandle(), federal.getTaxForm(W2, 2).getFormField(10));
}

} // namespace
