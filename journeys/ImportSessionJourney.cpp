// Whole sessions of imports as a person has them, in the optimised program a
// person runs as well as in the test build's: several files imported one
// after another, one of them again, then the return saved, the program
// closed and opened again, the imports reviewed and the return printed. Each
// file is a source of its own, whatever payer or employer it names: what
// each brought in stays beside what the others brought, a file imported
// again changes nothing, and the return remembers every import.

#include "journeys/ImportSteps.h"

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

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
    std::string reviewOfImportsPrinted(const std::string& holding,
                                       const std::string& step = "review-of-imports") {
        menu({"Reports", "Review Financial Imports"});
        const auto report = waitForWindow("Report");
        if (!report)
            return "";
        waitForDrawn(*report);
        screenshot(step);
        clickControl(*report, ReportPrintButton);
        if (!waitForWindow("Print to File"))
            return "";
        type("C:\\Returns\\" + step + ".pdf");
        key("Return");
        const auto pdf = waitForPdfHolding(holding);
        if (!pdf)
            return "";
        keep(*pdf, step + ".pdf");
        const std::string text = pdfText(*pdf);
        std::filesystem::remove(*pdf);
        clickControl(*report, ReportClose);
        EXPECT_TRUE(waitForWindowGone("Report"));
        return text;
    }
    // A new return saved for the first time, as C:\Returns\<name>.m06.
    void saveAs(const std::string& name) {
        std::filesystem::create_directories(installation().driveC() / "Returns");
        ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\" + name + ".m06"));
        key("Return");
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006"));
        ASSERT_TRUE(waitForFile(returnFile(name)));
    }
    std::filesystem::path returnFile(const std::string& name) {
        return installation().driveC() / "Returns" / (name + ".m06");
    }
    // File > Save of a return saved before: the file is written again.
    void saveReturn(const std::string& name) {
        const auto before = std::filesystem::last_write_time(returnFile(name));
        menu({"File", "Save"});
        ASSERT_TRUE(testdriver::waitUntil(
            [&] { return std::filesystem::last_write_time(returnFile(name)) != before; }, WaitMs))
            << "File > Save did not write the return";
    }
    // The return saved, the program left and started again on it: it opens
    // on the page it was saved at.
    void saveLeaveAndStartOn(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(saveReturn(name));
        ASSERT_NO_FATAL_FAILURE(exitTheProgram());
        start({"-file:C:\\Returns\\" + name + ".m06"});
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006"));
        waitForDrawn();
        if (describe().button("Start My Return") != nullptr)
            openTheReturnForWork();
        screenshot("started-again");
    }
    // The Interest Income page's payer rows, "payer amount" each.
    std::vector<std::string> interestRowsShown(std::size_t rows) {
        std::vector<std::string> shown;
        const std::vector<std::string> texts = fieldTexts(2 * rows);
        for (std::size_t row = 0; row + 1 < texts.size(); row += 2)
            shown.push_back(texts[row].empty() && texts[row + 1].empty() ? ""
                                                                         : texts[row] + " " + texts[row + 1]);
        return shown;
    }
    // The imports a printed review lists, in order: each one's kind and source.
    static std::vector<std::string> importsListed(const std::string& review) {
        const std::regex heading("(TXF|Money|Quicken|Auto Entry) Financial Data\\s+Source: ([^\\n]*[^\\n ])");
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
// and 1,200.10 of interest, added with their cents and the sum rounded, as
// the 1040 instructions round, and an 88 dividend),
// household.qif and session.txf again, worked by hand from the 2006 Form
// 1040, Schedules A and B and the tax table:
//   line 7  wages        60,450 + 9,000 + 4,500 =        73,950
//   Schedule B line 1  First Bank 140, Harbor Savings 260,
//           First Bank & Trust 12.40 + 1,200.10 = 1,212.50: 1,213;
//           line 2 and 4                                  1,613
//   line 8a taxable interest                              1,613
//   line 9a ordinary dividends                               88
//   line 22 total income  73,950 + 1,613 + 88 =          75,651
//   line 37 adjusted gross income                        75,651
//   Schedule A line 1  medical and dental  120 + 200 =      320
//           line 3  7.5% of 75,651 = 5,673.83; line 4    0
//   Schedule A line 10 home mortgage interest 6,000 + 1,200 = 7,200
//   Schedule A line 15 gifts by cash or check  250 + 500 =  750
//   Schedule A line 28  7,200 + 750 =                     7,950
//           more than the standard deduction of 5,150: itemized
//   line 41  75,651 - 7,950 =                            67,701
//   line 43 taxable income  67,701 - 3,300 =             64,401
//   line 44 tax (table row 64,400-64,450:
//           4,220 + 25% of 64,425 - 30,650 = 12,663.75)  12,664
//   line 64 withholding  10,000 + 900 + 450 =            11,350
//   line 76 amount you owe  12,664 - 11,350 =             1,314
const char* const SessionRefundPageLines[] = {
    "Total income (line 22) 75651",   "Adjusted gross income (line 37) 75651",
    "Taxable income (line 43) 64401", "Tax (line 44) 12664",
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
    expectPageShows({"Taxable interest (Schedule B, line 4) 1613"});
    EXPECT_EQ(fieldTexts(8), (std::vector<std::string>{"First Bank", "140", "Harbor Savings", "260",
                                                       "First Bank & Trust", "1213", "", ""}));
    screenshot("interest");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SessionRefundPageLines));

    // Saved, closed and opened again: the review lists all four imports.
    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen(SessionRefundPageLines));
    const std::string review = reviewOfImportsPrinted("Quicken Financial Data");
    // The TXF file imported again replaced the record of its first import.
    EXPECT_THAT(importsListed(review),
                ::testing::ElementsAre("Money C:\\Program Files\\Mavlet\\samples\\money\\Statements2006.ofx",
                                       "Quicken C:\\Imports\\household.qif", "TXF C:\\Imports\\session.txf"))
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
    EXPECT_THAT(form1040, ContainsRegex("Taxable interest[^\n]* 8a +1,613\n")) << form1040;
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
    EXPECT_THAT(b, ContainsRegex("First Bank & Trust +1,213\n")) << b;
    EXPECT_THAT(b, ContainsRegex("Add the amounts on line 1[ .]*2 +1,613\n")) << b;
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
                ::testing::ElementsAre("TXF C:\\Imports\\checking.txf", "TXF C:\\Imports\\savings.txf"))
        << review;
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());

    const std::string printed = printedFromTheCommandLine();
    EXPECT_THAT(printed, ContainsRegex("Taxable interest[^\n]* 8a +400\n")) << printed;
    EXPECT_THAT(printed, ContainsRegex("This is your total income[^\n]* 22 +60,850\n"));
    EXPECT_THAT(printed, ContainsRegex(" 74a +336\n"));
}

// The couple's other papers: a second job's pay and a gift to charity in
// their Quicken register, and a finance program's TXF export of the main
// job's W-2 and of a certificate of deposit at the bank of their savings.
const char JointQif[] = "!Type:Cat\r\n"
                        "NSalary\r\nDSecond job\r\nT\r\nI\r\nR460\r\n^\r\n"
                        "NCharity\r\nDGifts to charity\r\nT\r\nE\r\nR280\r\n^\r\n"
                        "!Type:Bank\r\n"
                        "D03/31/2006\r\nT1,500.00\r\nPCorner Bakery\r\nLSalary\r\n^\r\n"
                        "D11/20/2006\r\nT-500.00\r\nPRed Cross\r\nLCharity\r\n^\r\n";
const char JointTxf[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                        "TS\r\nN460\r\nC1\r\nL1\r\n$48000.00\r\nPLakeview School\r\n^\r\n"
                        "TS\r\nN461\r\nC1\r\nL1\r\n$5200.00\r\nPLakeview School\r\n^\r\n"
                        "TS\r\nN287\r\nC1\r\nL1\r\n$300.00\r\nPRiverside Bank\r\n^\r\n";

// Dana and Lee Rivers, married filing jointly, no dependents: Riverside
// Bank's savings statement (60.00 twice), the register, then the TXF export;
// worked by hand from the 2006 Form 1040 and its tax table:
//   line 7  wages  48,000 + 1,500 =                            49,500
//   line 8a taxable interest  120 (savings) + 300 (certificate)   420
//   line 22 total income                                       49,920
//   line 37 adjusted gross income                              49,920
//   line 40 standard deduction, married filing jointly         10,300
//           (the gift of 500 is far less)
//   line 42 exemptions  2 x 3,300 =                             6,600
//   line 43 taxable income  49,920 - 10,300 - 6,600 =          33,020
//   line 44 tax (table row 33,000-33,050, married filing
//           jointly: 1,510 + 15% of 33,025 - 15,100 = 4,198.75) 4,199
//   line 64 withholding                                         5,200
//   line 74a refund  5,200 - 4,199 =                            1,001
const char* const JointRefundPageLines[] = {
    "Total income (line 22) 49920", "Adjusted gross income (line 37) 49920", "Taxable income (line 43) 33020",
    "Tax (line 44) 4199",           "Total payments (line 72) 5200",         "Refund (line 74a) 1001",
};

TEST_F(ImportSession, AJointReturnsStatementKeepsItsRowBesideALaterFileOfItsBankAndComesAgainUnchanged) {
    installQuickenConverter();
    writeImport("riverside.ofx", statementsOf("Riverside Bank", {{"88000", {"60.00", "60.00"}}}));
    writeImport("household.qif", JointQif);
    writeImport("lakeview.txf", JointTxf);
    installFinancePartner();
    ASSERT_NO_FATAL_FAILURE(
        typeInAJointCouple({"Dana", "Rivers", "400-55-6666", "", "4 River Road", "Springfield", "IL", "62704",
                            "Lee", "Rivers", "400-77-8888"}));
    ASSERT_NO_FATAL_FAILURE(saveAs("Rivers"));

    // The savings statement through the finance program's wizard: 8a 120.
    ASSERT_NO_FATAL_FAILURE(importStatementFile("riverside.ofx", {"SAVINGS 88000"}));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 120"});
    EXPECT_EQ(interestRowsShown(2), (std::vector<std::string>{"Riverside Bank 120", ""}));
    ASSERT_NO_FATAL_FAILURE(saveLeaveAndStartOn("Rivers"));

    // Another evening: the register, then the TXF export naming the bank.
    ASSERT_NO_FATAL_FAILURE(importQif("household.qif"));
    ASSERT_NO_FATAL_FAILURE(importTxf("lakeview.txf"));
    const auto expectTheCouplesFigures = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
        expectPageShows({"Taxable interest (Schedule B, line 4) 420"});
        // The statement's row and the certificate's, each its file's.
        EXPECT_EQ(interestRowsShown(3),
                  (std::vector<std::string>{"Riverside Bank 120", "Riverside Bank 300", ""}));
        screenshot(std::string("interest-") + step);
        ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(JointRefundPageLines));
    };
    ASSERT_NO_FATAL_FAILURE(expectTheCouplesFigures("three-files"));
    // The statement again changes nothing: no row of its own, no figure.
    ASSERT_NO_FATAL_FAILURE(importStatementFile("riverside.ofx", {"SAVINGS 88000"}));
    ASSERT_NO_FATAL_FAILURE(expectTheCouplesFigures("statement-again"));

    // The review lists each import once, the statement's last, as the
    // return holds it: its row with the statement's 120.
    const std::string review = reviewOfImportsPrinted("Money Financial Data");
    EXPECT_THAT(importsListed(review),
                ::testing::ElementsAre("Quicken C:\\Imports\\household.qif", "TXF C:\\Imports\\lakeview.txf",
                                       "Money C:\\Imports\\riverside.ofx"))
        << review;
    const std::size_t statement = review.find("Money Financial Data");
    ASSERT_NE(statement, std::string::npos) << review;
    EXPECT_THAT(review.substr(statement), ContainsRegex("Riverside Bank +60 +120 *\\*")) << review;
    EXPECT_THAT(review.substr(0, statement), ContainsRegex("Riverside Bank +300 +300 *\\*")) << review;

    // Saved, left, started again (on the refund page, where it was saved),
    // printed for the couple's records: Form 1040 and the W-2s, and Schedule
    // B with its two rows, which interest of 420 (not over 1,500) does not
    // file: it is in the records copy marked NOT FOR FILING.
    ASSERT_NO_FATAL_FAILURE(saveLeaveAndStartOn("Rivers"));
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    for (const char* line : JointRefundPageLines)
        EXPECT_THAT(pageContent(), HasSubstr(line));
    const auto printed = printTheWholeReturn("records", true, "Rivers");
    ASSERT_TRUE(printed);
    const std::string text = pdfText(printed->pdf);
    EXPECT_THAT(text, ContainsRegex("Dana +Rivers +400-55-6666")) << text;
    EXPECT_THAT(text, ContainsRegex("Lee +Rivers +400-77-8888")) << text;
    EXPECT_THAT(text, ContainsRegex(" 2 +X +Married filing jointly")) << text;
    EXPECT_THAT(text, ContainsRegex("Wages, salaries, tips[^\n]* 7 +49,500\n")) << text;
    EXPECT_THAT(text, ContainsRegex("Taxable interest[^\n]* 8a +420\n")) << text;
    EXPECT_THAT(text, ContainsRegex(" 40 +10,300\n")) << text;
    EXPECT_THAT(text, ContainsRegex(" 42 +6,600\n")) << text;
    EXPECT_THAT(text, ContainsRegex(" 43 +33,020\n")) << text;
    EXPECT_THAT(text, ContainsRegex(" 44 +4,199\n")) << text;
    EXPECT_THAT(text, ContainsRegex("Federal income tax withheld[^\n]* 64 +5,200\n")) << text;
    EXPECT_THAT(text, ContainsRegex(" 74a +1,001\n")) << text;
    for (const char* employer : {"Lakeview School", "Corner Bakery"})
        EXPECT_THAT(text, HasSubstr(employer));
    const std::size_t scheduleB = text.find("SCHEDULE B");
    ASSERT_NE(scheduleB, std::string::npos) << text;
    const std::string held = text.substr(scheduleB, text.find('\f', scheduleB) - scheduleB);
    EXPECT_THAT(held, ContainsRegex("Riverside Bank +1 +120\n +Riverside Bank +300\n")) << held;
    EXPECT_THAT(held, HasSubstr("NOT FOR FILING")) << held;
    expectAnswering();
}

// Two statement files of Riverside Bank: the savings account's (120), and
// one of two accounts (200 and 355), then the second file again. The sample
// return (single, one exemption, the W-2 of 60,450 with 10,000 withheld),
// worked by hand from the 2006 Form 1040 and its tax table:
//   line 8a taxable interest  120 + 200 + 355 =              675
//   line 22 total income  60,450 + 675 =                 61,125
//   line 43 taxable income  61,125 - 5,150 - 3,300 =      52,675
//   line 44 tax (table row 52,650-52,700:
//           4,220 + 25% of 52,675 - 30,650 = 9,726.25)     9,726
//   line 74a refund  10,000 - 9,726 =                        274
const char* const TwoStatementFilesRefundPageLines[] = {
    "Total income (line 22) 61125",
    "Taxable income (line 43) 52675",
    "Tax (line 44) 9726",
    "Refund (line 74a) 274",
};

TEST_F(ImportSession, AFileOfTwoStatementsKeepsEachAccountApartBesideAnotherFileOfTheBank) {
    writeImport("riverside.ofx", statementsOf("Riverside Bank", {{"88000", {"60.00", "60.00"}}}));
    writeImport("accounts.ofx",
                statementsOf("Riverside Bank", {{"88001", {"200.00"}}, {"88002", {"155.00", "200.00"}}}));
    installFinancePartner();
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(importStatementFile("riverside.ofx", {"SAVINGS 88000"}));
    ASSERT_NO_FATAL_FAILURE(importStatementFile("accounts.ofx", {"SAVINGS 88001", "SAVINGS 88002"}));
    const auto expectThreeRows = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
        expectPageShows({"Taxable interest (Schedule B, line 4) 675"});
        // The file of two accounts names each row's account.
        EXPECT_EQ(interestRowsShown(4),
                  (std::vector<std::string>{"Riverside Bank 120", "Riverside Bank (Savings 8001) 200",
                                            "Riverside Bank (Savings 8002) 355", ""}));
        screenshot(std::string("interest-") + step);
        ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(TwoStatementFilesRefundPageLines));
    };
    ASSERT_NO_FATAL_FAILURE(expectThreeRows("both-files"));
    ASSERT_NO_FATAL_FAILURE(importStatementFile("accounts.ofx", {"SAVINGS 88001", "SAVINGS 88002"}));
    ASSERT_NO_FATAL_FAILURE(expectThreeRows("second-again"));

    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen(TwoStatementFilesRefundPageLines));
    ASSERT_NO_FATAL_FAILURE(expectThreeRows("started-again"));
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
    const std::string printed = printedFromTheCommandLine();
    EXPECT_THAT(printed, ContainsRegex("Taxable interest[^\n]* 8a +675\n")) << printed;
    EXPECT_THAT(printed, ContainsRegex(" 74a +274\n")) << printed;
}

// Two files both named download.txf, each downloaded into a folder of its
// own: First Bank's checking account (140) and its savings account (60).
// The sample return with 200 of interest, worked by hand from the 2006
// Form 1040 and its tax table:
//   line 8a taxable interest  140 + 60 =                     200
//   line 22 total income  60,450 + 200 =                  60,650
//   line 43 taxable income  60,650 - 5,150 - 3,300 =      52,200
//   line 44 tax (table row 52,200-52,250:
//           4,220 + 25% of 52,225 - 30,650 = 9,613.75)     9,614
//   line 74a refund  10,000 - 9,614 =                        386
const char* const TwoDownloadsRefundPageLines[] = {
    "Total income (line 22) 60650",
    "Taxable income (line 43) 52200",
    "Tax (line 44) 9614",
    "Refund (line 74a) 386",
};

TEST_F(ImportSession, TwoFilesOfOneNameFromTwoFoldersAreTwoSourcesTheReviewListsAsTheReturnHoldsThem) {
    writeImport("Checking/download.txf", "V042\r\nAFirst Bank Online\r\nD 01/31/2007\r\n^\r\n"
                                         "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n");
    writeImport("Savings/download.txf", "V042\r\nAFirst Bank Online\r\nD 01/31/2007\r\n^\r\n"
                                        "TS\r\nN287\r\nC1\r\nL1\r\n$60.00\r\nPFirst Bank\r\n^\r\n");
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(importTxf("Checking\\download.txf"));
    ASSERT_NO_FATAL_FAILURE(importTxf("Savings\\download.txf"));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 200"});
    EXPECT_EQ(interestRowsShown(3), (std::vector<std::string>{"First Bank 140", "First Bank 60", ""}));
    screenshot("interest");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(TwoDownloadsRefundPageLines));

    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen(TwoDownloadsRefundPageLines));
    const std::string review = reviewOfImportsPrinted("Savings");
    EXPECT_THAT(importsListed(review), ::testing::ElementsAre("TXF C:\\Imports\\Checking\\download.txf",
                                                              "TXF C:\\Imports\\Savings\\download.txf"))
        << review;
    // Each file's amount beside its row as the return holds it.
    const std::size_t savings = review.find("Savings\\download.txf");
    ASSERT_NE(savings, std::string::npos) << review;
    EXPECT_THAT(review.substr(0, savings), ContainsRegex("First Bank +140 +140 *\\*")) << review;
    EXPECT_THAT(review.substr(savings), ContainsRegex("First Bank +60 +60 *\\*")) << review;
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
    const std::string printed = printedFromTheCommandLine();
    EXPECT_THAT(printed, ContainsRegex("Taxable interest[^\n]* 8a +200\n")) << printed;
    EXPECT_THAT(printed, ContainsRegex(" 74a +386\n")) << printed;
}

// A year's export of a finance program of many payers: 14 banks' interest
// (10.00 each) fills Schedule B's rows, 10 funds pay dividends (20.00
// each). The sample return with it, worked by hand from the 2006 Form 1040
// and its tax table:
//   line 8a taxable interest  14 x 10 =                         140
//   line 9a ordinary dividends  10 x 20 =                         200
//   line 22 total income  60,450 + 140 + 200 =                60,790
//   line 43 taxable income  60,790 - 5,150 - 3,300 =          52,340
//   line 44 tax (table row 52,300-52,350:
//           4,220 + 25% of 52,325 - 30,650 = 9,638.75)         9,639
//   line 74a refund  10,000 - 9,639 =                            361
std::string yearOfManyPayers() {
    std::string txf = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n";
    char record[128];
    for (int bank = 1; bank <= 14; ++bank) {
        std::snprintf(record, sizeof record, "TS\r\nN287\r\nC1\r\nL%d\r\n$10.00\r\nPBank %02d\r\n^\r\n", bank,
                      bank);
        txf += record;
    }
    for (int fund = 1; fund <= 10; ++fund) {
        std::snprintf(record, sizeof record, "TS\r\nN286\r\nC1\r\nL%d\r\n$20.00\r\nPFund %02d\r\n^\r\n", fund,
                      fund);
        txf += record;
    }
    return txf;
}
const char* const ManyPayersRefundPageLines[] = {
    "Total income (line 22) 60790",
    "Taxable income (line 43) 52340",
    "Tax (line 44) 9639",
    "Refund (line 74a) 361",
};

TEST_F(ImportSession, TheSameFileImported25TimesLeavesAReturnOfTheSizeOfOneImportThatOpens) {
    writeImport("year.txf", yearOfManyPayers());
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(importTxf("year.txf"));
    ASSERT_NO_FATAL_FAILURE(save());
    const std::uintmax_t once = std::filesystem::file_size(installation().sampleReturn());
    for (int again = 2; again <= 25; ++again)
        ASSERT_NO_FATAL_FAILURE(importTxf("year.txf", again == 25)) << "import " << again;
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(ManyPayersRefundPageLines));
    ASSERT_NO_FATAL_FAILURE(save());
    const std::uintmax_t after = std::filesystem::file_size(installation().sampleReturn());
    // The record of one import of the file is some 30 lines of 100 bytes
    // and more: 24 more of them would add 70 KB.
    EXPECT_LE(after, once + 200) << "once " << once << " bytes, after 25 imports " << after;
    EXPECT_GE(after + 200, once) << "once " << once << " bytes, after 25 imports " << after;

    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen(ManyPayersRefundPageLines));
    const std::string review = reviewOfImportsPrinted("Fund 10");
    EXPECT_THAT(importsListed(review), ::testing::ElementsAre("TXF C:\\Imports\\year.txf")) << review;
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
    const std::string printed = printedFromTheCommandLine();
    EXPECT_THAT(printed, ContainsRegex("Taxable interest[^\n]* 8a +140\n")) << printed;
    EXPECT_THAT(printed, ContainsRegex("Ordinary dividends[^\n]* 9a +200\n")) << printed;
    EXPECT_THAT(printed, ContainsRegex(" 74a +361\n")) << printed;
}

// Three jobs of a finance program's export, each a W-2 of its own beside
// the sample's (Springfield Widget Works: 60,450, 10,000 withheld).
const char JobsTxf[] = "V042\r\nAFinance Program\r\nD 02/10/2007\r\n^\r\n"
                       "TS\r\nN460\r\nC1\r\nL1\r\n$9000.00\r\nPMaple Foods\r\n^\r\n"
                       "TS\r\nN461\r\nC1\r\nL1\r\n$900.00\r\nPMaple Foods\r\n^\r\n"
                       "TS\r\nN460\r\nC2\r\nL1\r\n$4500.00\r\nPCedar Clinic\r\n^\r\n"
                       "TS\r\nN461\r\nC2\r\nL1\r\n$450.00\r\nPCedar Clinic\r\n^\r\n"
                       "TS\r\nN460\r\nC3\r\nL1\r\n$3000.00\r\nPBirch Books\r\n^\r\n"
                       "TS\r\nN461\r\nC3\r\nL1\r\n$300.00\r\nPBirch Books\r\n^\r\n";

// Worked by hand from the 2006 Form 1040 and its tax table (single, one
// exemption). With Cedar Clinic's W-2 (copy 3 of 4) deleted:
//   line 7  wages  60,450 + 9,000 + 3,000 =                   72,450
//   line 43 taxable income  72,450 - 5,150 - 3,300 =          64,000
//   line 44 tax (table row 64,000-64,050:
//           4,220 + 25% of 64,025 - 30,650 = 12,563.75)       12,564
//   line 64 withholding  10,000 + 900 + 300 =                 11,200
//   line 76 amount you owe  12,564 - 11,200 =                  1,364
// With it brought back:
//   line 7  wages  72,450 + 4,500 =                           76,950
//   line 43 taxable income  76,950 - 8,450 =                  68,500
//   line 44 tax (table row 68,500-68,550:
//           4,220 + 25% of 68,525 - 30,650 = 13,688.75)       13,689
//   line 64 withholding  11,200 + 450 =                       11,650
//   line 76 amount you owe  13,689 - 11,650 =                  2,039
const char* const ThreeW2sRefundPageLines[] = {
    "Total income (line 22) 72450",   "Taxable income (line 43) 64000", "Tax (line 44) 12564",
    "Total payments (line 72) 11200", "Amount you owe (line 76) 1364",
};
const char* const FourW2sRefundPageLines[] = {
    "Total income (line 22) 76950",   "Taxable income (line 43) 68500", "Tax (line 44) 13689",
    "Total payments (line 72) 11650", "Amount you owe (line 76) 2039",
};

TEST_F(ImportSession, AnImportedW2DeletedSinceIsNamedByTheReviewAndImportingItsFileAgainAsksFirst) {
    constexpr int OpenButton = 6033, CloseFormButton = 6034, DeleteButton = 6028, CopyList = 6044;
    writeImport("jobs.txf", JobsTxf);
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(importTxf("jobs.txf"));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    EXPECT_EQ(listedW2s(),
              "W-2: Springfield Widget Works  W-2: Maple Foods  W-2: Cedar Clinic  W-2: Birch Books");

    // Cedar Clinic's W-2, copy 3 of 4, deleted in Forms Central.
    const auto central = formsCentralOn("W-2");
    ASSERT_TRUE(central);
    clickControl(*central, OpenButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "6034"; }, *central));
    ASSERT_NO_FATAL_FAILURE(chooseFromDropDown(*central, CopyList, "Copy 3"));
    ASSERT_TRUE(waitForShown(
        [&](const Shown& s) { return s.id == std::to_string(CopyList) && s.text == "Copy 3"; }, *central));
    screenshot("cedar-clinic-w2");
    clickControl(*central, DeleteButton);
    waitUntilTaken();
    screenshot("deleted");
    clickControl(*central, CloseFormButton);
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));
    waitForDrawn();
    screenshot("wages-page-after-the-delete");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(ThreeW2sRefundPageLines));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    EXPECT_EQ(listedW2s(), "W-2: Springfield Widget Works  W-2: Maple Foods  W-2: Birch Books");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(ThreeW2sRefundPageLines));

    // Saved, left, started again: the review lists the import, Cedar
    // Clinic's W-2 named as deleted, Birch Books' at its place now.
    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen(ThreeW2sRefundPageLines));
    const std::string review = reviewOfImportsPrinted("Birch Books");
    EXPECT_FALSE(waitForMessage("does not exist", 0)) << "an exception instead of the report";
    EXPECT_THAT(review, HasSubstr("Deleted since this import: W-2 (copy 3).")) << review;
    EXPECT_THAT(review, ContainsRegex("Cedar Clinic: Wages, tips, other compensation +4500 +deleted"))
        << review;
    EXPECT_THAT(review, ContainsRegex("Birch Books: Wages, tips, other compensation +3000 +3,000")) << review;

    // The file again asks before it brings the W-2 back: No changes nothing.
    chooseImport(OtherTxfButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\jobs.txf"));
    const std::string question = answerMessage("brings back what you deleted", "No", "bring-back-question");
    EXPECT_THAT(question, HasSubstr("Importing C:\\Imports\\jobs.txf again")) << question;
    EXPECT_THAT(question, HasSubstr("W-2 of Cedar Clinic (copy 3)")) << question;
    EXPECT_FALSE(x().waitForWindow("Report", 3000)) << "No imported the file";
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    EXPECT_EQ(listedW2s(), "W-2: Springfield Widget Works  W-2: Maple Foods  W-2: Birch Books");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(ThreeW2sRefundPageLines));
    // Yes brings it back, as a W-2 of its own.
    chooseImport(OtherTxfButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\jobs.txf"));
    answerMessage("brings back what you deleted", "Yes", "bring-back-yes");
    ASSERT_NO_FATAL_FAILURE(closeImportReport("brought-back"));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    EXPECT_EQ(listedW2s(),
              "W-2: Springfield Widget Works  W-2: Maple Foods  W-2: Birch Books  W-2: Cedar Clinic");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(FourW2sRefundPageLines));

    ASSERT_NO_FATAL_FAILURE(saveCloseAndReopen(FourW2sRefundPageLines));
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());
    const std::string printed = printedFromTheCommandLine();
    EXPECT_THAT(printed, ContainsRegex("Wages, salaries, tips[^\n]* 7 +76,950\n")) << printed;
    EXPECT_THAT(printed, ContainsRegex("Federal income tax withheld[^\n]* 64 +11,650")) << printed;
    EXPECT_THAT(printed, ContainsRegex(" 76 +2,039\n")) << printed;
    for (const char* employer : {"Maple Foods", "Cedar Clinic", "Birch Books"})
        EXPECT_THAT(printed, HasSubstr(employer));
}

// A credit union's download of 2006 (OFX 1.02, as such downloads are
// written: SGML, one element a line, end tags left out), naming the credit
// union in its sign-on, with a savings and a checking account; its interest
// lines carry the credit union's own text of them, and a withdrawal stands
// among them.
const char LakesideOfx[] =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
    "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n"
    "<DTSERVER>20070112083000.000[-6:CST]\r\n<LANGUAGE>ENG\r\n<FI>\r\n<ORG>Lakeside Credit "
    "Union\r\n<FID>3120\r\n"
    "</FI>\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
    "<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</"
    "STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n"
    "<BANKACCTFROM>\r\n<BANKID>271974412\r\n<ACCTID>000084471\r\n<ACCTTYPE>SAVINGS\r\n</BANKACCTFROM>\r\n"
    "<BANKTRANLIST>\r\n<DTSTART>20060101\r\n<DTEND>20061231\r\n"
    "<STMTTRN>\r\n<TRNTYPE>INT\r\n<DTPOSTED>20060630120000\r\n<TRNAMT>40.50\r\n<FITID>200606300001\r\n"
    "<NAME>INTEREST CREDIT\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20060915120000\r\n<TRNAMT>-1500.00\r\n<FITID>200609150002\r\n"
    "<NAME>WITHDRAWAL\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>INT\r\n<DTPOSTED>20061231120000\r\n<TRNAMT>45.50\r\n<FITID>200612310003\r\n"
    "<NAME>INTEREST\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n"
    "<LEDGERBAL>\r\n<BALAMT>4211.92\r\n<DTASOF>20061231\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
    "<STMTTRNRS>\r\n<TRNUID>2\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</"
    "STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n"
    "<BANKACCTFROM>\r\n<BANKID>271974412\r\n<ACCTID>000032208\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n"
    "<BANKTRANLIST>\r\n<DTSTART>20060101\r\n<DTEND>20061231\r\n"
    "<STMTTRN>\r\n<TRNTYPE>INT\r\n<DTPOSTED>20060630120000\r\n<TRNAMT>3.10\r\n<FITID>200606300004\r\n"
    "<NAME>INTEREST\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>INT\r\n<DTPOSTED>20061231120000\r\n<TRNAMT>1612.75\r\n<FITID>200612310005\r\n"
    "<NAME>INTEREST PAID\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n"
    "<LEDGERBAL>\r\n<BALAMT>18302.40\r\n<DTASOF>20061231\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
    "</BANKMSGSRSV1>\r\n</OFX>\r\n";

// A savings bank's download in OFX 2 (XML, every element closed), its
// account's one interest payment.
const char HarborQfx[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
    "<DTSERVER>20070110</DTSERVER><LANGUAGE>ENG</LANGUAGE><FI><ORG>Harbor Savings</ORG><FID>7702</FID></FI>"
    "</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>0</TRNUID><STATUS><CODE>0</CODE>"
    "<SEVERITY>INFO</SEVERITY></STATUS><STMTRS><CURDEF>USD</CURDEF><BANKACCTFROM><BANKID>211274450</BANKID>"
    "<ACCTID>5550001</ACCTID><ACCTTYPE>SAVINGS</ACCTTYPE></BANKACCTFROM><BANKTRANLIST><DTSTART>20060101</"
    "DTSTART>"
    "<DTEND>20061231</DTEND><STMTTRN><TRNTYPE>INT</TRNTYPE><DTPOSTED>20061229</DTPOSTED><TRNAMT>18.00</"
    "TRNAMT>"
    "<FITID>61229</FITID><NAME>INTEREST EARNED</NAME></STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS>"
    "</BANKMSGSRSV1></OFX>\n";

// A payroll service's TXF download of the year's W-2.
const char PayrollTxf[] = "V042\r\nAPayroll Service\r\nD 01/31/2007\r\n^\r\n"
                          "TS\r\nN460\r\nC1\r\nL1\r\n$52,000.00\r\nPHarbor Freight Lines\r\n^\r\n"
                          "TS\r\nN461\r\nC1\r\nL1\r\n$6,000.00\r\nPHarbor Freight Lines\r\n^\r\n";

// The sample return (single, one exemption, the W-2 of 60,450 with 10,000
// withheld) with the two downloads, worked by hand from the 2006 Form 1040,
// Schedule B and the tax table (amounts added with their cents, each
// payer's sum rounded, as the instructions round):
//   Schedule B line 1  Lakeside Credit Union, savings  40.50 + 45.50 =   86
//                      Lakeside Credit Union, checking 3.10 + 1,612.75
//                        = 1,615.85:                                1,616
//                      Harbor Savings                                  18
//   line 8a taxable interest  86 + 1,616 + 18 =                     1,720
//           (over 1,500: Schedule B is filed)
//   line 22 total income  60,450 + 1,720 =                         62,170
//   line 43 taxable income  62,170 - 5,150 - 3,300 =               53,720
//   line 44 tax (table row 53,700-53,750:
//           4,220 + 25% of 53,725 - 30,650 = 9,988.75)              9,989
//   line 74a refund  10,000 - 9,989 =                                  11
const char* const CreditUnionRefundPageLines[] = {
    "Total income (line 22) 62170",
    "Taxable income (line 43) 53720",
    "Tax (line 44) 9989",
    "Refund (line 74a) 11",
};
// With Harbor Freight Lines' W-2 (52,000, 6,000 withheld):
//   line 7 wages  60,450 + 52,000 =                                112,450
//   line 22 total income  112,450 + 1,720 =                        114,170
//   line 43 taxable income  114,170 - 5,150 - 3,300 =              105,720
//   line 44 tax (Schedule X, over 74,200:
//           15,107.50 + 28% of 105,720 - 74,200 = 23,933.10)       23,933
//   line 64 withholding  10,000 + 6,000 =                          16,000
//   line 76 amount you owe  23,933 - 16,000 =                       7,933
const char* const TwoW2sRefundPageLines[] = {
    "Total income (line 22) 114170",  "Taxable income (line 43) 105720", "Tax (line 44) 23933",
    "Total payments (line 72) 16000", "Amount you owe (line 76) 7933",
};

TEST_F(ImportSession, ACreditUnionsAccountsAreEachARowAndTheSameW2FromASecondFileIsAskedAbout) {
    writeImport("lakeside.ofx", LakesideOfx);
    writeImport("harbor.qfx", HarborQfx);
    writeImport("payroll.txf", PayrollTxf);
    // The same download saved a second time, as a browser names it.
    writeImport("payroll (1).txf", PayrollTxf);
    installFinancePartner();
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(importStatementFile("lakeside.ofx", {"SAVINGS 000084471", "CHECKING 000032208"}));
    ASSERT_NO_FATAL_FAILURE(importStatementFile("harbor.qfx", {"SAVINGS 5550001"}));

    // Schedule B names who paid: the credit union, with each account.
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 1720"});
    EXPECT_EQ(interestRowsShown(4),
              (std::vector<std::string>{"Lakeside Credit Union Sav 4471 86",
                                        "Lakeside Credit Union Chk 2208 1616", "Harbor Savings 18", ""}));
    screenshot("interest");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(CreditUnionRefundPageLines));

    // The payroll download, then the same W-2 in the file saved again: the
    // question names the W-2 the return has; No leaves the return as it is.
    ASSERT_NO_FATAL_FAILURE(importTxf("payroll.txf"));
    // The refund page left standing shows what the import brought in.
    ASSERT_TRUE(testdriver::waitUntil(
        [&] { return pageContent().find("Amount you owe (line 76) 7933") != std::string::npos; }, WaitMs))
        << pageContent();
    const std::string standing = pageContent();
    for (const char* line : TwoW2sRefundPageLines)
        EXPECT_THAT(standing, HasSubstr(line)) << standing;
    screenshot("refund-page-after-the-import");
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    EXPECT_EQ(listedW2s(), "W-2: Springfield Widget Works  W-2: Harbor Freight Lines");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(TwoW2sRefundPageLines));
    chooseImport(OtherTxfButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\payroll (1).txf"));
    const std::string question = answerMessage("your return already has", "No", "same-w2-question");
    EXPECT_THAT(question, HasSubstr("C:\\Imports\\payroll (1).txf holds a W-2 your return already has"))
        << question;
    EXPECT_THAT(question, HasSubstr("W-2 of Harbor Freight Lines (copy 2): wages 52,000, federal income tax "
                                    "withheld 6,000, imported from C:\\Imports\\payroll.txf"))
        << question;
    EXPECT_FALSE(x().waitForWindow("Report", 3000)) << "No imported the file";
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    EXPECT_EQ(listedW2s(), "W-2: Springfield Widget Works  W-2: Harbor Freight Lines");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(TwoW2sRefundPageLines));
    // Yes adds it, as the person asked: 60,450 + 52,000 + 52,000.
    chooseImport(OtherTxfButton);
    ASSERT_NO_FATAL_FAILURE(chooseFile("Import Financial Data from", "C:\\Imports\\payroll (1).txf"));
    answerMessage("your return already has", "Yes", "same-w2-yes");
    ASSERT_NO_FATAL_FAILURE(closeImportReport("second-w2"));
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Wages and Salaries"));
    expectPageShows({"Total wages (Form 1040, line 7) 164450"});
    EXPECT_EQ(listedW2s(),
              "W-2: Springfield Widget Works  W-2: Harbor Freight Lines  W-2: Harbor Freight Lines");

    // The review lists each transaction with its own amount, the row's
    // total once, beside the last of them.
    ASSERT_NO_FATAL_FAILURE(save());
    const std::string review = reviewOfImportsPrinted("Harbor Freight Lines");
    EXPECT_THAT(review, ContainsRegex("Lakeside Credit Union Sav 4471 +40.50 *\n")) << review;
    EXPECT_THAT(review, ContainsRegex("Lakeside Credit Union Sav 4471 +45.50 +86 *\\*")) << review;
    EXPECT_THAT(review, ContainsRegex("Lakeside Credit Union Chk 2208 +1612.75 +1,616 *\\*")) << review;
    EXPECT_THAT(review, Not(HasSubstr("INTEREST"))) << review;
    ASSERT_NO_FATAL_FAILURE(exitTheProgram());

    // Printed, Schedule B names the credit union on a row for each account.
    const std::string printed = printedFromTheCommandLine();
    const std::size_t scheduleB = printed.find("SCHEDULE B");
    ASSERT_NE(scheduleB, std::string::npos) << printed;
    const std::string b = printed.substr(scheduleB, printed.find("Part II", scheduleB) - scheduleB);
    EXPECT_THAT(b, ContainsRegex("Lakeside Credit Union Sav 4471 +(1 +)?86\n")) << b;
    EXPECT_THAT(b, ContainsRegex("Lakeside Credit Union Chk 2208 +1,616\n")) << b;
    EXPECT_THAT(b, ContainsRegex("Harbor Savings +18\n")) << b;
    EXPECT_THAT(b, ContainsRegex("Add the amounts on line 1[ .]*2 +1,720\n")) << b;
    EXPECT_THAT(b, Not(HasSubstr("INTEREST"))) << b;
    EXPECT_THAT(printed, ContainsRegex("Taxable interest[^\n]* 8a +1,720\n")) << printed;
    EXPECT_THAT(printed, ContainsRegex("Wages, salaries, tips[^\n]* 7 +164,450\n")) << printed;
}

// A household's Quicken export: its gifts to charity from the checking
// account and on the credit card, each a transaction of its own; the
// groceries are not tax-related.
const char GiftsQif[] =
    "!Option:AutoSwitch\r\n!Account\r\nNChecking\r\nTBank\r\n^\r\nNVisa Card\r\nTCCard\r\n^\r\n"
    "!Clear:AutoSwitch\r\n!Type:Cat\r\nNCharity\r\nDGifts to charity\r\nT\r\nE\r\nR280\r\n^\r\n"
    "NGroceries\r\nE\r\n^\r\n"
    "!Account\r\nNChecking\r\nTBank\r\n^\r\n!Type:Bank\r\n"
    "D11/20'06\r\nT-250.00\r\nPRed Cross\r\nLCharity\r\n^\r\n"
    "D11/21'06\r\nT-84.17\r\nPCity Market\r\nLGroceries\r\n^\r\n"
    "!Account\r\nNVisa Card\r\nTCCard\r\n^\r\n!Type:CCard\r\n"
    "D12/ 5'06\r\nT-150.00\r\nPFood Bank\r\nLCharity\r\n^\r\n";

// The sample return with 225 of interest from three files (its gifts of 400
// or 250 stay below the standard deduction), worked by hand from the 2006
// Form 1040 and its tax table:
//   line 8a taxable interest  140 + 60 + 25 =                         225
//   line 22 total income  60,450 + 225 =                           60,675
//   line 43 taxable income  60,675 - 5,150 - 3,300 =               52,225
//   line 44 tax (table row 52,200-52,250:
//           4,220 + 25% of 52,225 - 30,650 = 9,613.75)              9,614
//   line 74a refund  10,000 - 9,614 =                                 386
const char* const ThreeBankFilesRefundPageLines[] = {
    "Total income (line 22) 60675",
    "Taxable income (line 43) 52225",
    "Tax (line 44) 9614",
    "Refund (line 74a) 386",
};

class ImportAgainSession : public ImportSession {
protected:
    // The Gifts and Other Deductions page's other gifts by cash or check
    // (line 15b), its first text field (a field that holds an imported
    // entry is not known by its name).
    std::optional<Shown> giftsField() {
        goToStep(FederalTab, DeductionsStep);
        if (pageHeading() == "Itemized Deductions")
            pageButton("navbtnright");
        EXPECT_EQ(pageHeading(), "Gifts and Other Deductions");
        const Screen page = describe();
        const Shown* field = page.find(
            [](const Shown& s) { return s.kind == "element" && s.klass.starts_with("input:text"); });
        EXPECT_NE(field, nullptr) << page.texts();
        return field == nullptr ? std::nullopt : std::optional<Shown>(*field);
    }
    std::string giftsShown() {
        const auto field = giftsField();
        return field ? field->text : std::string("(no field)");
    }
    // The itemized list of line 15b, opened from the Edit menu: the window,
    // and its rows.
    std::optional<XWindowInfo> openGiftsList(std::vector<Shown>& rows) {
        const auto gifts = giftsField();
        if (!gifts)
            return std::nullopt;
        click(*gifts);
        menu({"Edit", "Open Itemized List..."});
        std::optional<XWindowInfo> dialog;
        testdriver::waitUntil(
            [&] {
                for (const XWindowInfo& window : x().windows())
                    if (window.viewable && window.id != mainWindow().id &&
                        describe(window).texts().find("Carry To Form") != std::string::npos)
                        dialog = window;
                return dialog.has_value() || hung();
            },
            WaitMs);
        EXPECT_TRUE(dialog) << "no itemized list";
        if (!dialog)
            return std::nullopt;
        waitForDrawn(*dialog);
        const Screen shown = describe(*dialog);
        for (const Shown& s : shown.all())
            if (s.kind == "listitem" && !s.text.empty())
                rows.push_back(s);
        return dialog;
    }
    static std::vector<std::string> textsOf(const std::vector<Shown>& rows) {
        std::vector<std::string> texts;
        for (const Shown& row : rows)
            texts.push_back(row.text);
        return texts;
    }
};

TEST_F(ImportAgainSession, AGiftCorrectedByHandIsAskedAboutAndAFileIsKnownByItselfNotByItsName) {
    installQuickenConverter();
    writeImport("gifts.qif", GiftsQif);
    writeImport("Interest/bank.txf", "V042\r\nAFirst Bank Online\r\nD 01/31/2007\r\n^\r\n"
                                     "TS\r\nN287\r\nC1\r\nL1\r\n$140.00\r\nPFirst Bank\r\n^\r\n");
    writeImport("Interest/Download.txf", "V042\r\nAHarbor Savings\r\nD 01/31/2007\r\n^\r\n"
                                         "TS\r\nN287\r\nC1\r\nL1\r\n$60.00\r\nPHarbor Savings\r\n^\r\n");
    // A second download into the same folder, its name in small letters:
    // another file.
    writeImport("Interest/download.txf", "V042\r\nAHarbor Savings\r\nD 02/14/2007\r\n^\r\n"
                                         "TS\r\nN287\r\nC1\r\nL1\r\n$25.00\r\nPHarbor Savings\r\n^\r\n");
    std::filesystem::create_symlink(imports() / "Interest" / "bank.txf",
                                    imports() / "Interest" / "bank-link.txf");
    start();
    openTheReturnForWork();

    // Each gift a transaction of line 15b's list: 250 + 150 = 400.
    ASSERT_NO_FATAL_FAILURE(importQif("gifts.qif"));
    EXPECT_EQ(giftsShown(), "400");
    std::vector<Shown> rows;
    auto list = openGiftsList(rows);
    ASSERT_TRUE(list);
    screenshot("gifts-list");
    ASSERT_EQ(textsOf(rows), (std::vector<std::string>{"11/20/2006 Red Cross (Checking)",
                                                       "12/05/2006 Food Bank (Visa Card)"}));
    // The Red Cross gift was 100.00 deductible: its amount typed over.
    click(rows[0].right - 30, rows[0].centreY());
    waitUntilTaken();
    type("100");
    key("Return");
    waitUntilTaken();
    screenshot("gift-corrected");
    clickButton(*list, "OK");
    ASSERT_TRUE(
        testdriver::waitUntil([&] { return !x().waitForWindow(list->name, 0, true) || hung(); }, WaitMs));
    EXPECT_EQ(giftsShown(), "250");
    ASSERT_NO_FATAL_FAILURE(save());

    // The file again: the question names the correction; No leads back to
    // the file page, nothing imported, no error.
    auto wizard = openTheQuickenPreview("gifts.qif");
    ASSERT_TRUE(wizard);
    const std::string question =
        answerMessage("replaces what you changed since its last import", "No", "changed-question");
    EXPECT_THAT(
        question,
        HasSubstr("Importing C:\\Imports\\gifts.qif again replaces what you changed since its last import"))
        << question;
    EXPECT_THAT(question, HasSubstr("Schedule A line 15b, Other gifts by cash or check: 11/20/2006 Red Cross "
                                    "(Checking) 250.00, which you changed to 100.00"))
        << question;
    EXPECT_THAT(question, Not(HasSubstr("Food Bank"))) << question;
    EXPECT_TRUE(
        waitForShown([](const Shown& s) { return s.kind == "listitem" && s.text == "gifts.qif"; }, *wizard))
        << describe(*wizard).texts();
    EXPECT_FALSE(waitForMessage("Error importing data", 0)) << "a No taken for a failure";
    clickControl(*wizard, CancelButton);
    ASSERT_TRUE(waitForWindowGone("Quicken 2006 Import"));
    EXPECT_FALSE(x().waitForWindow("Report", 3000)) << "No imported the file";
    EXPECT_EQ(giftsShown(), "250");
    // Yes puts back what the file holds.
    wizard = openTheQuickenPreview("gifts.qif");
    ASSERT_TRUE(wizard);
    answerMessage("replaces what you changed since its last import", "Yes", "changed-yes");
    ASSERT_NO_FATAL_FAILURE(waitForThePreview(*wizard));
    ASSERT_NO_FATAL_FAILURE(importAndClose(*wizard));
    ASSERT_NO_FATAL_FAILURE(closeImportReport("gifts-again"));
    EXPECT_EQ(giftsShown(), "400");

    // A file imported, then again through a link to it: one row. Two files
    // whose names differ only in case: two rows.
    for (const char* name : {"bank.txf", "bank-link.txf", "Download.txf", "download.txf"})
        ASSERT_NO_FATAL_FAILURE(importTxf(std::string("Interest\\") + name, false)) << name;
    ASSERT_NO_FATAL_FAILURE(goToIncomePage("Interest Income"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 225"});
    EXPECT_EQ(interestRowsShown(4),
              (std::vector<std::string>{"First Bank 140", "Harbor Savings 60", "Harbor Savings 25", ""}));
    screenshot("interest");
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(ThreeBankFilesRefundPageLines));
    expectAnswering();
}

} // namespace
} // namespace journeys
