// Financial data imported from the File menu as a person does it: the
// import format dialog, the file dialog (or the Quicken wizard), and the
// import report, which comes up in front; the return's figures change as
// the 2006 forms say. A file that cannot be imported says why and changes
// nothing; last year's return starts this year's with what carries over.

#include "import/tests/PartnerAnswers.h"
#include "journeys/ImportSteps.h"

#include "TestPeers.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A finance program's export of the sample filer's other job and accounts,
// one detail record per transaction.
const char GoodTxf[] = "V042\r\nAFinance Program\r\nD02/10/2007\r\n^\r\n"
                       "TD\r\nN460\r\nC1\r\nL1\r\n$1500.00\r\n^\r\n"
                       "TD\r\nN461\r\nC1\r\nL1\r\n$250.00\r\n^\r\n"
                       "TD\r\nN287\r\nC1\r\nL1\r\n$321.00\r\nPFirst Savings Bank\r\n^\r\n"
                       "TD\r\nN286\r\nC1\r\nL1\r\n$456.00\r\nPIndex Fund\r\n^\r\n";

// The sample return (a single filer, one exemption, a W-2 of $60,450 with
// $10,000 withheld) with the $1,500 of wages, $250 withheld, $321 of
// interest and $456 of dividends above, worked by hand from the 2006 Form
// 1040 and its tax table:
//   line 7  wages                   60,450 + 1,500 = 61,950
//   line 8a taxable interest                            321
//   line 9a ordinary dividends                          456
//   line 22 total income                             62,727
//   line 37 adjusted gross income                    62,727
//   line 40 standard deduction (single)               5,150
//   line 42 exemption                                 3,300
//   line 43 taxable income                           54,277
//   line 44 tax (table row 54,250-54,300:
//           4,220 + 25% of 54,275 - 30,650)          10,126
//   line 63 total tax                                10,126
//   line 64 withholding            10,000 + 250 =    10,250
//   line 72 total payments                           10,250
//   line 74a refund                                     124
const char* const RefundPageLines[] = {
    "Total income (line 22) 62727",   "Adjusted gross income (line 37) 62727",
    "Taxable income (line 43) 54277", "Tax (line 44) 10126",
    "Total tax (line 63) 10126",      "Total payments (line 72) 10250",
    "Refund (line 74a) 124",
};

// The QIF file brings no withholding: payments stay the W-2's $10,000,
// and $126 is owed (10,126 - 10,000) where the TXF file gave a refund.
const char* const QifRefundPageLines[] = {
    "Total income (line 22) 62727",   "Adjusted gross income (line 37) 62727",
    "Taxable income (line 43) 54277", "Tax (line 44) 10126",
    "Total tax (line 63) 10126",      "Total payments (line 72) 10000",
    "Amount you owe (line 76) 126",
};

// The finance program's sample statements (install/samples/money) bring
// $12.40 and $1,200.10 of 2006 interest (added with their cents, the sum
// rounded to whole dollars on Schedule B; the $9.99 of 2005 stays out) and
// an $88 dividend; worked by hand:
//   line 7  wages                                    60,450
//   line 8a taxable interest  12.40 + 1,200.10 = 1,212.50: 1,213
//   line 9a ordinary dividends                           88
//   line 22 total income                             61,751
//   line 37 adjusted gross income                    61,751
//   line 43 taxable income  61,751 - 5,150 - 3,300 = 53,301
//   line 44 tax (table row 53,300-53,350:
//           4,220 + 25% of 53,325 - 30,650)           9,889
//   line 63 total tax                                 9,889
//   line 72 total payments (the W-2's withholding)   10,000
//   line 74a refund                                     111
const char* const MoneyRefundPageLines[] = {
    "Total income (line 22) 61751",   "Adjusted gross income (line 37) 61751",
    "Taxable income (line 43) 53301", "Tax (line 44) 9889",
    "Total tax (line 63) 9889",       "Total payments (line 72) 10000",
    "Refund (line 74a) 111",
};

// A finance program's summary of wages of $52,000 and $125.50 of interest:
// the W-2 it brings stands beside the sample's ($60,450 of wages, $10,000
// withheld). Single, one exemption, worked by hand from the 2006 Form 1040
// and its Tax Computation Worksheet (taxable income of $100,000 or more):
//   line 7  wages                  60,450 + 52,000 = 112,450
//   line 8a taxable interest        (125.50 rounded)     126
//   line 37 adjusted gross income                    112,576
//   line 43 taxable income  112,576 - 5,150 - 3,300 = 104,126
//   line 44 tax: 28% of 104,126 less 5,668.50         23,487
//   line 72 total payments                            10,000
//   line 76 amount you owe                            13,487
const char* const SummaryRefundPageLines[] = {
    "Adjusted gross income (line 37) 112576", "Taxable income (line 43) 104126", "Tax (line 44) 23487",
    "Total payments (line 72) 10000",         "Amount you owe (line 76) 13487",
};

// A QIF export found through QUICKEN.INI: $12.40 + $1,020.10 of 2006
// interest (the 2005 deposit is not of the year) and a $150 dividend, on
// top of the sample's $60,450 of wages:
//   line 8a taxable interest               1,033 (1,032.50 rounded)
//   line 9a ordinary dividends               150
//   line 37 adjusted gross income         61,633
//   line 43 taxable income                53,183 (less 5,150 and 3,300)
//   line 44 tax (table row 53,150-53,200)  9,851
//   refund                                   149 (10,000 withheld)
const char* const RecentQifRefundPageLines[] = {
    "Adjusted gross income (line 37) 61633",
    "Taxable income (line 43) 53183",
    "Tax (line 44) 9851",
    "Refund (line 74a) 149",
};

// The donation program's sample data (install/samples/gleanary): cash gifts
// of $250, $125.50 and $1,000, and gifts of property worth $185 and $340;
// each in whole dollars where it is printed.
const std::pair<const char*, const char*> DonatedRows[] = {
    {"St. Mark's Food Pantry", "250"},
    {"Riverside Animal Shelter", "126"},
    {"Public Radio of the Valley", "1,000"},
    {"Goodwill Industries", "185"},
    {"Habitat ReStore", "340"},
};

// Worked by hand from the 2006 Schedule A instructions for the sample filer
// (single, one exemption, wages $60,450, $10,000 withheld):
//   line 15 gifts by cash or check  250 + 126 + 1,000 =  1,376
//   line 16 other than by cash or check   185 + 340 =    525
//   line 18 gifts to charity                            1,901
//   line 28 (nothing else to itemize)                   1,901
// which is less than the single filer's standard deduction of 5,150, so
// Form 1040 keeps the standard deduction on line 40:
//   line 43 taxable income  60,450 - 5,150 - 3,300 =   52,000
//   line 44 tax (table row 52,000-52,050:
//           4,220 + 25% of 52,025 - 30,650)             9,564
//   line 74a refund  10,000 - 9,564 =                     436
const char* const GiftsRefundPageLines[] = {
    "Adjusted gross income (line 37) 60450", "Taxable income (line 43) 52000", "Tax (line 44) 9564",
    "Total payments (line 72) 10000",        "Refund (line 74a) 436",
};

// The same filer itemizing: the Itemized Deductions page takes 4,000 of
// home mortgage interest (line 10) and 1,000 of real estate taxes (line 6),
// 5,000 together, short of the standard deduction of 5,150 until the gifts
// come in. Worked by hand from the 2006 Schedule A, Form 1040 and its tax
// table:
//   line 9  taxes you paid                               1,000
//   line 14 interest you paid                            4,000
//   line 15 gifts by cash or check  250 + 126 + 1,000 =  1,376
//   line 16 other than by cash or check   185 + 340 =      525
//   line 18 gifts to charity                             1,901
//   line 28 total itemized deductions                    6,901
// more than 5,150, so Form 1040 takes them:
//   line 38 adjusted gross income                       60,450
//   line 40 itemized deductions                          6,901
//   line 41 60,450 - 6,901 =                            53,549
//   line 42 one exemption                                3,300
//   line 43 taxable income                              50,249
//   line 44 tax (table row 50,200-50,250:
//           4,220 + 25% of 50,225 - 30,650 = 9,113.75)   9,114
//   line 74a refund  10,000 - 9,114 =                      886
const char* const ItemizedGiftsPageLines[] = {
    "Gifts by cash or check listed on the Charitable Contributions Worksheet 1376",
    "Gifts by cash or check (line 15) 1376",
    "Gifts of property listed on the Noncash Contribution forms 525",
    "Gifts other than by cash or check (line 16) 525",
    "Total itemized deductions (line 28) 6901",
};
const char* const ItemizedGiftsRefundPageLines[] = {
    "Adjusted gross income (line 37) 60450", "Taxable income (line 43) 50249", "Tax (line 44) 9114",
    "Total payments (line 72) 10000",        "Refund (line 74a) 886",
};
// The printed Form 1040, lines 38 to 44, and Schedule A, lines 15 to 28, in
// the order they stand.
const char* const ItemizedGiftsForm1040[] = {"60,450", "6,901", "53,549", "3,300", "50,249", "9,114"};
const char* const ItemizedGiftsScheduleA[] = {"1,376", "525", "1,901", "6,901"};

class ImportJourney : public ImportSteps {
protected:
    // In the donation program's wizard past its welcome page: the data
    // folder's file of this year chosen, the import done, the wizard closed;
    // the report that comes up lists the gifts, each beside its field of the
    // worksheet, and is closed.
    void importTheSampleDonations(const XWindowInfo& wizard) {
        const auto file = waitForShown(
            [](const Shown& s) { return s.kind == "listitem" && s.text == "Donations2006.d06"; }, wizard);
        ASSERT_TRUE(file) << describe(wizard).texts();
        click(*file);
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) {
                return s.kind == "listitem" && s.text == "Donations2006.d06" && s.selected();
            },
            wizard));
        screenshot("pick-a-file");
        clickControl(wizard, NextButton);
        ASSERT_TRUE(waitForButton(wizard, CloseButton)) << describe(wizard).texts();
        waitForDrawn(wizard);
        screenshot("done");
        clickControl(wizard, CloseButton);
        EXPECT_TRUE(waitForWindowGone("Gleanary 2006 Data Import"));
        ASSERT_NO_FATAL_FAILURE(closeImportReport());
    }
    // The return saved as a PDF file under the name the program proposes;
    // the text of the file, once it holds `expected`.
    std::string savedAsPdf(const std::string& expected) {
        menu({"File", "Save As PDF..."});
        if (!waitForWindow("Save As PDF"))
            return "";
        screenshot("save-as-pdf");
        key("Return");
        const auto pdf = waitForPdfHolding(expected);
        if (!pdf)
            return "";
        // Kept beside the screenshots, to be looked at.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::copy_file(*pdf,
                                   std::filesystem::path(JOURNEY_SHOTS) /
                                       (std::string(test->test_suite_name()) + "." + test->name() + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing);
        // Read again until the text is had: on a busy machine a reading of
        // the file can come back empty.
        std::string text;
        testdriver::waitUntil(
            [&] {
                text = pdfText(*pdf);
                return text.find(expected) != std::string::npos;
            },
            30000);
        return text;
    }

    // The QIF file in the Imports folder, the Quicken converter beside the
    // program, and the program on the sample return.
    void startWithTheQuickenFile(const std::string& name, const std::string& qif) {
        installQuickenConverter();
        writeImport(name, qif);
        start();
        openTheReturnForWork();
    }
};

TEST_F(ImportJourney, ATxfFileOfDetailRecordsRaisesTheSamplesLinesOnThePageThePrintAndTheSummary) {
    writeImport("good.txf", GoodTxf);
    start();
    openTheReturnForWork();

    chooseImport(OtherTxfButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\good.txf"));
    ASSERT_NO_FATAL_FAILURE(closeImportReport());
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(RefundPageLines));

    // The printed Form 1040 carries the same lines.
    const std::string printed = savedAsPdf("61,950");
    for (const char* amount : {"61,950", "321", "456", "62,727", "54,277", "10,126", "10,250", "124"})
        EXPECT_THAT(printed, HasSubstr(amount)) << printed;

    // So does the tax summary.
    menu({"Reports", "View Tax Summary"});
    const auto summary = waitForWindow("Tax Summary");
    ASSERT_TRUE(summary);
    waitForDrawn(*summary);
    screenshot("tax-summary");
    x().closeWindow(summary->id);
    EXPECT_TRUE(waitForWindowGone("Tax Summary"));
    expectAnswering();
}

TEST_F(ImportJourney, AQifFileGoesThroughTheQuickenWizardToTheSameLines) {
    startWithTheQuickenFile("household.qif", HouseholdQif);
    const auto wizard = openTheQuickenPreview("household.qif");
    ASSERT_TRUE(wizard);
    // The preview: nothing is in the return before Import.
    ASSERT_NO_FATAL_FAILURE(waitForThePreview(*wizard));
    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport());
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(QifRefundPageLines));
    expectAnswering();
}

TEST_F(ImportJourney, TheDonationProgramsGiftsComeInThroughItsWizardOnAFreshInstallation) {
    // Nothing seeded: the first start registers the donation program's
    // sample data folder.
    const auto wizard = startFreshAndOpenWizard(GleanaryButton, "Gleanary 2006 Data Import");
    ASSERT_TRUE(wizard);
    ASSERT_NO_FATAL_FAILURE(importTheSampleDonations(*wizard));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(GiftsRefundPageLines));

    // The printed return carries the worksheet of cash gifts and a
    // noncash form for each gift of property.
    const std::string printed = savedAsPdf("Public Radio of the Valley");
    // Each amount stands between its gift's name and the next gift's (the
    // rows are printed in this order).
    std::size_t at = 0;
    for (std::size_t row = 0; row < std::size(DonatedRows); ++row) {
        at = printed.find(DonatedRows[row].first, at);
        ASSERT_NE(at, std::string::npos) << DonatedRows[row].first << " in " << printed;
        const std::size_t next =
            row + 1 < std::size(DonatedRows) ? printed.find(DonatedRows[row + 1].first, at) : printed.size();
        EXPECT_THAT(printed.substr(at, next - at), HasSubstr(DonatedRows[row].second))
            << DonatedRows[row].first;
    }
    expectAnswering();
}

// A person who itemizes imports the donations: the gifts reach Schedule A
// lines 15 and 16, which take the deduction past the standard one.
TEST_F(ImportJourney, ImportedGiftsLowerTheTaxOfAPersonWhoItemizes) {
    const auto wizard = startFreshAndOpenWizard(GleanaryButton, "Gleanary 2006 Data Import", [this] {
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
        ASSERT_EQ(pageHeading(), "Itemized Deductions");
        ASSERT_NO_FATAL_FAILURE(enter("2.257", "4000"));
        ASSERT_NO_FATAL_FAILURE(enter("2.2060", "1000"));
        screenshot("itemized");
    });
    ASSERT_TRUE(wizard);
    ASSERT_NO_FATAL_FAILURE(importTheSampleDonations(*wizard));

    // The import leaves the page where it was; the gifts are on the next.
    ASSERT_EQ(pageHeading(), "Itemized Deductions");
    ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
    ASSERT_EQ(pageHeading(), "Gifts and Other Deductions");
    expectPageShows({ItemizedGiftsPageLines[0], ItemizedGiftsPageLines[1], ItemizedGiftsPageLines[2],
                     ItemizedGiftsPageLines[3], ItemizedGiftsPageLines[4]});
    screenshot("gifts");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(ItemizedGiftsRefundPageLines));

    // The printed Form 1040 and Schedule A carry the same figures.
    const std::string printed = savedAsPdf("Itemized Deductions");
    const std::size_t scheduleA = printed.find("SCHEDULE A");
    ASSERT_NE(scheduleA, std::string::npos) << printed;
    const auto inOrder = [&](const auto& amounts, std::size_t from, std::size_t to, const char* where) {
        std::size_t at = from;
        for (const char* amount : amounts) {
            at = printed.find(amount, at);
            EXPECT_LT(at, to) << amount << " on " << where << ":\n" << printed.substr(from, to - from);
            if (at >= to)
                return;
            at += std::string(amount).size();
        }
    };
    const std::size_t line38 = printed.find("60,450", printed.find("Amount from line 37"));
    ASSERT_NE(line38, std::string::npos) << printed;
    inOrder(ItemizedGiftsForm1040, line38, scheduleA > line38 ? scheduleA : printed.size(), "Form 1040");
    inOrder(ItemizedGiftsScheduleA, printed.find("Gifts to", scheduleA), printed.size(), "Schedule A");
    expectAnswering();
}

TEST_F(ImportJourney, AnEmptyFileShowsTheErrorPageAndLeavesTheSavedReturnAsItWas) {
    writeImport("empty.txf", "");
    writeImport("good.txf", GoodTxf);
    start();
    openTheReturnForWork();
    const std::string saved = readFile(installation().sampleReturn());

    chooseImport(OtherTxfButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\empty.txf"));
    const auto error = waitForWindow("Import", WaitMs, true);
    ASSERT_TRUE(error);
    waitForDrawn(*error);
    screenshot("error-page");
    // Back goes to the file dialog again; there the person gives up.
    clickControl(*error, BackButton);
    ASSERT_TRUE(waitForWindow("Import Financial Data from"));
    key("Escape");
    EXPECT_TRUE(waitForWindowGone("Import Financial Data from"));
    EXPECT_TRUE(waitForWindowGone("Import", 5000, true));
    expectAnswering();
    EXPECT_EQ(readFile(installation().sampleReturn()), saved);

    // The same again, and Cancel on the error page.
    chooseImport(OtherTxfButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\empty.txf"));
    const auto again = waitForWindow("Import", WaitMs, true);
    ASSERT_TRUE(again);
    clickControl(*again, CancelButton);
    EXPECT_TRUE(waitForWindowGone("Import", 5000, true));
    expectAnswering();
    EXPECT_EQ(readFile(installation().sampleReturn()), saved);
}

TEST_F(ImportJourney, TransferringLastYearsReturnBringsTheFilerButNotLastYearsAmounts) {
    // Last year's return: the sample as it was saved for 2005.
    std::string lastYear = readFile(installation().sampleReturn());
    const std::size_t year = lastYear.find("tax-year=\"2006\"");
    ASSERT_NE(year, std::string::npos);
    lastYear.replace(year, 15, "tax-year=\"2005\"");
    // Saved so, it carries the check value of what it holds.
    lastYear = withCheckValue(lastYear.substr(0, lastYear.rfind("<?mavlet-digest")));
    std::filesystem::create_directories(installation().userData() / "Returns");
    std::ofstream(installation().userData() / "Returns" / "Sample.m05", std::ios::binary) << lastYear;
    start();
    openTheReturnForWork();

    // The Transfer Last Year's Return page lists last year's return.
    ASSERT_EQ(pageHeading(), "Transfer Last Year's Return");
    const auto list = waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "filelist" && s.text.starts_with("Sample.m05");
    });
    ASSERT_TRUE(list) << describe().texts();
    // Its first row.
    click(list->left + 30, list->top + 8);
    ASSERT_NO_FATAL_FAILURE(clickButton(mainWindow(), "Transfer"));
    // A return with answers changed since it was saved is offered for
    // saving first; the sample, only walked through, is not.
    std::optional<XWindowInfo> question;
    testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& window : x().windows()) {
                if (window.viewable && window.name == "Mavlet")
                    question = window;
                if (window.viewable && window.name == "Untitled - Mavlet 2006")
                    return true;
            }
            return question.has_value();
        },
        20000);
    if (question) {
        screenshot("save-question");
        clickButton(*question, "No");
    }
    // This year's return is open ("Untitled" until it is saved).
    ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006"));
    screenshot("transferred");

    // This year's return knows the filer, and has none of last year's amounts.
    goToStep(FederalTab, FinishStep);
    const std::string content = pageContent();
    screenshot("refund");
    EXPECT_THAT(content, HasSubstr("Refund: $0")) << content;
    for (const char* lastYears : {"60450", "10000", "9564"})
        EXPECT_THAT(content, Not(HasSubstr(lastYears)));
    const std::string printed = savedAsPdf("Springfield");
    EXPECT_THAT(printed, HasSubstr("John"));
    EXPECT_THAT(printed, HasSubstr("Springfield"));
    EXPECT_THAT(printed, Not(HasSubstr("60,450")));
    expectAnswering();
}

TEST_F(ImportJourney, TheFinanceProgramsStatementsComeInThroughItsWizardOnAFreshInstallation) {
    // The first start registers the finance program with the sample statements.
    const auto wizard = startFreshAndOpenWizard(MoneyButton, "Money 2007 Import");
    ASSERT_TRUE(wizard);
    ASSERT_NO_FATAL_FAILURE(importTheSampleStatements(*wizard));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(MoneyRefundPageLines));
    expectAnswering();
}

TEST_F(ImportJourney, ATxfFileChangesTheReturnAndItsReportComesUpInFront) {
    writeImport("finance.txf", "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                               "TS\r\nN287\r\nC1\r\nL1\r\n$125.50\r\nPFirst Savings Bank\r\n^\r\n"
                               "TS\r\nN460\r\nC1\r\nL1\r\n$52000.00\r\n^\r\n");
    start();
    openTheReturnForWork();

    chooseImport(OtherTxfButton);
    ASSERT_TRUE(waitForWindow("Import Financial Data from"));
    type("C:\\Imports\\finance.txf");
    key("Return");
    // The report of what was imported shows, in front of the main window.
    const auto report = waitForWindow("Report");
    ASSERT_TRUE(report);
    EXPECT_TRUE(waitForWindowGone("Import Financial Data from"));
    screenshot("report");
    const auto windows = x().windows();
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows.back().id, report->id) << "the report is not the window in front";
    clickControl(*report, ReportClose);
    ASSERT_TRUE(waitForWindowGone("Report"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SummaryRefundPageLines));
    expectAnswering();
}

TEST_F(ImportJourney, TheQuickenWizardFindsTheFileItsProgramUsedLast) {
    writeImport("household.qif",
                "!Type:Cat\r\n"
                "NInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
                "NDiv Income\r\nDDividends\r\nT\r\nI\r\nR286\r\n^\r\n"
                "NGroceries\r\nE\r\n^\r\n"
                "!Type:Bank\r\n"
                "D01/31'06\r\nT12.40\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
                "D6/30/2006\r\nT1,020.10\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
                "D12/29/2005\r\nT500.00\r\nLInterest Inc\r\n^\r\n"
                "D3/15/2006\r\nT-84.00\r\nPMarket\r\nLGroceries\r\n^\r\n"
                "D9/15/2006\r\nT200.00\r\nSDiv Income\r\n$150.00\r\nSGroceries\r\n$50.00\r\n^\r\n");
    std::filesystem::create_directories(installation().driveC() / "Windows");
    std::ofstream(installation().driveC() / "Windows" / "QUICKEN.INI")
        << "[RecentFiles]\r\n1=C:\\Imports\\household.qif\r\n";
    installQuickenConverter();
    start();
    openTheReturnForWork();

    chooseImport(QuickenButton, Version2006Button);
    const auto wizard = waitForWindow("Quicken 2006 Import");
    ASSERT_TRUE(wizard);
    screenshot("welcome");
    clickControl(*wizard, NextButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == "household.qif"; },
                             *wizard))
        << describe(*wizard).texts();
    screenshot("pick-a-file");
    clickControl(*wizard, NextButton);
    ASSERT_NO_FATAL_FAILURE(waitForThePreview(*wizard));
    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport());
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(RecentQifRefundPageLines));
    expectAnswering();
}

// Two finance programs' files, one bank and one employer each, then two
// employers more: each source keeps its own home. A TXF file names a W-2's
// employer in a payer record (N466) or in its records' detail lines, and
// tells the W-2s of one person apart by their copy numbers.
const char HarborTxf[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                         "TS\r\nN287\r\nC1\r\nL1\r\n$250.00\r\nPHarbor Savings\r\n^\r\n"
                         "TS\r\nN460\r\nC1\r\nL1\r\n$900.00\r\n^\r\n"
                         "TS\r\nN461\r\nC1\r\nL1\r\n$90.00\r\n^\r\n"
                         "TS\r\nN466\r\nC1\r\nL1\r\nPMill Street Cafe\r\n^\r\n";
const char ValleyTxf[] = "V042\r\nAAnother Finance Program\r\nD 02/12/2007\r\n^\r\n"
                         "TS\r\nN287\r\nC1\r\nL1\r\n$75.00\r\nPValley Credit Union\r\n^\r\n"
                         "TS\r\nN460\r\nC1\r\nL1\r\n$1800.00\r\nXRiver Road Diner\r\n^\r\n"
                         "TS\r\nN461\r\nC1\r\nL1\r\n$180.00\r\nXRiver Road Diner\r\n^\r\n"
                         "TS\r\nN460\r\nC2\r\nL1\r\n$2700.00\r\nXLakeside Books\r\n^\r\n"
                         "TS\r\nN461\r\nC2\r\nL1\r\n$270.00\r\nXLakeside Books\r\n^\r\n";

// The sample return (single, one exemption, the W-2 of Springfield Widget
// Works: 60,450 of wages, 10,000 withheld) with both files, worked by hand
// from the 2006 Form 1040 and its tax table:
//   line 7  wages    60,450 + 900 + 1,800 + 2,700 =   65,850
//   line 8a taxable interest (Schedule B, line 4)
//                                       250 + 75 =      325
//   line 22 total income                              66,175
//   line 37 adjusted gross income                     66,175
//   line 43 taxable income  66,175 - 5,150 - 3,300 =  57,725
//   line 44 tax (table row 57,700-57,750:
//           4,220 + 25% of 57,725 - 30,650 = 10,988.75) 10,989
//   line 64 withholding  10,000 + 90 + 180 + 270 =    10,540
//   line 72 total payments                            10,540
//   line 76 amount you owe  10,989 - 10,540 =            449
const char* const TwoSourcesRefundPageLines[] = {
    "Total income (line 22) 66175",   "Adjusted gross income (line 37) 66175",
    "Taxable income (line 43) 57725", "Tax (line 44) 10989",
    "Total tax (line 63) 10989",      "Total payments (line 72) 10540",
    "Amount you owe (line 76) 449",
};

TEST_F(ImportJourney, EachBankAndEmployerOfTwoFilesKeepsItsOwnHomeAndImportingAgainChangesNothing) {
    writeImport("harbor.txf", HarborTxf);
    writeImport("valley.txf", ValleyTxf);
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(importTxf("harbor.txf"));
    ASSERT_NO_FATAL_FAILURE(importTxf("valley.txf"));

    // Four W-2s, each named after its employer; lines 7 and 64 add them up.
    const auto expectTheW2s = [this](const std::string& step) {
        ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
        expectPageShows({"Total wages (Form 1040, line 7) 65850",
                         "Federal income tax withheld (Form 1040, line 64) 10540"});
        EXPECT_EQ(listedW2s(), "W-2: Springfield Widget Works  W-2: Mill Street Cafe  W-2: River Road Diner  "
                               "W-2: Lakeside Books");
        screenshot(step + "-w2s");
        // The Interest Income page lists both banks, each with its interest.
        ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
        expectPageShows({"Taxable interest (Schedule B, line 4) 325"});
        EXPECT_EQ(fieldTexts(6),
                  (std::vector<std::string>{"Harbor Savings", "250", "Valley Credit Union", "75", "", ""}));
        screenshot(step + "-interest");
        ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(TwoSourcesRefundPageLines));
    };
    ASSERT_NO_FATAL_FAILURE(expectTheW2s("imported"));

    // The printed return: Form 1040's lines (line 8a the payers' 325) and
    // the W-2s. Interest not over $1,500 takes no Schedule B: the payers
    // stand on the Interest page above, not in the return.
    const std::string printed = savedAsPdf("Lakeside Books");
    for (const char* amount : {"65,850", "10,540", "Mill Street Cafe", "River Road Diner", "Lakeside Books"})
        EXPECT_THAT(printed, HasSubstr(amount)) << printed;
    EXPECT_THAT(printed, ::testing::ContainsRegex("Taxable interest[^\n]*325\n")) << printed;
    EXPECT_THAT(printed, Not(HasSubstr("SCHEDULE B"))) << printed;

    // Either file again: each source's home is replaced by the same figures.
    ASSERT_NO_FATAL_FAILURE(importTxf("valley.txf"));
    ASSERT_NO_FATAL_FAILURE(importTxf("harbor.txf"));
    ASSERT_NO_FATAL_FAILURE(expectTheW2s("again"));
    expectAnswering();
}

// A household's Quicken export: tax-related categories for wages,
// interest, medical expenses (one of them half of a split transaction),
// gifts to charity, and tuition, whose tax line (the education credit's
// expenses, TXF 637) this installation does not carry.
const char MedicalAndCharityQif[] = "!Type:Cat\r\n"
                                    "NSalary\r\nDSecond job\r\nT\r\nI\r\nR460\r\n^\r\n"
                                    "NInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
                                    "NMedical\r\nDMedicine and drugs\r\nT\r\nE\r\nR273\r\n^\r\n"
                                    "NDoctor\r\nDDoctors and dentists\r\nT\r\nE\r\nR484\r\n^\r\n"
                                    "NCharity\r\nDGifts to charity\r\nT\r\nE\r\nR280\r\n^\r\n"
                                    "NTuition\r\nDCollege tuition\r\nT\r\nE\r\nR637\r\n^\r\n"
                                    "NGroceries\r\nE\r\n^\r\n"
                                    "!Type:Bank\r\n"
                                    "D03/31/2006\r\nT1,500.00\r\nPCorner Bakery\r\nLSalary\r\n^\r\n"
                                    "D06/30/2006\r\nT321.00\r\nPFirst Savings Bank\r\nLInterest Inc\r\n^\r\n"
                                    "D04/12/2006\r\nT-120.00\r\nPCity Pharmacy\r\nLMedical\r\n^\r\n"
                                    "D05/02/2006\r\nT-300.00\r\nPValley Clinic\r\nSDoctor\r\n$-200.00\r\n"
                                    "SGroceries\r\n$-100.00\r\n^\r\n"
                                    "D11/20/2006\r\nT-500.00\r\nPRed Cross\r\nLCharity\r\n^\r\n"
                                    "D08/15/2006\r\nT-2,000.00\r\nPState College\r\nLTuition\r\n^\r\n";

// The sample return with that file, worked by hand from the 2006 Schedule A,
// Form 1040 and its tax table:
//   Schedule A line 1  medical and dental  120 + 200 (the split's half) = 320
//   Schedule A line 15 gifts by cash or check                            500
//   (the single filer's standard deduction of 5,150 stays larger)
//   line 7  wages                    60,450 + 1,500 = 61,950
//   line 8a taxable interest                              321
//   line 37 adjusted gross income                      62,271
//   line 43 taxable income  62,271 - 5,150 - 3,300 =   53,821
//   line 44 tax (table row 53,800-53,850:
//           4,220 + 25% of 53,825 - 30,650 = 10,013.75)  10,014
//   line 72 total payments (the sample's W-2)          10,000
//   line 76 amount you owe                                  14
const char* const MedicalAndCharityRefundPageLines[] = {
    "Adjusted gross income (line 37) 62271", "Taxable income (line 43) 53821", "Tax (line 44) 10014",
    "Total payments (line 72) 10000",        "Amount you owe (line 76) 14",
};

TEST_F(ImportJourney, AQifFilesMedicalAndCharityCategoriesReachScheduleAAndWhatHasNoLineIsNamed) {
    startWithTheQuickenFile("household.qif", MedicalAndCharityQif);
    const auto wizard = openTheQuickenPreview("household.qif");
    ASSERT_TRUE(wizard);
    ASSERT_NO_FATAL_FAILURE(waitForThePreview(*wizard));
    // A row each for the medicine, the gift, the bank's name and interest,
    // the W-2's mark, employer and wages and the doctor's bill, each with
    // its box ticked; the tuition's row says why it is not imported and has
    // no box.
    const std::vector<CheckBox> boxes = previewCheckBoxes(*wizard);
    ASSERT_EQ(boxes.size(), 8u);
    for (const CheckBox& box : boxes)
        EXPECT_TRUE(boxChecked(box));
    // Every box cleared, Import warns and keeps the page.
    for (const CheckBox& box : boxes)
        ASSERT_NO_FATAL_FAILURE(setBox(box, false));
    screenshot("preview-cleared");
    clickControl(*wizard, ImportButton);
    std::optional<XWindowInfo> warning;
    ASSERT_TRUE(testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& window : x().windows())
                if (window.viewable && window.id != wizard->id && window.id != mainWindow().id &&
                    describe(window).texts().find("No item is checked.") != std::string::npos)
                    warning = window;
            return warning.has_value();
        },
        20000))
        << "no warning";
    EXPECT_THAT(describe(*warning).texts(),
                HasSubstr("Warning:  No item is checked. If you don't want to import any data,  Please click "
                          "CANCEL button."));
    screenshot("no-item-checked");
    clickButton(*warning, "OK");
    ASSERT_TRUE(waitForButton(*wizard, ImportButton));
    // Ticked again, the items are imported.
    for (const CheckBox& box : boxes)
        ASSERT_NO_FATAL_FAILURE(setBox(box, true));
    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));

    // The import report: what came in, and the tuition named as not imported
    // (its screenshot shows them).
    ASSERT_NO_FATAL_FAILURE(closeImportReport());

    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
    ASSERT_EQ(pageHeading(), "Itemized Deductions");
    EXPECT_EQ(fieldTexts(1), std::vector<std::string>{"320"});
    screenshot("itemized");
    ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
    ASSERT_EQ(pageHeading(), "Gifts and Other Deductions");
    expectPageShows({"Gifts by cash or check (line 15) 500"});
    screenshot("gifts");
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    expectPageShows({"Total wages (Form 1040, line 7) 61950"});
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 321"});
    EXPECT_EQ(fieldTexts(3), (std::vector<std::string>{"First Savings Bank", "321", ""}));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(MedicalAndCharityRefundPageLines));
    expectAnswering();
}

// A bank's TXF file, then the finance program's statements of another bank
// (install/samples/money: 12.40 and 1,200.10 of 2006 interest from First
// Bank & Trust, 1,212.50 on its row rounded once to 1,213, and an 88
// dividend), worked by hand from the 2006 Form 1040 and its tax table:
//   line 8a taxable interest       250 + 1,213 =    1,463
//   line 9a ordinary dividends                          88
//   line 22 total income   60,450 + 1,463 + 88 =    62,001
//   line 43 taxable income  62,001 - 5,150 - 3,300 = 53,551
//   line 44 tax (table row 53,550-53,600:
//           4,220 + 25% of 53,575 - 30,650 = 9,951.25) 9,951
//   line 74a refund  10,000 - 9,951 =                   49
const char* const TxfAndStatementsRefundPageLines[] = {
    "Total income (line 22) 62001",   "Taxable income (line 43) 53551", "Tax (line 44) 9951",
    "Total payments (line 72) 10000", "Refund (line 74a) 49",
};

TEST_F(ImportJourney, ATxfFileAndAnotherBanksStatementsAddUpOnLine8a) {
    writeImport("harbor-interest.txf", "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                                       "TS\r\nN287\r\nC1\r\nL1\r\n$250.00\r\nPHarbor Savings\r\n^\r\n");
    const auto wizard = startFreshAndOpenWizard(MoneyButton, "Money 2007 Import", [this] {
        ASSERT_NO_FATAL_FAILURE(importTxf("harbor-interest.txf"));
    });
    ASSERT_TRUE(wizard);
    ASSERT_NO_FATAL_FAILURE(importTheSampleStatements(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport());

    // Both banks on the Interest Income page, each on its row; 8a their sum.
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 1463"});
    EXPECT_EQ(fieldTexts(6),
              (std::vector<std::string>{"Harbor Savings", "250", "First Bank & Trust", "1213", "", ""}));
    screenshot("interest");

    // The statements again, then the TXF file again: each replaces what it
    // brought in before, and nothing doubles.
    const auto again = openWizard(MoneyButton, "Money 2007 Import");
    ASSERT_TRUE(again);
    ASSERT_NO_FATAL_FAILURE(importTheSampleStatements(*again));
    ASSERT_NO_FATAL_FAILURE(closeImportReport());
    ASSERT_NO_FATAL_FAILURE(importTxf("harbor-interest.txf"));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 1463"});
    EXPECT_EQ(fieldTexts(6),
              (std::vector<std::string>{"Harbor Savings", "250", "First Bank & Trust", "1213", "", ""}));
    screenshot("interest-again");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(TxfAndStatementsRefundPageLines));
    expectAnswering();
}

// Riverside Bank's statement (60.00 twice) on the sample return, its
// Schedule B then deleted in Forms Central, then the statement again.
// Worked by hand from the 2006 Form 1040 and its tax table:
//   with the statement: line 8a 120, line 43 60,570 - 8,450 = 52,120,
//     line 44 (row 52,100-52,150: 4,220 + 25% of 52,125 - 30,650
//     = 9,588.75) 9,589, line 74a 10,000 - 9,589 =                 411
//   without Schedule B: line 43 52,000, line 44 (row 52,000-52,050:
//     4,220 + 25% of 52,025 - 30,650 = 9,563.75) 9,564, line 74a     436
const char* const StatementRefundPageLines[] = {"Taxable income (line 43) 52120", "Tax (line 44) 9589",
                                                "Refund (line 74a) 411"};
const char* const NoScheduleBRefundPageLines[] = {"Taxable income (line 43) 52000", "Tax (line 44) 9564",
                                                  "Refund (line 74a) 436"};

TEST_F(ImportJourney, AStatementImportedAgainAfterItsScheduleBWasDeletedAsksBeforeItBringsItBack) {
    constexpr int OpenButton = 6033, DeleteButton = 6028;
    writeImport("riverside.ofx", statementsOf("Riverside Bank", {{"88000", {"60.00", "60.00"}}}));
    installFinancePartner();
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(importStatementFile("riverside.ofx", {"SAVINGS 88000"}));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(StatementRefundPageLines));

    const auto central = formsCentralOn("Schedule B");
    ASSERT_TRUE(central);
    clickControl(*central, OpenButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "6034"; }, *central));
    clickControl(*central, DeleteButton);
    waitUntilTaken();
    screenshot("schedule-b-deleted");
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    EXPECT_EQ(fieldTexts(2), (std::vector<std::string>{"", ""}));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(NoScheduleBRefundPageLines));

    // The statement again: before its preview, the question. No imports
    // nothing and leads back to the file page, with no error to report; the
    // return stays as it is.
    const auto declined = openWizard(MoneyButton, "Money 2007 Import");
    ASSERT_TRUE(declined);
    clickControl(*declined, BrowseButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Money 2007 data from", "C:\\Imports\\riverside.ofx"));
    clickControl(*declined, NextButton);
    EXPECT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == "SAVINGS 88000"; },
                             *declined));
    clickControl(*declined, NextButton);
    const std::string question = answerMessage("brings back what you deleted", "No", "bring-back-question");
    EXPECT_THAT(question, HasSubstr("Importing C:\\Imports\\riverside.ofx again")) << question;
    EXPECT_THAT(question, ::testing::ContainsRegex("last import: +Schedule B +Do you want")) << question;
    EXPECT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == "riverside.ofx"; },
                             *declined))
        << describe(*declined).texts();
    EXPECT_FALSE(waitForMessage("Error importing data", 0)) << "a No taken for a failure";
    screenshot("declined");
    clickControl(*declined, CancelButton);
    ASSERT_TRUE(waitForWindowGone("Money 2007 Import"));
    EXPECT_FALSE(x().waitForWindow("Report", 3000)) << "No imported the statement";
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    EXPECT_EQ(fieldTexts(2), (std::vector<std::string>{"", ""}));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(NoScheduleBRefundPageLines));

    // Yes brings Schedule B back with the statement's row.
    const auto accepted = openWizard(MoneyButton, "Money 2007 Import");
    ASSERT_TRUE(accepted);
    clickControl(*accepted, BrowseButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Money 2007 data from", "C:\\Imports\\riverside.ofx"));
    clickControl(*accepted, NextButton);
    EXPECT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == "SAVINGS 88000"; },
                             *accepted));
    clickControl(*accepted, NextButton);
    answerMessage("brings back what you deleted", "Yes", "bring-back-yes");
    ASSERT_NO_FATAL_FAILURE(waitForThePreview(*accepted));
    ASSERT_NO_FATAL_FAILURE(importAndClose(*accepted));
    ASSERT_NO_FATAL_FAILURE(closeImportReport("brought-back"));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 120"});
    EXPECT_EQ(fieldTexts(4), (std::vector<std::string>{"Riverside Bank", "120", "", ""}));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(StatementRefundPageLines));
    expectAnswering();
}

// A second Quicken file, of pharmacy receipts and jury pay (TXF 257, other
// income), and a TXF file of a raffle prize, also other income.
const char PharmacyQif[] = "!Type:Cat\r\n"
                           "NMedical\r\nDMedicine and drugs\r\nT\r\nE\r\nR273\r\n^\r\n"
                           "NJury pay\r\nDJury duty pay\r\nT\r\nI\r\nR257\r\n^\r\n"
                           "!Type:Bank\r\n"
                           "D07/01/2006\r\nT-100.00\r\nPCorner Drugstore\r\nLMedical\r\n^\r\n"
                           "D09/15/2006\r\nT300.00\r\nPCounty Court\r\nLJury pay\r\n^\r\n";
const char PrizeTxf[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                        "TS\r\nN257\r\nC1\r\nL1\r\n$150.00\r\nPRaffle prize\r\n^\r\n";

// The sample return, 500 of medical expenses typed, then household.qif (the
// file above: medical 320, wages 1,500, interest 321, gifts 500),
// pharmacy.qif and prize.txf; worked by hand from the 2006 Form 1040,
// Schedule A and the tax table:
//   Schedule A line 1  500 typed + 320 + 100 =                        920
//   line 7  wages                    60,450 + 1,500 =              61,950
//   line 8a taxable interest                                          321
//   line 21 other income  300 (jury pay) + 150 (prize) =              450
//   line 37 adjusted gross income  61,950 + 321 + 450 =            62,721
//   Schedule A line 3  7.5% of 62,721 = 4,704.08, above line 1: line 4 is
//   0; with the gifts of 500 the standard deduction of 5,150 stays larger
//   line 43 taxable income  62,721 - 5,150 - 3,300 =               54,271
//   line 44 tax (table row 54,250-54,300:
//           4,220 + 25% of 54,275 - 30,650 = 10,126.25)           10,126
//   line 76 amount you owe  10,126 - 10,000 =                         126
const char* const SingleLinesRefundPageLines[] = {
    "Adjusted gross income (line 37) 62721", "Taxable income (line 43) 54271", "Tax (line 44) 10126",
    "Total payments (line 72) 10000",        "Amount you owe (line 76) 126",
};

class ImportSingleLinesJourney : public ImportJourney {
protected:
    // The Itemized Deductions page's medical expenses (line 1): the first
    // text field of the page.
    std::string medicalShown() {
        goToStep(FederalTab, FinishStep);
        goToStep(FederalTab, DeductionsStep);
        EXPECT_EQ(pageHeading(), "Itemized Deductions");
        const std::vector<std::string> texts = fieldTexts(1);
        return texts.empty() ? std::string() : texts[0];
    }
    // The itemized list of a line of the Itemized Deductions page (its text
    // fields counted from 0: the medical line is the first), opened from the
    // Edit menu with the line's field current: the window and the
    // descriptions of its rows.
    std::optional<XWindowInfo> openItemizedList(std::size_t fieldIndex, std::vector<std::string>& rows) {
        goToStep(FederalTab, DeductionsStep);
        const Screen page = describe();
        std::size_t index = 0;
        const Shown* line = page.find([&](const Shown& s) {
            return s.kind == "element" && s.klass.starts_with("input:text") && index++ == fieldIndex;
        });
        EXPECT_NE(line, nullptr) << page.texts();
        if (line == nullptr)
            return std::nullopt;
        click(*line);
        menu({"Edit", "Open Itemized List..."});
        std::optional<XWindowInfo> dialog;
        testdriver::waitUntil(
            [&] {
                for (const XWindowInfo& window : x().windows())
                    if (window.viewable && window.id != mainWindow().id &&
                        describe(window).texts().find("Carry To Form") != std::string::npos)
                        dialog = window;
                return dialog.has_value();
            },
            20000);
        EXPECT_TRUE(dialog) << "no itemized list";
        if (!dialog)
            return std::nullopt;
        waitForDrawn(*dialog);
        const Screen shown = describe(*dialog);
        for (const Shown& s : shown.all())
            if (s.kind == "listitem" && !s.text.empty())
                rows.push_back(s.text);
        return dialog;
    }
};

TEST_F(ImportSingleLinesJourney, EachSourceOfASingleLineIsAnItemOfItsListBesideWhatThePersonTyped) {
    installQuickenConverter();
    writeImport("household.qif", MedicalAndCharityQif);
    writeImport("pharmacy.qif", PharmacyQif);
    writeImport("prize.txf", PrizeTxf);
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
    ASSERT_EQ(pageHeading(), "Itemized Deductions");
    ASSERT_NO_FATAL_FAILURE(enter("2.1", "500"));
    screenshot("typed");

    ASSERT_NO_FATAL_FAILURE(importQif("household.qif"));
    EXPECT_THAT(medicalShown(), ::testing::Eq("820"));
    ASSERT_NO_FATAL_FAILURE(importQif("pharmacy.qif"));
    ASSERT_NO_FATAL_FAILURE(importTxf("prize.txf"));
    EXPECT_THAT(medicalShown(), ::testing::Eq("920"));
    screenshot("three-sources");
    // Either file again: its own item is replaced, nothing doubles.
    ASSERT_NO_FATAL_FAILURE(importQif("household.qif"));
    ASSERT_NO_FATAL_FAILURE(importTxf("prize.txf"));
    EXPECT_THAT(medicalShown(), ::testing::Eq("920"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SingleLinesRefundPageLines));

    // The printed Form 1040 line 21. The return takes the standard
    // deduction: it holds no Schedule A, whose line 28 would send the reader
    // to a line 40 that shows another amount.
    const std::string printed = savedAsPdf("62,721");
    EXPECT_THAT(printed, ::testing::ContainsRegex("Other income[^\n]*450\n")) << printed;
    EXPECT_THAT(printed, Not(HasSubstr("SCHEDULE A"))) << printed;

    // The line's list: what the person typed and each file's transactions,
    // by date and payee, each an item of its own.
    std::vector<std::string> rows;
    const auto list = openItemizedList(0, rows);
    ASSERT_TRUE(list);
    screenshot("medical-list");
    EXPECT_EQ(rows, (std::vector<std::string>{"Your entry", "04/12/2006 City Pharmacy",
                                              "05/02/2006 Valley Clinic", "07/01/2006 Corner Drugstore"}));
    EXPECT_THAT(describe(*list).texts(), HasSubstr("920.00"));
    clickButton(*list, "Cancel");
    expectAnswering();
}

// A Quicken file of more interest payers than the program imports from one
// file: its converted data is refused, the person is told why, and the
// return stays the sample's (see GiftsRefundPageLines: the sample alone).
TEST_F(ImportJourney, AQuickenFileWhoseConvertedDataCannotBeImportedIsRefusedWithTheReason) {
    std::string qif =
        "!Type:Cat\r\nNInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n!Type:Bank\r\n";
    for (int payer = 1; payer <= 20001; ++payer)
        qif += "D06/30/2006\r\nT1.00\r\nPBank " + std::to_string(payer) + "\r\nLInterest Inc\r\n^\r\n";
    startWithTheQuickenFile("many-banks.qif", qif);
    const auto wizard = openTheQuickenPreview("many-banks.qif");
    ASSERT_TRUE(wizard);
    // The message box is waited for by its caption: the reading's progress
    // window comes and goes meanwhile, and a window asked what it shows as
    // it goes never answers.
    const auto box = waitForWindow("Mavlet", 60000, true);
    ASSERT_TRUE(box) << "the refusal was not said";
    EXPECT_THAT(describe(*box).texts(),
                HasSubstr("The converted Quicken data could not be imported. The file holds more than 20,000 "
                          "entries for your return"));
    screenshot("refused");
    key("Return");
    ASSERT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));
    // The wizard's error page follows, from which Back leads to another file.
    waitForDrawn(*wizard);
    screenshot("error-page");
    clickControl(*wizard, CancelButton);
    EXPECT_TRUE(waitForWindowGone("Quicken 2006 Import"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(GiftsRefundPageLines));
    expectAnswering();
}

// The mortgage lender of the Auto Entry journey: its partner list, the one
// partner offering 1098s (its logo at a closed port: none shows), and its
// answer, a 1098 of $6,350 of interest.
const char AutoEntryLender[] = "Prairie Home Mortgage";
std::string autoEntryPartners() {
    return "<ICE_PARTNERS><ICE_PARTNER><ID>9</ID><NAME>" + std::string(AutoEntryLender) +
           "</NAME><WEBADDR>www.prairiehome.example</WEBADDR>"
           "<AGREEMENT>Prairie Home Mortgage sends your 1098.</AGREEMENT><LOGO>http://127.0.0.1:" +
           std::to_string(onlinetest::closedPort()) +
           "/logo.jpg</LOGO><PROMPT_FIELDS><USERID>Loan number</USERID><PASSWORD>PIN</PASSWORD>"
           "</PROMPT_FIELDS><DOCTYPES><FORM_1098>YES</FORM_1098></DOCTYPES></ICE_PARTNER></ICE_PARTNERS>";
}
std::string autoEntry1098() {
    return "<ICE_RESPONSE>" + importtest::partnerStatus("SIGNONMSGSRSV1", 0) +
           importtest::partnerStatus("TAX1098TRNRS", 0) + "<TAX1098_V100><LENDERADDR><LENDERNAME>" +
           std::string(AutoEntryLender) +
           "</LENDERNAME><ADDR1>200 Main Street</ADDR1><CITY>Springfield</CITY><STATE>IL</STATE>"
           "<POSTALCODE>62701</POSTALCODE></LENDERADDR><LENDERID>37-1234567</LENDERID>"
           "<MORTGAGEINTEREST>6350.00</MORTGAGEINTEREST></TAX1098_V100></ICE_RESPONSE>";
}

// The sample filer (single, one exemption, the W-2's wages of $60,450 and
// $10,000 withheld) types $4,200 of one lender's mortgage interest on the
// Itemized Deductions page, then brings in another lender's 1098 of $6,350
// through Auto Entry. Worked by hand from the 2006 Schedule A, Form 1040 and
// the tax table:
//   Schedule A line 10  4,200 + 6,350 =                       10,550
//   line 14 interest you paid                                 10,550
//   line 28 total itemized deductions                         10,550
// more than the single filer's standard deduction of 5,150, so:
//   Form 1040 line 38 adjusted gross income                   60,450
//   line 40 itemized deductions                               10,550
//   line 41 60,450 - 10,550 =                                 49,900
//   line 42 one exemption                                      3,300
//   line 43 taxable income  49,900 - 3,300 =                  46,600
//   line 44 tax (table row 46,600-46,650:
//           4,220 + 25% of 46,625 - 30,650 = 8,213.75)         8,214
//   line 74a refund  10,000 - 8,214 =                          1,786
const char* const AutoEntryRefundPageLines[] = {
    "Adjusted gross income (line 37) 60450", "Taxable income (line 43) 46600", "Tax (line 44) 8214",
    "Total payments (line 72) 10000",        "Refund (line 74a) 1786",
};
// The printed Form 1040, lines 38 to 44, in the order they stand.
const char* const AutoEntryForm1040[] = {"60,450", "10,550", "49,900", "3,300", "46,600", "8,214"};

class AutoEntryJourney : public ImportSingleLinesJourney {
protected:
    // The Itemized Deductions page's Auto Entry button, the lender chosen,
    // the person's loan number and PIN, the lender's 1098 shown and
    // imported; the wizard closed from its "Done" page.
    void importThe1098(const std::string& step) {
        const auto wizard = openAutoEntry("1098 Auto Entry", step);
        ASSERT_TRUE(wizard);
        const auto lender = waitForShown(
            [](const Shown& s) { return s.kind == "listitem" && s.text == AutoEntryLender; }, *wizard);
        ASSERT_TRUE(lender) << describe(*wizard).texts();
        click(*lender);
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "listitem" && s.text == AutoEntryLender && s.selected(); },
            *wizard));
        ASSERT_NO_FATAL_FAILURE(pressButton(*wizard, NextButton));
        // The loan number and the PIN.
        ASSERT_NO_FATAL_FAILURE(signOnAndImport(*wizard, step, "PH-40117", "2468"));
    }
    // The page's Auto Entry button: the wizard of that title, past its
    // welcome page.
    std::optional<XWindowInfo> openAutoEntry(const std::string& title, const std::string& step) {
        const auto wizard = ImportSteps::openAutoEntry(title);
        if (!wizard)
            return wizard;
        screenshot(step + "-welcome");
        pressButton(*wizard, NextButton);
        return wizard;
    }
    // The sign-on page: the person's user id, then the password; Sign On,
    // the form the partner sends shown and imported, and the wizard closed
    // from its "Done" page.
    void signOnAndImport(const XWindowInfo& wizard, const std::string& step, const std::string& userId,
                         const std::string& password) {
        ASSERT_NO_FATAL_FAILURE(signOn(wizard, step, userId, password));
        // The summary: the partner's form, and Import.
        ASSERT_TRUE(
            waitForShown([](const Shown& s) { return isControl(s, ImportButton, "button") && s.visible(); },
                         wizard, 60000))
            << describe(wizard).texts();
        waitForDrawn(wizard);
        screenshot(step + "-summary");
        ASSERT_NO_FATAL_FAILURE(pressButton(wizard, ImportButton));
        ASSERT_TRUE(shownControl(wizard, CloseButton, "button"));
        waitForDrawn(wizard);
        screenshot(step + "-done");
        ASSERT_NO_FATAL_FAILURE(pressButton(wizard, CloseButton));
        EXPECT_TRUE(waitForWindowGone(wizard.name));
    }
    // Schedule A line 10 as the Itemized Deductions page shows it: its sixth
    // text field.
    std::string line10Shown() {
        goToStep(FederalTab, FinishStep);
        goToStep(FederalTab, DeductionsStep);
        EXPECT_EQ(pageHeading(), "Itemized Deductions");
        const std::vector<std::string> texts = fieldTexts(6);
        return texts.size() < 6 ? std::string() : texts[5];
    }
    static constexpr std::size_t Line10Field = 5;
};

TEST_F(AutoEntryJourney, ALendersAutoEntry1098StandsBesideTheInterestThePersonTyped) {
    // The lender's service, reached over TLS on the loopback address; it
    // answers both imports. The person first types and finds the page.
    const onlinetest::Exchange answer = answering(autoEntry1098());
    onlinetest::ScriptedServer lender({answer, answer}, &onlinetest::certificates().good);
    onlinetest::ScriptedServer notices({noNotices()}, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(offerAutoEntry(autoEntryPartners(), lender.port(), notices.port()));
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
    ASSERT_EQ(pageHeading(), "Itemized Deductions");
    ASSERT_NO_FATAL_FAILURE(enter("2.257", "4200"));
    screenshot("typed");

    ASSERT_NO_FATAL_FAILURE(importThe1098("first"));
    // The field shows the line's total with the mark of an itemized line.
    EXPECT_THAT(line10Shown(), ::testing::MatchesRegex("= *10550"));
    screenshot("imported");
    // The same 1098 again: its own item is replaced, nothing doubles.
    ASSERT_NO_FATAL_FAILURE(importThe1098("again"));
    EXPECT_THAT(line10Shown(), ::testing::MatchesRegex("= *10550"));
    const std::vector<std::string> requests = lender.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0], HasSubstr("POST /connect HTTP/1.0"));
    EXPECT_THAT(requests[0], HasSubstr("icedata="));

    // Schedule A's total, on the next page, and the return's figures.
    ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
    ASSERT_EQ(pageHeading(), "Gifts and Other Deductions");
    expectPageShows({"Total itemized deductions (line 28) 10550"});
    screenshot("total");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(AutoEntryRefundPageLines));

    // The printed Form 1040 (lines 38 to 44) and Schedule A (lines 10 and 28).
    const std::string printed = savedAsPdf("SCHEDULE A");
    const std::size_t scheduleA = printed.find("SCHEDULE A");
    ASSERT_NE(scheduleA, std::string::npos) << printed;
    std::size_t at = printed.find("60,450", printed.find("Amount from line 37"));
    ASSERT_NE(at, std::string::npos) << printed;
    for (const char* amount : AutoEntryForm1040) {
        at = printed.find(amount, at);
        EXPECT_LT(at, scheduleA > at ? scheduleA : printed.size()) << amount << " on Form 1040:\n" << printed;
        if (at == std::string::npos)
            break;
        at += std::string(amount).size();
    }
    // Lines 10 and 28, each on the last line of its label.
    const std::string scheduleAText = printed.substr(scheduleA);
    EXPECT_THAT(scheduleAText, ::testing::ContainsRegex("1098[ .]* 10 +10,550\n")) << scheduleAText;
    EXPECT_THAT(scheduleAText, ::testing::ContainsRegex("line 40[ .]* 28 +10,550\n")) << scheduleAText;

    // Line 10's list: what the person typed and the lender's 1098.
    std::vector<std::string> rows;
    const auto list = openItemizedList(Line10Field, rows);
    ASSERT_TRUE(list);
    screenshot("line-10-list");
    EXPECT_EQ(rows, (std::vector<std::string>{"Your entry", "Imported from Prairie Home Mortgage"}));
    EXPECT_THAT(describe(*list).texts(), HasSubstr("10,550.00"));
    clickButton(*list, "Cancel");
    expectAnswering();
}

// The payroll partner of the W-2 Auto Entry journey (id 1: it asks for the
// SSN too), and its answers: the W-2s of the person's two employers.
const char AutoEntryPayroll[] = "Payrollco";
std::string autoEntryPayrollPartners() {
    return "<ICE_PARTNERS><ICE_PARTNER><ID>1</ID><NAME>" + std::string(AutoEntryPayroll) +
           "</NAME><WEBADDR>www.payrollco.example</WEBADDR>"
           "<AGREEMENT>Payrollco sends your W-2.</AGREEMENT><LOGO>http://127.0.0.1:" +
           std::to_string(onlinetest::closedPort()) +
           "/logo.jpg</LOGO><PROMPT_FIELDS><USERID>Employee id</USERID><PASSWORD>Password</PASSWORD>"
           "</PROMPT_FIELDS><DOCTYPES><FORM_W2>YES</FORM_W2></DOCTYPES></ICE_PARTNER></ICE_PARTNERS>";
}
std::string autoEntryW2(const std::string& employer, const std::string& ein, const std::string& wages,
                        const std::string& withheld) {
    return "<ICE_RESPONSE>" + importtest::partnerStatus("SIGNONMSGSRSV1", 0) +
           importtest::partnerStatus("TAXW2TRNRS", 0) + "<TAXW2_V200><EMPLOYER><NAME1>" + employer +
           "</NAME1><FEDIDNUMBER>" + ein +
           "</FEDIDNUMBER><ADDR1>1 Harbor Way</ADDR1><CITY>Springfield</CITY><STATE>IL</STATE>"
           "<POSTALCODE>62701</POSTALCODE></EMPLOYER><EMPLOYEE><SSN>123-45-6789</SSN><FIRSTNAME>John"
           "</FIRSTNAME><LASTNAME>Sample</LASTNAME></EMPLOYEE><WAGES>" +
           wages + "</WAGES><FEDTAXWH>" + withheld + "</FEDTAXWH></TAXW2_V200></ICE_RESPONSE>";
}

// The sample filer (single, one exemption) starts from a return whose first
// W-2 last year's return carried over: Acme Tools, whose payroll partner
// sent it last year; the second is the W-2 the person typed (Springfield
// Widget Works, $60,450 of wages, $10,000 withheld). Auto Entry of Acme's
// W-2 (box 1 $8,000, box 2 $1,200), then of the other employer's that the
// same partner serves (Blue Harbor Foods, box 1 $3,500, box 2 $420). Worked
// by hand from the 2006 Form 1040 and its tax table:
//   with Acme's W-2
//     line 7  wages            60,450 + 8,000 =                  68,450
//     line 64 withheld         10,000 + 1,200 =                  11,200
//     line 43 taxable income   68,450 - 5,150 - 3,300 =          60,000
//     line 44 tax (table row 60,000-60,050:
//             4,220 + 25% of 60,025 - 30,650 = 11,563.75)        11,564
//     line 76 amount you owe   11,564 - 11,200 =                    364
//   with Blue Harbor's W-2 too
//     line 7  wages            68,450 + 3,500 =                  71,950
//     line 64 withheld         11,200 + 420 =                    11,620
//     line 43 taxable income   71,950 - 5,150 - 3,300 =          63,500
//     line 44 tax (table row 63,500-63,550:
//             4,220 + 25% of 63,525 - 30,650 = 12,438.75)        12,439
//     line 76 amount you owe   12,439 - 11,620 =                    819
const char* const AutoEntryW2RefundPageLines[] = {
    "Adjusted gross income (line 37) 68450", "Taxable income (line 43) 60000", "Tax (line 44) 11564",
    "Total payments (line 72) 11200",        "Amount you owe (line 76) 364",
};
const char* const AutoEntryTwoW2sRefundPageLines[] = {
    "Adjusted gross income (line 37) 71950", "Taxable income (line 43) 63500", "Tax (line 44) 12439",
    "Total payments (line 72) 11620",        "Amount you owe (line 76) 819",
};

class AutoEntryW2Journey : public AutoEntryJourney {
protected:
    static constexpr std::uint32_t ImportedGreen = 0x008000;

    // The sample return with last year's W-2 of Acme Tools before the W-2
    // the person typed; for spouses, a joint return on which that W-2 is
    // the spouse's.
    void writeTheReturn(bool spouses = false) {
        std::string sample = readFile(installation().sampleReturn());
        sample = sample.substr(0, sample.rfind("<?mavlet-digest"));
        const std::size_t typed = sample.find("<form id=\"52\" copy=\"1\">");
        ASSERT_NE(typed, std::string::npos);
        sample.replace(typed, 23,
                       std::string("<form id=\"52\" copy=\"1\">\n") +
                           (spouses ? "" : "      <field id=\"1\" value=\"X\" lly=\"1\"/>\n") +
                           "      <field id=\"61\" value=\"12-3456789\" lly=\"1\"/>\n"
                           "      <field id=\"62\" value=\"Acme Tools\" lly=\"1\"/>\n"
                           "      <field id=\"180\" value=\"1\" lly=\"1\"/>\n"
                           "    </form>\n"
                           "    <form id=\"52\" copy=\"2\">");
        // A couple filing jointly: the carried W-2 is Mary's.
        const std::string single = "<field id=\"30\" value=\"1\"/>";
        const std::size_t status = sample.find(single);
        ASSERT_NE(status, std::string::npos);
        if (spouses)
            sample.replace(status, single.size(),
                           "<field id=\"30\" value=\"2\"/>\n      <field id=\"2\" value=\"Mary\"/>\n"
                           "      <field id=\"4\" value=\"Sample\"/>\n"
                           "      <field id=\"8\" value=\"321-54-9876\"/>");
        std::ofstream(installation().sampleReturn(), std::ios::binary | std::ios::trunc)
            << withCheckValue(sample);
    }
    // The Wages and Salaries page, a W-2 of its list (the first, row 0, is
    // Acme's) and Edit: its W-2 page.
    void editW2(int row = 0) {
        ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
        ASSERT_NO_FATAL_FAILURE(pickCopy(row));
        ASSERT_NO_FATAL_FAILURE(pageButton(
            [](const Shown& s) {
                return s.klass.find("contentbtn") != std::string::npos && s.text == "Edit";
            },
            "Edit"));
        ASSERT_EQ(pageHeading(), "W-2");
    }
    // Auto Entry from Acme's W-2 page: the partner's SSN line holds the
    // filer's, the person's employee id and password, the W-2 the partner
    // sends shown and imported; the wizard closed from its "Done" page.
    // The SSN of the person whose W-2 Auto Entry starts from.
    std::string m_ssn = "123-45-6789";
    void importTheW2(const std::string& step) {
        ASSERT_NO_FATAL_FAILURE(editW2());
        const auto wizard = openAutoEntry("W-2 Auto Entry", step);
        ASSERT_TRUE(wizard);
        const auto ssn = shownControl(*wizard, 20, "edit");
        ASSERT_TRUE(ssn) << describe(*wizard).texts();
        EXPECT_EQ(ssn->text, m_ssn);
        ASSERT_NO_FATAL_FAILURE(signOnAndImport(*wizard, step, "emp-4471", "w2-pass"));
    }
    // The W-2s the Wages and Salaries page lists, and its lines 7 and 64.
    void expectTheW2s(const std::string& step, const std::string& listed, const std::string& line7,
                      const std::string& line64) {
        ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
        expectPageShows({("Total wages (Form 1040, line 7) " + line7).c_str(),
                         ("Federal income tax withheld (Form 1040, line 64) " + line64).c_str()});
        EXPECT_EQ(listedW2s(), listed);
        screenshot(step + "-w2s");
    }
    // The texts of the page's fields that show an imported entry.
    // The imported entries of the page, each of which must be drawn in the
    // green the forms draw imported figures in, as the wizard's last page
    // promises ("Green text indicates an imported entry").
    std::vector<std::string> importedFieldTexts() {
        std::vector<std::string> texts;
        const Screen page = describe();
        for (const Shown& s : page.all())
            if (s.kind == "element" && s.id == "otherimport" && s.klass.starts_with("input:text")) {
                texts.push_back(s.text);
                EXPECT_GT(inkIn(s, ImportedGreen), 0) << "\"" << s.text << "\" is not drawn in green";
            }
        return texts;
    }
};

TEST_F(AutoEntryW2Journey, AnEmployersAutoEntryW2StandsBesideTheW2ThePersonTypedAndComesAgainInItsPlace) {
    // The payroll partner's service answers Acme's W-2 twice, then Blue
    // Harbor's.
    const std::string acme = autoEntryW2("Acme Tools", "12-3456789", "8000.00", "1200.00");
    onlinetest::ScriptedServer payroll(
        {answering(acme), answering(acme),
         answering(autoEntryW2("Blue Harbor Foods", "98-7654321", "3500.00", "420.00"))},
        &onlinetest::certificates().good);
    onlinetest::ScriptedServer notices({noNotices()}, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(offerAutoEntry(autoEntryPayrollPartners(), payroll.port(), notices.port()));
    ASSERT_NO_FATAL_FAILURE(writeTheReturn());
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(
        expectTheW2s("before", "W-2: Acme Tools  W-2: Springfield Widget Works", "60450", "10000"));

    ASSERT_NO_FATAL_FAILURE(importTheW2("first"));
    ASSERT_NO_FATAL_FAILURE(
        expectTheW2s("first", "W-2: Acme Tools  W-2: Springfield Widget Works", "68450", "11200"));
    // Acme's W-2 page shows its boxes as imported entries.
    ASSERT_NO_FATAL_FAILURE(editW2());
    const std::vector<std::string> imported = importedFieldTexts();
    screenshot("imported-w2");
    for (const char* box : {"Acme Tools", "12-3456789", "8,?000", "1,?200"})
        EXPECT_THAT(imported, ::testing::Contains(::testing::MatchesRegex(box))) << box;
    // The same W-2 again: it takes its own place, nothing doubles.
    ASSERT_NO_FATAL_FAILURE(importTheW2("again"));
    ASSERT_NO_FATAL_FAILURE(
        expectTheW2s("again", "W-2: Acme Tools  W-2: Springfield Widget Works", "68450", "11200"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(AutoEntryW2RefundPageLines));

    // The review of imports lists the W-2's boxes, each beside its field
    // (the report is drawn; its field editor holds the entry at hand): its
    // first lines are Acme's wages and withholding.
    menu({"Reports", "Review Financial Imports"});
    const auto report = waitForWindow("Report");
    ASSERT_TRUE(report);
    waitForDrawn(*report);
    constexpr int FieldEditor = 6052, InterviewButton = 6034;
    const auto editorHolds = [this](const std::string& text, std::optional<XWindowInfo> window) {
        return waitForShown(
            [&](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == text;
            },
            window, 10000);
    };
    EXPECT_TRUE(editorHolds("8000", report)) << describe(*report).texts();
    screenshot("review-of-imports");
    key("Tab");
    const auto withheld = editorHolds("1200", report);
    ASSERT_TRUE(withheld) << describe(*report).texts();
    // Go To Form, the button right of the field: the main window shows
    // Acme's W-2 with the withholding in its editor.
    click(withheld->right + 26 + 33, withheld->centreY());
    EXPECT_TRUE(editorHolds("1200", std::nullopt)) << describe().texts();
    waitForDrawn();
    screenshot("imported-w2-form");
    clickControl(mainWindow(), InterviewButton);
    ASSERT_TRUE(waitForWindow("Report"));
    clickControl(*report, ReportClose);
    ASSERT_TRUE(waitForWindowGone("Report"));

    // The other employer's W-2 from the same partner is a W-2 of its own.
    ASSERT_NO_FATAL_FAILURE(importTheW2("second-employer"));
    ASSERT_NO_FATAL_FAILURE(expectTheW2s(
        "second-employer", "W-2: Acme Tools  W-2: Springfield Widget Works  W-2: Blue Harbor Foods", "71950",
        "11620"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(AutoEntryTwoW2sRefundPageLines));
    const std::vector<std::string> requests = payroll.finish();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_THAT(requests[0], HasSubstr("icedata="));
    expectAnswering();
}

// John and Mary Sample, married filing jointly: his W-2 as the sample has
// it ($60,450, $10,000 withheld), and Mary's W-2 of Acme Tools carried over
// from last year; this year the same payroll partner sends her W-2 of Blue
// Harbor Foods ($3,500, $420 withheld), which is hers. Worked by hand from
// the 2006 Form 1040 and its tax table:
//   line 7  wages            60,450 + 3,500 =                    63,950
//   line 64 withheld         10,000 + 420 =                      10,420
//   line 43 taxable income   63,950 - 10,300 (standard deduction,
//           joint) - 6,600 (two exemptions) =                    47,050
//   line 44 tax (table row 47,050-47,100, joint:
//           1,510 + 15% of 47,075 - 15,100 = 6,306.25)            6,306
//   line 74a refund          10,420 - 6,306 =                     4,114
const char* const AutoEntrySpousesRefundPageLines[] = {
    "Adjusted gross income (line 37) 63950", "Taxable income (line 43) 47050", "Tax (line 44) 6306",
    "Total payments (line 72) 10420",        "Refund (line 74a) 4114",
};

TEST_F(AutoEntryW2Journey, AW2FromTheSpousesPayrollPartnerIsTheSpouses) {
    onlinetest::ScriptedServer payroll(
        {answering(autoEntryW2("Blue Harbor Foods", "98-7654321", "3500.00", "420.00"))},
        &onlinetest::certificates().good);
    onlinetest::ScriptedServer notices({noNotices()}, &onlinetest::certificates().good);
    ASSERT_NO_FATAL_FAILURE(offerAutoEntry(autoEntryPayrollPartners(), payroll.port(), notices.port()));
    ASSERT_NO_FATAL_FAILURE(writeTheReturn(true));
    // Made a joint return by hand, it is figured again as it opens.
    startOnAnEditedReturn(installation().sampleReturn());
    openTheReturnForWork();
    // The partner asks for Mary's SSN: her W-2 is the one Auto Entry
    // starts from.
    m_ssn = "321-54-9876";
    ASSERT_NO_FATAL_FAILURE(importTheW2("spouse"));
    ASSERT_NO_FATAL_FAILURE(
        expectTheW2s("spouse", "W-2: Acme Tools  W-2: Springfield Widget Works  W-2: Blue Harbor Foods",
                     "63950", "10420"));
    // The new W-2 is Mary's: its box is left empty.
    ASSERT_NO_FATAL_FAILURE(editW2(2));
    EXPECT_THAT(importedFieldTexts(), ::testing::Contains("Blue Harbor Foods"));
    const auto mine = waitForShown([](const Shown& s) { return s.kind == "element" && s.id == "52.1"; });
    ASSERT_TRUE(mine) << describe().texts();
    EXPECT_FALSE(mine->checked());
    screenshot("spouses-w2");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(AutoEntrySpousesRefundPageLines));
    EXPECT_EQ(payroll.finish().size(), 1u);
    expectAnswering();
}

} // namespace
} // namespace journeys
