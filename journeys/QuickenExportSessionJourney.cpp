// A new return filled from two downloads, as a person has them: the
// employer's and the lender's TXF file, then the household's Quicken file as
// the finance program exports it whole (its account list first, inside the
// AutoSwitch block, then its categories, classes, memorized transactions
// and securities, then each account with its transactions, an investment
// account among them). Last year's export, picked first by mistake, holds
// nothing of this year and says so. What the converter leaves out is named
// in the import report. The return is saved, the program left and started
// again, the imports reviewed and the return printed from the command line:
// Form 1040, Schedules A and B carry the files' figures, and each account's
// interest keeps its own row.
//
// The program under test is the test build's or the optimised one that
// scripts/run builds: the Quicken converter is taken from beside it, so the
// journey also proves that a build puts it there.

#include "journeys/ImportSteps.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

constexpr int ReviewPrintButton = 6029;

// The employer's W-2 and the lender's mortgage interest, downloaded as TXF.
const char EmployerAndLenderTxf[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                                    "TS\r\nN460\r\nC1\r\nL1\r\n$58000.00\r\nPHarbor Clinic\r\n^\r\n"
                                    "TS\r\nN461\r\nC1\r\nL1\r\n$7200.00\r\nPHarbor Clinic\r\n^\r\n"
                                    "TS\r\nN283\r\nC1\r\nL1\r\n$6800.00\r\nPLakeside Mortgage\r\n^\r\n";

// The household's accounts and categories, as the finance program lists them
// before the registers: the account list inside the AutoSwitch block, the
// category list (tax-related categories name their tax lines: interest 287,
// medical 273, real estate taxes 276, gifts 280; the health club's names
// none), a class list, memorized transactions, securities.
const std::string ExportLists = "!Option:AutoSwitch\r\n!Account\r\n"
                                "NChecking\r\nTBank\r\n^\r\n"
                                "NSavings\r\nTBank\r\nDFirst Bank savings\r\n^\r\n"
                                "NBrokerage\r\nTInvst\r\n^\r\n"
                                "!Clear:AutoSwitch\r\n"
                                "!Type:Cat\r\n"
                                "NInterest Inc\r\nDInterest income\r\nT\r\nI\r\nR287\r\n^\r\n"
                                "NMedical\r\nDMedicine and drugs\r\nT\r\nE\r\nR273\r\n^\r\n"
                                "NProperty Tax\r\nDReal estate taxes\r\nT\r\nE\r\nR276\r\n^\r\n"
                                "NCharity\r\nDGifts to charity\r\nT\r\nE\r\nR280\r\n^\r\n"
                                "NGym\r\nDHealth club\r\nT\r\nE\r\n^\r\n"
                                "NGroceries\r\nE\r\n^\r\n"
                                "!Type:Class\r\nNHouse\r\nDThe house on Elm Street\r\n^\r\n"
                                "!Type:Memorized\r\n"
                                "KC\r\nT-85.00\r\nPCity Market\r\nLGroceries\r\n^\r\n"
                                "KP\r\nT-300.00\r\nPCity Gym\r\nLGym\r\n^\r\n"
                                "!Type:Security\r\nNIndex Fund\r\nSIDXF\r\nTMutual Fund\r\n^\r\n";

// Last year's export: the same lists, transactions of 2005 only.
const std::string Export2005 = ExportLists + "!Account\r\nNChecking\r\nTBank\r\n^\r\n"
                                             "!Type:Bank \r\n"
                                             "D12/ 1'05\r\nT-400.00\r\nPRed Cross\r\nLCharity\r\n^\r\n"
                                             "D12/31'05\r\nT11.00\r\nPFirst Bank\r\nLInterest Inc\r\n^\r\n";

// This year's: each account's register of 2006, dates as the finance
// program writes them; the savings account's interest of December 2005 and
// the transfer between the accounts are no income of the year; the
// brokerage's dividends come from an investment account, which the import
// leaves out.
const std::string Export2006 = ExportLists + "!Account\r\nNChecking\r\nTBank\r\n^\r\n"
                                             "!Type:Bank \r\n"
                                             "D1/31'06\r\nT12.00\r\nPFirst Bank\r\nLInterest Inc\r\n^\r\n"
                                             "D3/ 1'06\r\nT-2,100.00\r\nPCounty Treasurer\r\n"
                                             "LProperty Tax/House\r\n^\r\n"
                                             "D4/12'06\r\nT-250.00\r\nPCity Pharmacy\r\nLMedical\r\n^\r\n"
                                             "D5/ 6'06\r\nT-300.00\r\nPCity Gym\r\nLGym\r\n^\r\n"
                                             "D11/20'06\r\nT-400.00\r\nPRed Cross\r\nLCharity\r\n^\r\n"
                                             "D12/ 9'06\r\nT-230.00\r\nPFood Bank\r\nSCharity\r\n$-150.00\r\n"
                                             "SGroceries\r\n$-80.00\r\n^\r\n"
                                             "!Account\r\nNSavings\r\nTBank\r\n^\r\n"
                                             "!Type:Bank \r\n"
                                             "D12/31'05\r\nT500.00\r\nPFirst Bank\r\nLInterest Inc\r\n^\r\n"
                                             "D6/30'06\r\nT900.00\r\nPFirst Bank\r\nLInterest Inc\r\n^\r\n"
                                             "D7/ 1'06\r\nT1,000.00\r\nL[Checking]\r\n^\r\n"
                                             "D12/29'06\r\nT750.00\r\nPFirst Bank\r\nLInterest Inc\r\n^\r\n"
                                             "!Account\r\nNBrokerage\r\nTInvst\r\n^\r\n"
                                             "!Type:Invst\r\n"
                                             "D3/15'06\r\nNDiv\r\nYIndex Fund\r\nT320.00\r\n^\r\n";

// The new return of Casey Quinn (single, one exemption) with both files,
// worked by hand from the 2006 Form 1040, Schedules A and B and the tax
// table:
//   line 7  wages (W-2 of Harbor Clinic)                         58,000
//   Schedule B line 1  First Bank (Checking) 12,
//           First Bank (Savings) 900 + 750 = 1,650; lines 2 and 4  1,662
//   line 8a taxable interest                                      1,662
//   line 9a ordinary dividends (the brokerage's left out)             0
//   line 22 total income  58,000 + 1,662 =                       59,662
//   line 37 adjusted gross income                                59,662
//   Schedule A line 1  medical and dental                           250
//           line 3  7.5% of 59,662 = 4,474.65; line 4                 0
//   Schedule A line 6  real estate taxes; line 9                  2,100
//   Schedule A line 10 home mortgage interest; line 14            6,800
//   Schedule A line 15 gifts by cash or check  400 + 150 =          550
//   Schedule A line 28  2,100 + 6,800 + 550 =                     9,450
//           more than the standard deduction of 5,150: itemized
//   line 41  59,662 - 9,450 =                                    50,212
//   line 42  one exemption                                        3,300
//   line 43 taxable income  50,212 - 3,300 =                     46,912
//   line 44 tax (table row 46,900-46,950:
//           4,220 + 25% of 46,925 - 30,650 = 8,288.75)            8,289
//   line 63 total tax                                             8,289
//   line 64 withholding (the W-2's box 2)                         7,200
//   line 76 amount you owe  8,289 - 7,200 =                       1,089
const char* const QuinnRefundPageLines[] = {
    "Total income (line 22) 59662",   "Adjusted gross income (line 37) 59662",
    "Taxable income (line 43) 46912", "Tax (line 44) 8289",
    "Total tax (line 63) 8289",       "Total payments (line 72) 7200",
    "Amount you owe (line 76) 1089",
};

class QuickenExportSession : public ImportSteps {
protected:
    // The name, the number and the filing status, as the interview asks them.
    void nameTheFiler() {
        ASSERT_NO_FATAL_FAILURE(nextUntil("Your Name and Social Security Number"));
        ASSERT_NO_FATAL_FAILURE(enter("92.1", "Casey"));
        ASSERT_NO_FATAL_FAILURE(enter("92.3", "Quinn"));
        ASSERT_NO_FATAL_FAILURE(enter("92.7", "400-77-8888"));
        ASSERT_NO_FATAL_FAILURE(nextUntil("Filing Status"));
        ASSERT_NO_FATAL_FAILURE(choose("92.30", 1, "1"));
    }
    // On the Quicken wizard's file page: Browse, the file of the Imports
    // folder, listed and chosen; Next.
    void pickTheFile(const XWindowInfo& wizard, const std::string& name) {
        ASSERT_TRUE(waitForButton(wizard, BrowseButton)) << describe(wizard).texts();
        clickControl(wizard, BrowseButton);
        ASSERT_NO_FATAL_FAILURE(chooseFile("Import Quicken 2006 data from", "C:\\Imports\\" + name));
        ASSERT_TRUE(waitForShown(
            [&](const Shown& s) { return s.kind == "listitem" && s.text == name && s.selected(); }, wizard))
            << describe(wizard).texts();
        screenshot("pick-" + name);
        clickControl(wizard, NextButton);
    }
    // Reports > Review Financial Imports, printed from its window: the
    // text of what it printed.
    std::string reviewOfImportsPrinted(const std::string& holding) {
        menu({"Reports", "Review Financial Imports"});
        const auto report = waitForWindow("Report");
        if (!report)
            return "";
        waitForDrawn(*report);
        screenshot("review-of-imports");
        clickControl(*report, ReviewPrintButton);
        if (!waitForWindow("Print to File"))
            return "";
        type("C:\\Returns\\Quinn imports.pdf");
        key("Return");
        const auto pdf = waitForPdfHolding(holding);
        if (!pdf)
            return "";
        keep(*pdf, "review-of-imports.pdf");
        clickControl(*report, ReportClose);
        EXPECT_TRUE(waitForWindowGone("Report"));
        return pdfText(*pdf);
    }
    // Whether the wizard shows its error page: Back and Cancel, neither Next
    // nor Import.
    bool showsTheErrorPage(const XWindowInfo& wizard) {
        const Screen shown = describe(wizard);
        const auto visible = [&](int id) {
            const Shown* control = shown.control(id);
            return control != nullptr && control->visible();
        };
        return visible(BackButton) && visible(CancelButton) && !visible(NextButton) && !visible(ImportButton);
    }
    // Whether the program shows a message box now.
    bool aMessageShows() {
        for (const XWindowInfo& window : x().windows())
            if (window.viewable && window.name == "Mavlet")
                return true;
        return false;
    }
    // File > Exit asks nothing of a saved return, and the program ends.
    void exitTheProgram() {
        menu({"File", "Exit"});
        const auto ended = program().wait(WaitMs);
        ASSERT_EQ(ended.exitCode, 0) << ended.err;
    }
};

TEST_F(QuickenExportSession, AWholeQuickenExportAfterATxfFileFillsANewReturnAndNamesWhatItLeavesOut) {
    installQuickenConverter();
    writeImport("employer.txf", EmployerAndLenderTxf);
    writeImport("household-2005.qif", Export2005);
    writeImport("household-2006.qif", Export2006);
    ASSERT_NO_FATAL_FAILURE(startANewReturn());
    ASSERT_NO_FATAL_FAILURE(nameTheFiler());
    ASSERT_NO_FATAL_FAILURE(importTxf("employer.txf"));

    // Last year's export first, by mistake: no message, the page that says
    // the file holds nothing of 2006, with Back and Cancel only (its
    // screenshot shows its heading).
    const auto wizard = openTheQuickenPreview("household-2005.qif");
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(testdriver::waitUntil([&] { return aMessageShows() || showsTheErrorPage(*wizard); }, WaitMs))
        << describe(*wizard).texts();
    EXPECT_FALSE(aMessageShows()) << "a message interrupted the import";
    ASSERT_TRUE(showsTheErrorPage(*wizard)) << describe(*wizard).texts();
    waitForDrawn(*wizard);
    screenshot("no-valid-2006-information");

    // Back to the file page, this year's export: its preview lists the
    // interest of each account (a name and an amount each), the medicine,
    // the taxes and each of the two gifts, each with its box ticked; the
    // health club and the brokerage are rows without a box, saying why they
    // are not imported.
    clickControl(*wizard, BackButton);
    ASSERT_NO_FATAL_FAILURE(pickTheFile(*wizard, "household-2006.qif"));
    ASSERT_NO_FATAL_FAILURE(waitForThePreview(*wizard));
    std::vector<CheckBox> boxes;
    EXPECT_TRUE(
        testdriver::waitUntil([&] { return (boxes = previewCheckBoxes(*wizard)).size() == 8; }, WaitMs))
        << boxes.size() << " boxes";
    for (const CheckBox& box : boxes)
        EXPECT_TRUE(boxChecked(box));
    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport("quicken"));

    // Each account's interest on a row of its own, named with the account.
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 1662"});
    EXPECT_EQ(fieldTexts(6), (std::vector<std::string>{"First Bank (Checking)", "12", "First Bank (Savings)",
                                                       "1650", "", ""}));
    screenshot("interest");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(QuinnRefundPageLines));

    // Saved, the program left and started again on the return.
    const std::filesystem::path saved = installation().driveC() / "Returns" / "Quinn.m06";
    std::filesystem::create_directories(saved.parent_path());
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Quinn.m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Quinn - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(saved));
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
    start({"-file:C:\\Returns\\Quinn.m06"});
    // It opens where it was saved, on the refund page, with its figures.
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    const std::string reopened = pageContent();
    for (const char* line : QuinnRefundPageLines)
        EXPECT_THAT(reopened, HasSubstr(line)) << reopened;
    EXPECT_FALSE(aMessageShows()) << "the saved figures were not the return's";
    screenshot("reopened");

    // The review of the imports lists both files, and names what the
    // Quicken file held that was not imported, and why.
    const std::string review = reviewOfImportsPrinted("Quicken Financial Data");
    EXPECT_THAT(review, ContainsRegex("TXF Financial Data\\s+Source: C:\\\\Imports\\\\employer.txf"))
        << review;
    EXPECT_THAT(review,
                ContainsRegex("Quicken Financial Data\\s+Source: C:\\\\Imports\\\\household-2006.qif"))
        << review;
    EXPECT_THAT(review, HasSubstr("Not imported: Brokerage: an investment account's transactions are not "
                                  "imported."))
        << review;
    EXPECT_THAT(review, HasSubstr("Not imported: Health club: its category is tax-related but names no tax "
                                  "line."))
        << review;
    expectAnswering();
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());

    // Printed from the command line, the forms to send: Form 1040, Schedules
    // A and B carry the same figures.
    const testdriver::ProcessResult printed = printFromTheCommandLine("Quinn", "Quinn.pdf", {"-irs"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const std::string text = pdfText(keep(saved.parent_path() / "Quinn.pdf", "printed.pdf"));
    const std::size_t scheduleA = text.find("SCHEDULE A");
    const std::size_t scheduleB = text.find("SCHEDULE B");
    ASSERT_NE(scheduleA, std::string::npos) << text;
    ASSERT_NE(scheduleB, std::string::npos) << text;
    const std::string form1040 = text.substr(0, std::min(scheduleA, scheduleB));
    const struct {
        const char* line;
        const char* pattern;
    } lines1040[] = {
        {"7", "Wages, salaries, tips[^\n]* 7 +58,000\n"},
        {"8a", "Taxable interest[^\n]* 8a +1,662\n"},
        {"22", "This is your total income[^\n]* 22 +59,662\n"},
        {"40", " 40 +9,450\n"},
        {"43", " 43 +46,912\n"},
        {"44", " 44 +8,289\n"},
        {"64", "Federal income tax withheld[^\n]* 64 +7,200"},
        {"76", " 76 +1,089\n"},
    };
    for (const auto& line : lines1040)
        EXPECT_THAT(form1040, ContainsRegex(line.pattern)) << "line " << line.line << "\n" << form1040;
    const std::string a =
        text.substr(scheduleA, scheduleB > scheduleA ? scheduleB - scheduleA : std::string::npos);
    EXPECT_THAT(a, ContainsRegex("Medical and dental expenses[^\n]* 1 +250")) << a;
    EXPECT_THAT(a, ContainsRegex("Real estate taxes[^\n]* 6 +2,100\n")) << a;
    EXPECT_THAT(a, ContainsRegex("Home mortgage interest and points reported to\n[^\n]* 10 +6,800\n")) << a;
    EXPECT_THAT(a, ContainsRegex("Gifts by cash or check[^\n]*\n[^\n]* 15 +550\n")) << a;
    EXPECT_THAT(a, ContainsRegex(" 28 +9,450\n")) << a;
    const std::string b = text.substr(scheduleB, text.find("Part II", scheduleB) - scheduleB);
    EXPECT_THAT(b, ContainsRegex("First Bank \\(Checking\\) +(1 +)?12\n")) << b;
    EXPECT_THAT(b, ContainsRegex("First Bank \\(Savings\\) +1,650\n")) << b;
    EXPECT_THAT(b, ContainsRegex("Add the amounts on line 1[ .]*2 +1,662\n")) << b;
}

} // namespace
} // namespace journeys
