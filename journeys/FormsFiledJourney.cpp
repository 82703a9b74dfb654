// The forms a printed return holds, as a person prepares, saves, opens again
// and prints returns: the copy to send holds the forms the return files and
// no other (Schedule A only when the return itemizes, Schedule B only over
// $1,500 of interest, Schedule SE only with $400 of net earnings from
// self-employment), the copy for one's records holds no blank form, and the
// Print dialog's page estimate is the printed PDF's number of pages. The
// California return shows the refund of its meter on its pages, in the tax
// summary and on the Form 540 it prints, which says it is not for filing,
// and is not offered as a return to send. Every figure is worked by hand in
// each journey's table from the 2006 Form 1040, its instructions and tax
// table, and the Franchise Tax Board's 2006 rules.

#include "journeys/Journey.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, IncomeStep = 5545, DeductionsStep = 5547, FinishStep = 5551;
constexpr int ReturnsList = 1173, PrintButton = 1;
constexpr int StateRefundPicture = 6048, StateOwePicture = 6049, SummaryCloseButton = 6024;

// How each form's pages end: a page that holds one of these is that form's.
constexpr char ScheduleAFooter[] = "Schedule A (Form 1040) 2006";
constexpr char ScheduleBFooter[] = "Schedule B (Form 1040) 2006";
constexpr char ScheduleCFooter[] = "Schedule C (Form 1040) 2006";
constexpr char ScheduleSEFooter[] = "Schedule SE (Form 1040) 2006";
constexpr char Form1040Footer[] = "Form 1040 (2006)";
constexpr char W2Title[] = "Wage and Tax Statement";

class FormsFiledSession : public Journey {
protected:
    fs::path returns() { return installation().driveC() / "Returns"; }

    // The step's first page, then Next until the page of that heading.
    void goToPage(int tab, int step, const std::string& heading) {
        ASSERT_NO_FATAL_FAILURE(goToStep(tab, step));
        ASSERT_NO_FATAL_FAILURE(nextUntil(heading));
    }
    // The sample's W-2 opened from the Wages and Salaries page, and its
    // state boxes 15 to 17 typed in.
    void typeTheW2sStateTax(const std::string& stateWages, const std::string& stateTax) {
        ASSERT_NO_FATAL_FAILURE(goToPage(FederalTab, IncomeStep, "Wages and Salaries"));
        ASSERT_NO_FATAL_FAILURE(pickCopy()); // the first W-2 of the list
        ASSERT_NO_FATAL_FAILURE(contentButton("Edit"));
        ASSERT_EQ(pageHeading(), "W-2");
        ASSERT_NO_FATAL_FAILURE(enter("52.51", "CA"));
        ASSERT_NO_FATAL_FAILURE(enter("52.53", stateWages));
        ASSERT_NO_FATAL_FAILURE(enter("52.54", stateTax));
        screenshot("w2");
    }

    void saveAs(const std::string& name) {
        fs::create_directories(returns());
        ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\" + name + ".m06"));
        key("Return");
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006"));
        ASSERT_TRUE(waitForFile(returns() / (name + ".m06")));
    }
    // File > Save of the return open.
    void save(const std::string& name) {
        const auto before = fs::last_write_time(returns() / (name + ".m06"));
        menu({"File", "Save"});
        EXPECT_TRUE(testdriver::waitUntil(
            [&] { return fs::last_write_time(returns() / (name + ".m06")) != before; }, WaitMs))
            << "the return was not saved";
        ASSERT_TRUE(waitForFile(returns() / (name + ".m06")));
    }
    // File > Exit, then the program started again on the saved return.
    void reopen(const std::string& name) {
        menu({"File", "Exit"});
        EXPECT_TRUE(testdriver::waitUntil([&] { return !program().running(); }, WaitMs))
            << "the program did not end";
        const auto ended = program().wait(1000);
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
        start({"-file:C:\\Returns\\" + name + ".m06"});
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006"));
        // A return saved at a page of the interview opens on that page.
        waitForDrawn();
        if (describe().button("Start My Return") != nullptr)
            openTheReturnForWork();
    }
};

// The sample (John Sample, single, one W-2 of 60,450 with 10,000 withheld)
// with 1,800 of California tax in the W-2's box 17 and 300 of interest from
// a bank, nothing else to itemize; then 9,200 of mortgage interest.
// Worked by hand from the 2006 Form 1040 and its instructions:
//   Schedule B line 4 300: not over 1,500, so no Schedule B; line 8a 300
//   line 22 and line 37: 60,450 + 300                               60,750
//   Schedule A line 5 1,800 = line 28 1,800, less than the 5,150
//     standard deduction: line 40 5,150, no Schedule A
//   line 42 one exemption                                            3,300
//   line 43 60,750 - 5,150 - 3,300                                  52,300
//   line 44 tax table row 52,300-52,350, single, at 52,325:
//     4,220 + 25% of (52,325 - 30,650) = 9,638.75                    9,639
//   line 64 = 72 payments 10,000; line 74a refund 10,000 - 9,639      361
// With the mortgage interest, Schedule A line 10 = 14 9,200, line 28
// 1,800 + 9,200 = 11,000, more than 5,150: line 40 11,000, Schedule A sent:
//   line 43 60,750 - 11,000 - 3,300                                 46,450
//   line 44 row 46,450-46,500 at 46,475: 4,220 + 25% of 15,825 = 8,176.25
//                                                                    8,176
//   line 74a refund 10,000 - 8,176                                   1,824
TEST_F(FormsFiledSession, TheReturnToSendHoldsScheduleAOnlyOnceItItemizesAndNoScheduleB) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(typeTheW2sStateTax("60450", "1800"));
    // A look at the deductions pages, which take Schedule A into the return,
    // then the interest.
    ASSERT_NO_FATAL_FAILURE(goToPage(FederalTab, DeductionsStep, "Itemized Deductions"));
    ASSERT_NO_FATAL_FAILURE(goToPage(FederalTab, IncomeStep, "Interest Income"));
    ASSERT_NO_FATAL_FAILURE(enter("7.1101", "First Bank"));
    ASSERT_NO_FATAL_FAILURE(enter("7.39", "300"));
    expectPageShows({"Taxable interest (Schedule B, line 4) 300"});
    // Schedule A takes the W-2's state tax, less than the standard deduction.
    ASSERT_NO_FATAL_FAILURE(goToPage(FederalTab, DeductionsStep, "Itemized Deductions"));
    expectPageShows({"State and local taxes (line 5) 1800"});
    for (int page = 0; page < 3 && pageHeading() != "Standard or Itemized Deduction"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Standard or Itemized Deduction");
    expectPageShows({"Your standard deduction 5150", "Your itemized deductions 1800",
                     "Your deduction (Form 1040, line 40) 5150", "Taxable income (line 43) 52300"});
    screenshot("standard-deduction");
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    expectPageShows({"Adjusted gross income (line 37) 60750", "Taxable income (line 43) 52300",
                     "Tax (line 44) 9639", "Total payments (line 72) 10000", "Refund (line 74a) 361"});
    ASSERT_NO_FATAL_FAILURE(saveAs("Standard"));

    // Opened again, the return to send: Form 1040 and the W-2, the dialog's
    // estimate its pages.
    ASSERT_NO_FATAL_FAILURE(reopen("Standard"));
    const auto toSend = printTheWholeReturn("standard-to-send", false, W2Title);
    ASSERT_TRUE(toSend);
    const std::string text = pdfText(toSend->pdf);
    EXPECT_EQ(pdfPagesHolding(toSend->pdf, Form1040Footer), 2);
    EXPECT_EQ(pdfPagesHolding(toSend->pdf, W2Title), 1);
    EXPECT_EQ(pdfPagesHolding(toSend->pdf, ScheduleAFooter), 0) << "a Schedule A the return does not use";
    EXPECT_EQ(pdfPagesHolding(toSend->pdf, ScheduleBFooter), 0) << "a Schedule B the IRS does not ask for";
    for (const char* figure : {"60,750", "5,150", "52,300", "9,639", "361"})
        EXPECT_THAT(text, HasSubstr(figure));
    EXPECT_EQ(toSend->estimate, pdfPages(toSend->pdf));
    // From the command line the same.
    const auto irs = printFromTheCommandLine("Standard", "Standard-irs.pdf", {"-irs"});
    ASSERT_EQ(irs.exitCode, 0) << irs.err;
    const fs::path irsPdf = keep(returns() / "Standard-irs.pdf", "standard-irs.pdf");
    EXPECT_EQ(pdfPagesHolding(irsPdf, ScheduleAFooter), 0);
    EXPECT_EQ(pdfPagesHolding(irsPdf, ScheduleBFooter), 0);
    EXPECT_EQ(pdfPages(irsPdf), 3);

    // The mortgage interest makes the return itemize: Schedule A is sent.
    ASSERT_NO_FATAL_FAILURE(goToPage(FederalTab, DeductionsStep, "Itemized Deductions"));
    ASSERT_NO_FATAL_FAILURE(enter("2.257", "9200"));
    for (int page = 0; page < 3 && pageHeading() != "Standard or Itemized Deduction"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    expectPageShows({"Your itemized deductions 11000", "Your deduction (Form 1040, line 40) 11000",
                     "Taxable income (line 43) 46450"});
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    expectPageShows({"Tax (line 44) 8176", "Refund (line 74a) 1824"});
    ASSERT_NO_FATAL_FAILURE(save("Standard"));
    const auto itemized = printTheWholeReturn("itemized-to-send", false, ScheduleAFooter);
    ASSERT_TRUE(itemized);
    EXPECT_EQ(pdfPagesHolding(itemized->pdf, ScheduleAFooter), 1);
    EXPECT_EQ(pdfPagesHolding(itemized->pdf, ScheduleBFooter), 0);
    EXPECT_THAT(pdfText(itemized->pdf), HasSubstr("11,000"));
    EXPECT_EQ(itemized->estimate, pdfPages(itemized->pdf));
    const auto itemizedIrs = printFromTheCommandLine("Standard", "Itemized-irs.pdf", {"-irs"});
    ASSERT_EQ(itemizedIrs.exitCode, 0) << itemizedIrs.err;
    const fs::path itemizedPdf = keep(returns() / "Itemized-irs.pdf", "itemized-irs.pdf");
    EXPECT_EQ(pdfPagesHolding(itemizedPdf, ScheduleAFooter), 1);
    EXPECT_EQ(pdfPagesHolding(itemizedPdf, ScheduleBFooter), 0);
    expectAnswering();
}

// A sole proprietor besides the sample's W-2: Schedule C with 10,000 of
// receipts (net earnings 9,235: the return takes in Schedule SE), then
// 12,000 of office expense. Worked by hand:
//   Schedule C line 28 12,000; line 31 10,000 - 12,000             -2,000
//   Schedule SE line 3 -2,000; line 4 0: less than $400, the schedule
//     is not filed and no self-employment tax is owed (line 58 blank)
//   Form 1040 line 12 -2,000; line 37 60,450 - 2,000               58,450
//   line 43 58,450 - 5,150 - 3,300                                 50,000
//   line 44 row 50,000-50,050 at 50,025: 4,220 + 25% of 19,375 = 9,063.75
//                                                                    9,064
//   line 74a refund 10,000 - 9,064                                     936
// Printed: Form 1040 (2 pages), the W-2 (1) and Schedule C's page 1 (its
// page 2 holds nothing): 4 pages to send; for one's records the cover page,
// the banner, the same forms with their mini-worksheets and the taxpayer
// information behind the supporting forms' banner.
TEST_F(FormsFiledSession, ABusinessWithALossSendsNoScheduleSEAndTheEstimateIsThePdfsPages) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToPage(FederalTab, IncomeStep, "Business Income"));
    ASSERT_NO_FATAL_FAILURE(enter("3.10", "Bookkeeping"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2010", "10000"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2180", "12000"));
    expectPageShows({"Total expenses (line 28) 12000", "Net profit or loss (line 31) -2000"});
    screenshot("schedule-c");
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    expectPageShows({"Adjusted gross income (line 37) 58450", "Taxable income (line 43) 50000",
                     "Tax (line 44) 9064", "Total tax (line 63) 9064", "Refund (line 74a) 936"});
    ASSERT_NO_FATAL_FAILURE(saveAs("Loss"));
    ASSERT_NO_FATAL_FAILURE(reopen("Loss"));

    const auto toSend = printTheWholeReturn("loss-to-send", false, "Profit or Loss From Business");
    ASSERT_TRUE(toSend);
    EXPECT_EQ(pdfPagesHolding(toSend->pdf, ScheduleSEFooter), 0)
        << "a Schedule SE its own line 4 says not to file";
    EXPECT_EQ(pdfPagesHolding(toSend->pdf, ScheduleCFooter), 1);
    EXPECT_THAT(pdfText(toSend->pdf), HasSubstr("9,064"));
    EXPECT_EQ(pdfPages(toSend->pdf), 4);
    EXPECT_EQ(toSend->estimate, pdfPages(toSend->pdf));

    const auto records = printTheWholeReturn("loss-records", true, "Filing Checklist");
    ASSERT_TRUE(records);
    EXPECT_EQ(pdfPagesHolding(records->pdf, ScheduleSEFooter), 0);
    EXPECT_EQ(records->estimate, pdfPages(records->pdf));

    // From the command line: none sent, none blank in the records copy.
    for (const std::vector<std::string>& flags : std::vector<std::vector<std::string>>{
             {"-irs"}, {"-extra", "-mini"}, {"-cover", "-irs", "-extra", "-support", "-mini"}}) {
        std::string name = "Loss";
        for (const std::string& flag : flags)
            name += flag;
        SCOPED_TRACE(name);
        const auto printed = printFromTheCommandLine("Loss", name + ".pdf", flags);
        ASSERT_EQ(printed.exitCode, 0) << printed.err;
        const fs::path pdf = keep(returns() / (name + ".pdf"), name + ".pdf");
        EXPECT_EQ(pdfPagesHolding(pdf, ScheduleSEFooter), 0);
        EXPECT_THAT(pdfText(pdf), Not(HasSubstr("Schedule SE - Self-Employment Tax")));
    }
    expectAnswering();
}

// The sample with 3,500 of California tax in the W-2's box 17 and the
// California return added. Worked by the FTB's 2006 rules for Form 540:
//   line 17 California adjusted gross income (nothing to subtract) 60,450
//   line 18 the standard deduction (itemized: 3,500 of state tax, less
//     the state income taxes, 0)                                    3,410
//   line 19 60,450 - 3,410                                         57,040
//   line 31 schedule X: 1,913.78 + 9.3% of (57,040 - 43,467)
//     = 1,913.78 + 1,262.29 = 3,176.07                              3,176
//   line 32 one personal exemption credit                              91
//   line 33 and line 64 (no Mental Health Services Tax)              3,085
//   line 71 = 75 the W-2's box 17                                   3,500
//   line 115 refund 3,500 - 3,085                                     415
// The federal return keeps the standard deduction (3,500 < 5,150): line 43
// 60,450 - 5,150 - 3,300 = 52,000, line 44 at 52,025: 9,563.75 -> 9,564,
// refund 436.
TEST_F(FormsFiledSession, CaliforniasRefundStandsOnItsPagesTheSummaryAndItsPrintedForm) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(typeTheW2sStateTax("60450", "3500"));
    ASSERT_NO_FATAL_FAILURE(prepareTheCaliforniaReturn());
    waitForDrawn();
    for (int page = 0; page < 6 && pageHeading() != "California Tax"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "California Tax");
    expectPageShows({"California adjusted gross income (line 17) 60450", "Your deduction (line 18) 3410",
                     "Taxable income (line 19) 57040", "Tax (line 31) 3176", "Exemption credits (line 32) 91",
                     "Total tax (line 64) 3085"});
    screenshot("california-tax");
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "California Withholding");
    expectPageShows({"California income tax withheld (line 71) 3500", "Total tax (line 64) 3085",
                     "Refund (line 115) 415"});
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Your California Return Is Done");
    expectPageShows({"Refund (line 115) 415", "NOT FOR FILING"});
    screenshot("california-done");
    // The meter shows the state's refund, and the summary it opens the same.
    const auto stateMeter = waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "picture" && s.id == std::to_string(StateRefundPicture) &&
               s.visible();
    });
    ASSERT_TRUE(stateMeter) << "the meter shows no state refund";
    EXPECT_FALSE(describe().find([](const Shown& s) {
        return s.kind == "element" && s.id == std::to_string(StateOwePicture) && s.visible();
    }));
    // (The summary's lines are drawn by the program's own glyphs: its
    // screenshot shows them.)
    click(*stateMeter);
    const auto summary = waitForWindow("Tax Summary", WaitMs, true);
    ASSERT_TRUE(summary);
    ASSERT_TRUE(waitForDrawn(*summary));
    screenshot("summary");
    ASSERT_NO_FATAL_FAILURE(clickControl(*summary, SummaryCloseButton));
    ASSERT_TRUE(waitForWindowGone("Tax Summary", WaitMs, true));
    ASSERT_NO_FATAL_FAILURE(saveAs("California"));
    ASSERT_NO_FATAL_FAILURE(reopen("California"));

    // The California return offers nothing to send; for one's records its
    // Form 540 prints with its figures, marked not for filing.
    menu({"File", "Print..."});
    const auto dialog = waitForWindow("Print", WaitMs, true);
    ASSERT_TRUE(dialog);
    chooseFromDropDown(*dialog, ReturnsList, "California");
    clickButton(*dialog, "Entire Return to Send to IRS/State");
    waitUntilTaken();
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.id == std::to_string(PrintButton) && s.isClass("Button") && !s.enabled();
        },
        *dialog))
        << "a state return offered to send: " << describe(*dialog).texts();
    EXPECT_EQ(estimateShown(*dialog), 0);
    screenshot("california-to-send");
    clickButton(*dialog, "Cancel");
    ASSERT_TRUE(waitForWindowGone("Print", WaitMs, true));
    const auto records = printTheWholeReturn("california-records", true, "Form 540 2006", "California");
    ASSERT_TRUE(records);
    const std::string form540 = pdfText(records->pdf);
    for (const char* figure : {"John Sample", "123-45-6789", "60,450", "3,410", "57,040", "3,176", "3,085",
                               "3,500", "415", "NOT FOR FILING"})
        EXPECT_THAT(form540, HasSubstr(figure));
    // Its checklist gives the state's own due date, not the federal one.
    EXPECT_THAT(form540, HasSubstr("April 16, 2007"));
    EXPECT_THAT(form540, Not(HasSubstr("April 17, 2007")));
    EXPECT_EQ(records->estimate, pdfPages(records->pdf));
    expectAnswering();
}

} // namespace
} // namespace journeys
