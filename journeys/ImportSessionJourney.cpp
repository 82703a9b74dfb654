// Whole sessions of imports as a person has them, in the optimised program a
// person runs as well as in the test build's: several files imported one
// after another, one of them again, then the return saved, the program
// closed and opened again, the imports reviewed and the return printed. Each
// file is a source of its own, whatever payer or employer it names: what
// each brought in stays beside what the others brought, a file imported
// again changes nothing, and the return remembers every import.

#include "journeys/ImportSteps.h"

#include <filesystem>
#include <regex>
#include <string>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

constexpr int ReportPrintButton = 6029;

class ImportSession : public ImportSteps {
protected:
    // File > Exit asks nothing of a saved return, and the program ends.
    void exitTheProgram() {
        menu({"File", "Exit"});
        const auto ended = program().wait(60000);
        ASSERT_EQ(ended.exitCode, 0) << ended.err;
    }
    // Reports > Review Financial Imports on the return opened again: the
    // report is printed from its window, and the text of what it printed.
    std::string reviewOfImportsPrinted(const std::string& holding) {
        menu({"Reports", "Review Financial Imports"});
        const auto report = waitForWindow("Report");
        if (!report)
            return "";
        waitForDrawn(*report);
        screenshot("review-of-imports");
        clickControl(*report, ReportPrintButton);
        if (!waitForWindow("Print to File"))
            return "";
        type("C:\\Returns\\Review of imports.pdf");
        key("Return");
        const auto pdf = waitForPdfHolding(holding);
        if (!pdf)
            return "";
        keep(*pdf, "review-of-imports.pdf");
        clickControl(*report, ReportClose);
        EXPECT_TRUE(waitForWindowGone("Report"));
        return pdfText(*pdf);
    }
    // The imports a printed review lists, in order: each one's kind and source.
    static std::vector<std::string> importsListed(const std::string& review) {
        const std::regex heading("(TXF|Money|Quicken) Financial Data\\s+Source: ([^\\n]*[^\\n ])");
        std::vector<std::string> listed;
        for (auto it = std::sregex_iterator(review.begin(), review.end(), heading);
             it != std::sregex_iterator(); ++it)
            listed.push_back((*it)[1].str() + " " + (*it)[2].str());
        return listed;
    }
    // The return saved (from the refund page), the program closed and
    // started again: the return opens on the page it was saved at, the
    // refund page, with these lines.
    template <std::size_t N> void saveCloseAndReopen(const char* const (&lines)[N]) {
        ASSERT_NO_FATAL_FAILURE(save());
        ASSERT_NO_FATAL_FAILURE(exitTheProgram());
        start();
        ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
        const std::string content = pageContent();
        for (const char* line : lines)
            EXPECT_THAT(content, HasSubstr(line)) << content;
        screenshot("reopened");
    }
    // The return printed from the command line with its IRS forms; the
    // text of the PDF.
    std::string printedFromTheCommandLine() {
        std::filesystem::create_directories(installation().driveC() / "Returns");
        const auto printed =
            installation().run({"-print", "-file:C:\\Program Files\\Mavlet\\samples\\sample.m06",
                                "-printer:PDF995", "-output:C:\\Returns\\Session.pdf", "-irs"},
                               180000);
        EXPECT_EQ(printed.exitCode, 0) << printed.err;
        const std::filesystem::path pdf = installation().driveC() / "Returns" / "Session.pdf";
        if (!waitForFile(pdf))
            return "";
        keep(pdf, "printed.pdf");
        return pdfText(pdf);
    }
};

// A finance program's export of the year: two employers' W-2s, each naming
// its employer in its payer lines, two banks' interest, mortgage interest
// and a gift to charity.
const char SessionTxf[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                          "TS\r\nN460\r\nC1\r\nL1\r\n$9000.00\r\nPMaple Foods\r\n^\r\n"
                          "TS\r\nN461\r\nC1\r\nL1\r\n$900.00\r\nPMaple Foods\r\n^\r\n"
                          "TS\r\nN460\r\nC2\r\nL1\r\n$4500.00\r\nPCedar Clinic\r\n^\r\n"
                          "TS\r\nN461\r\nC2\r\nL1\r\n$450.00\r\nPCedar Clinic\r\n^\r\n"
                          "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n"
                          "TS\r\nN287\r\nC1\r\nL1\r\n$260.00\r\nPHarbor Savings\r\n^\r\n"
                          "TS\r\nN283\r\nC1\r\nL1\r\n$6000.00\r\n^\r\n"
                          "TS\r\nN280\r\nC1\r\nL1\r\n$250.00\r\n^\r\n";

// The household's Quicken register: medicine, a doctor's bill split with
// groceries, a gift to charity and a mortgage payment split into interest
// and principal.
const char SessionQif[] = "!Type:Cat\r\n"
                          "NMedical\r\nDMedicine and drugs\r\nT\r\nE\r\nR273\r\n^\r\n"
                          "NDoctor\r\nDDoctors and dentists\r\nT\r\nE\r\nR484\r\n^\r\n"
                          "NCharity\r\nDGifts to charity\r\nT\r\nE\r\nR280\r\n^\r\n"
                          "NMortgage Int\r\nDMortgage interest\r\nT\r\nE\r\nR283\r\n^\r\n"
                          "NGroceries\r\nE\r\n^\r\n"
                          "NPrincipal\r\nE\r\n^\r\n"
                          "!Type:Bank\r\n"
                          "D04/12/2006\r\nT-120.00\r\nPCity Pharmacy\r\nLMedical\r\n^\r\n"
                          "D05/02/2006\r\nT-300.00\r\nPValley Clinic\r\nSDoctor\r\n$-200.00\r\n"
                          "SGroceries\r\n$-100.00\r\n^\r\n"
                          "D11/20/2006\r\nT-500.00\r\nPRed Cross\r\nLCharity\r\n^\r\n"
                          "D12/01/2006\r\nT-1,500.00\r\nPLakeside Mortgage\r\nSMortgage Int\r\n$-1,200.00\r\n"
                          "SPrincipal\r\n$-300.00\r\n^\r\n";

// The sample return (single, one exemption; the W-2 of Springfield Widget
// Works: 60,450 of wages, 10,000 withheld) with session.txf, the finance
// program's statements of First Bank & Trust (install/samples/money: 12.40
// and 1,200.10 of interest, each in whole dollars, and an 88 dividend),
// household.qif and session.txf again, worked by hand from the 2006 Form
// 1040, Schedules A and B and the tax table:
//   line 7  wages        60,450 + 9,000 + 4,500 =        73,950
//   Schedule B line 1  First Bank 140, Harbor Savings 260,
//           First Bank & Trust 12 + 1,200 = 1,212; line 2 and 4  1,612
//   line 8a taxable interest                              1,612
//   line 9a ordinary dividends                               88
//   line 22 total income  73,950 + 1,612 + 88 =          75,650
//   line 37 adjusted gross income                        75,650
//   Schedule A line 1  medical and dental  120 + 200 =      320
//           line 3  7.5% of 75,650 = 5,673.75; line 4    0
//   Schedule A line 10 home mortgage interest 6,000 + 1,200 = 7,200
//   Schedule A line 15 gifts by cash or check  250 + 500 =  750
//   Schedule A line 28  7,200 + 750 =                     7,950
//           more than the standard deduction of 5,150: itemized
//   line 41  75,650 - 7,950 =                            67,700
//   line 43 taxable income  67,700 - 3,300 =             64,400
//   line 44 tax (table row 64,400-64,450:
//           4,220 + 25% of 64,425 - 30,650 = 12,663.75)  12,664
//   line 64 withholding  10,000 + 900 + 450 =            11,350
//   line 76 amount you owe  12,664 - 11,350 =             1,314
const char* const SessionRefundPageLines[] = {
    "Total income (line 22) 75650",   "Adjusted gross income (line 37) 75650",
    "Taxable income (line 43) 64400", "Tax (line 44) 12664",
    "Total tax (line 63) 12664",      "Total payments (line 72) 11350",
    "Amount you owe (line 76) 1314",
};

TEST_F(ImportSession, ATxfAStatementAndAQuickenFileThenTheTxfAgainAreKeptRememberedAndPrinted) {
    installQuickenConverter();
    writeImport("session.txf", SessionTxf);
    writeImport("household.qif", SessionQif);
    // The TXF file first; then the finance program's wizard, which a fresh
    // installation registers with the sample statements.
    const auto wizard = startFreshAndOpenWizard(
        MoneyButton, "Money 2007 Import", [this] { ASSERT_NO_FATAL_FAILURE(importTxf("session.txf")); });
    ASSERT_TRUE(wizard);
    ASSERT_NO_FATAL_FAILURE(importTheSampleStatements(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport());
    ASSERT_NO_FATAL_FAILURE(importQif("household.qif"));
    ASSERT_NO_FATAL_FAILURE(importTxf("session.txf"));

    // Each employer's W-2 named after it; each bank on a row of its own.
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    expectPageShows(
        {"Total wages (Form 1040, line 7) 73950", "Federal income tax withheld (Form 1040, line 64) 11350"});
    EXPECT_EQ(listedW2s(), "W-2: Springfield Widget Works  W-2: Maple Foods  W-2: Cedar Clinic");
    screenshot("w2s");
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 1612"});
    EXPECT_EQ(fieldTexts(8), (std::vector<std::string>{"First Bank", "140", "Harbor Savings", "260",
                                                       "First Bank & Trust", "1212", "", ""}));
    screenshot("interest");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SessionRefundPageLines));

    // Saved, closed and opened again: the review lists all four imports.
    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen(SessionRefundPageLines));
    const std::string review = reviewOfImportsPrinted("Quicken Financial Data");
    EXPECT_THAT(importsListed(review),
                ::testing::ElementsAre("TXF C:\\Imports\\session.txf", "Money Statements2006.ofx",
                                       "Quicken household.qif", "TXF C:\\Imports\\session.txf"))
        << review;
    for (const char* employer : {"Maple Foods", "Cedar Clinic"})
        EXPECT_THAT(review, HasSubstr(employer)) << review;
    // A payer's name prints as it stands in the field column too.
    EXPECT_THAT(review, ContainsRegex("Interest payer [0-9] +First Bank & Trust +First Bank & Trust\n"))
        << review;
    expectAnswering();
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());

    // Printed: Form 1040, Schedules A and B carry the same figures.
    const std::string printed = printedFromTheCommandLine();
    ASSERT_THAT(printed, HasSubstr("SCHEDULE A")) << printed;
    const std::size_t scheduleA = printed.find("SCHEDULE A");
    const std::size_t scheduleB = printed.find("SCHEDULE B");
    ASSERT_NE(scheduleB, std::string::npos) << printed;
    const std::string form1040 = printed.substr(0, std::min(scheduleA, scheduleB));
    EXPECT_THAT(form1040, ContainsRegex("Wages, salaries, tips[^\n]* 7 +73,950\n")) << form1040;
    EXPECT_THAT(form1040, ContainsRegex("Taxable interest[^\n]* 8a +1,612\n")) << form1040;
    EXPECT_THAT(form1040, ContainsRegex("Federal income tax withheld[^\n]* 64 +11,350")) << form1040;
    // The W-2s printed with the return name their employers in box c.
    for (const char* employer : {"Maple Foods", "Cedar Clinic"})
        EXPECT_THAT(printed, HasSubstr(employer));
    const std::string a =
        printed.substr(scheduleA, scheduleB > scheduleA ? scheduleB - scheduleA : std::string::npos);
    EXPECT_THAT(a, ContainsRegex("Medical and dental expenses[^\n]* 1 +320")) << a;
    // (Lines 10 and 15 print their amounts on the second line of their text.)
    EXPECT_THAT(a, ContainsRegex("Home mortgage interest and points reported to\n[^\n]* 10 +7,200\n")) << a;
    EXPECT_THAT(a, ContainsRegex("Gifts by cash or check[^\n]*\n[^\n]* 15 +750\n")) << a;
    EXPECT_THAT(a, ContainsRegex(" 28 +7,950\n")) << a;
    const std::string b = printed.substr(scheduleB, printed.find("Part II", scheduleB) - scheduleB);
    EXPECT_THAT(b, ContainsRegex("First Bank +(1 +)?140\n")) << b;
    EXPECT_THAT(b, ContainsRegex("Harbor Savings +260\n")) << b;
    EXPECT_THAT(b, ContainsRegex("First Bank & Trust +1,212\n")) << b;
    EXPECT_THAT(b, ContainsRegex("Add the amounts on line 1[ .]*2 +1,612\n")) << b;
}

// One bank's two accounts, each downloaded as a file of its own that names
// the bank ("First Bank": 140 and 260 of interest), then the first file
// again. The sample return with 400 of interest, worked by hand from the
// 2006 Form 1040 and its tax table:
//   line 8a taxable interest  140 + 260 =                   400
//   line 22 total income  60,450 + 400 =                 60,850
//   line 43 taxable income  60,850 - 5,150 - 3,300 =     52,400
//   line 44 tax (table row 52,400-52,450:
//           4,220 + 25% of 52,425 - 30,650 = 9,663.75)    9,664
//   line 74a refund  10,000 - 9,664 =                       336
const char* const TwoAccountsRefundPageLines[] = {
    "Total income (line 22) 60850",   "Taxable income (line 43) 52400", "Tax (line 44) 9664",
    "Total payments (line 72) 10000", "Refund (line 74a) 336",
};

TEST_F(ImportSession, TwoAccountsAtOneBankKeepBothAmountsAndTheFirstAgainChangesNothing) {
    writeImport("savings.txf", "V042\r\nAFirst Bank Online\r\nD 01/31/2007\r\n^\r\n"
                               "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n");
    writeImport("checking.txf", "V042\r\nAFirst Bank Online\r\nD 01/31/2007\r\n^\r\n"
                                "TS\r\nN287\r\nC1\r\nL1\r\n$260.00\r\nPFirst Bank\r\n^\r\n");
    start();
    openTheReturnForWork();
    for (const char* file : {"savings.txf", "checking.txf", "savings.txf"})
        ASSERT_NO_FATAL_FAILURE(importTxf(file));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 400"});
    // A row for each account, the bank's name on both.
    EXPECT_EQ(fieldTexts(6), (std::vector<std::string>{"First Bank", "140", "First Bank", "260", "", ""}));
    screenshot("interest");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(TwoAccountsRefundPageLines));

    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen(TwoAccountsRefundPageLines));
    const std::string review = reviewOfImportsPrinted("checking.txf");
    EXPECT_THAT(importsListed(review),
                ::testing::ElementsAre("TXF C:\\Imports\\savings.txf", "TXF C:\\Imports\\checking.txf",
                                       "TXF C:\\Imports\\savings.txf"))
        << review;
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());

    const std::string printed = printedFromTheCommandLine();
    EXPECT_THAT(printed, ContainsRegex("Taxable interest[^\n]* 8a +400\n")) << printed;
    EXPECT_THAT(printed, ContainsRegex("This is your total income[^\n]* 22 +60,850\n"));
    EXPECT_THAT(printed, ContainsRegex(" 74a +336\n"));
}

} // namespace
} // namespace journeys
