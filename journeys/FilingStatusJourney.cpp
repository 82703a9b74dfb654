// A married couple's return typed in through the interview, moved from
// married filing jointly to married filing separately and back, both ways a
// person can: the interview's Filing Status page and the Taxpayer
// Information Worksheet. On the separate return the other taxpayer's forms
// (the spouse's W-2) leave its figures and are listed as the other
// taxpayer's; back on the joint return every joint figure returns. Saved,
// opened again and printed (from the Print dialog and the command line),
// the return keeps the figures of its status, and prints the spouse's W-2
// only while the two file jointly.

#include "journeys/Journey.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"

namespace journeys {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, PersonalStep = 5543, DependentsStep = 5544, IncomeStep = 5545,
              DeductionsStep = 5547, FinishStep = 5551;
constexpr int BackToInterview = 6034, FieldEditor = 6052;
constexpr int ReportClose = 6024;

// Alex and Jordan Rivera and their son Sam, born in 2000. Alex's W-2: box 1
// 52,000, box 2 5,200, box 17 2,000; Jordan's: 31,000, 2,900, 1,200 (box 16
// the wages of box 1).
// Schedule A: real estate taxes 3,000, home mortgage interest 9,500. Worked
// by hand from the 2006 Form 1040, Schedule A, the Child Tax Credit
// Worksheet and the 2006 tax table:
//
//                                       jointly    Alex, separately
//   line 7  wages                        83,000     52,000
//   line 22 total income                 83,000     52,000
//   line 37 adjusted gross income        83,000     52,000
//   Schedule A line 5 (W-2s' box 17)      3,200      2,000
//   Schedule A line 28 (no limit below
//     150,500 / 75,250)                  15,700     14,500
//   line 40 (standard 10,300 / 5,150)    15,700     14,500
//   line 6d exemptions (6b not claimed
//     on the separate return)                 3          2
//   line 42 x 3,300                       9,900      6,600
//   line 43 taxable income               57,400     30,900
//   line 44 tax table                     7,859      4,289
//     (jointly: row 57,400-57,450, 1,510 + 15% of 42,325 = 7,858.75;
//      separately: row 30,900-30,950, 4,220 + 25% of 275 = 4,288.75)
//   line 53 child tax credit              1,000      1,000
//     (below the 110,000 / 55,000 thresholds: no phase-out)
//   line 63 total tax                     6,859      3,289
//   line 64 withheld                      8,100      5,200
//   line 72 total payments                8,100      5,200
//   lines 73 and 74a refund               1,241      1,911
const char* const JointPageLines[] = {
    "Total income (line 22) 83000",       "Adjusted gross income (line 37) 83000",
    "Taxable income (line 43) 57400",     "Tax (line 44) 7859",
    "Total tax (line 63) 6859",           "Total payments (line 72) 8100",
    "Amount you overpaid (line 73) 1241", "Refund (line 74a) 1241",
};
const char* const SeparatePageLines[] = {
    "Total income (line 22) 52000",       "Adjusted gross income (line 37) 52000",
    "Taxable income (line 43) 30900",     "Tax (line 44) 4289",
    "Total tax (line 63) 3289",           "Total payments (line 72) 5200",
    "Amount you overpaid (line 73) 1911", "Refund (line 74a) 1911",
};

// The title of a printed W-2's page.
constexpr char W2Title[] = "Wage and Tax Statement";

class FilingStatusSession : public Journey {
protected:
    // The printed return shows these texts and not those.
    void expectPrinted(const std::filesystem::path& pdf, const std::vector<std::string>& shown,
                       const std::vector<std::string>& notShown) {
        const std::string text = pdfText(pdf);
        for (const std::string& part : shown)
            EXPECT_THAT(text, HasSubstr(part)) << pdf;
        for (const std::string& part : notShown)
            EXPECT_THAT(text, Not(HasSubstr(part))) << pdf;
    }

    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    void expectRefundPage(const char* const (&lines)[8], const std::string& shot) {
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
        ASSERT_NO_FATAL_FAILURE(nextUntil("Your Refund or Amount You Owe"));
        for (const char* line : lines)
            expectPageShows({line});
        screenshot(shot);
    }

    // The couple's return typed in, page by page, as the interview asks it.
    void typeInTheCouple() {
        ASSERT_NO_FATAL_FAILURE(typeInAJointCouple({"Alex", "Rivera", "400-11-2222", "", "8 Elm Street", "Springfield",
                                                    "IL", "62704", "Jordan", "Rivera", "400-33-4444"}));

        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DependentsStep));
        ASSERT_EQ(pageHeading(), "Dependents");
        ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
        ASSERT_EQ(pageHeading(), "Dependent");
        ASSERT_NO_FATAL_FAILURE(enter("1.4011", "Sam Rivera"));
        ASSERT_NO_FATAL_FAILURE(enter("1.4012", "400-55-6666"));
        ASSERT_NO_FATAL_FAILURE(choose("1.4013", 1, "Son"));
        ASSERT_NO_FATAL_FAILURE(enter("1.4015", "05/14/2000"));
        ASSERT_NO_FATAL_FAILURE(setBox("1.4014", true));
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Dependents");

        // Each W-2 as the interview offers it: the taxpayer's box is ticked
        // on a new one, and left clear for the spouse's.
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
        ASSERT_NO_FATAL_FAILURE(nextUntil("Wages and Salaries"));
        const struct {
            bool yours;
            const char *employer, *wages, *withheld, *stateTax;
        } w2s[] = {{true, "Harbor Clinic", "52000", "5200", "2000"},
                   {false, "Lakeside Schools", "31000", "2900", "1200"}};
        for (const auto& w2 : w2s) {
            ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
            ASSERT_EQ(pageHeading(), "W-2");
            ASSERT_NO_FATAL_FAILURE(setBox("52.1", w2.yours));
            ASSERT_NO_FATAL_FAILURE(enter("52.62", w2.employer));
            ASSERT_NO_FATAL_FAILURE(enter("52.10", w2.wages));
            ASSERT_NO_FATAL_FAILURE(enter("52.11", w2.withheld));
            ASSERT_NO_FATAL_FAILURE(enter("52.51", "IL"));
            ASSERT_NO_FATAL_FAILURE(enter("52.53", w2.wages));
            ASSERT_NO_FATAL_FAILURE(enter("52.54", w2.stateTax));
            screenshot(std::string("w2-") + w2.wages);
            ASSERT_NO_FATAL_FAILURE(next());
            ASSERT_EQ(pageHeading(), "Wages and Salaries");
        }

        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
        ASSERT_EQ(pageHeading(), "Itemized Deductions");
        ASSERT_NO_FATAL_FAILURE(enter("2.2060", "3000"));
        ASSERT_NO_FATAL_FAILURE(enter("2.257", "9500"));
        expectPageShows({"State and local taxes (line 5) 3200"});
    }

    // The interview's Filing Status page, its list set to the status.
    void chooseOnTheFilingStatusPage(int steps, const std::string& status) {
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, PersonalStep));
        ASSERT_NO_FATAL_FAILURE(nextUntil("Filing Status"));
        ASSERT_NO_FATAL_FAILURE(choose("92.30", steps, status));
    }

    // The Taxpayer Information Worksheet, under the Name page as the whole
    // form: the field editor taken to the filing status with Tab, the status
    // picked from its list, then back to the interview.
    void chooseOnTheWorksheet(const std::string& from, const std::string& to) {
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, PersonalStep));
        ASSERT_EQ(pageHeading(), "Your Name and Social Security Number");
        ASSERT_NO_FATAL_FAILURE(showTheWholeForm());
        const auto isEditor = [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
        };
        std::optional<Shown> editor;
        for (int field = 0; field < 40; ++field) {
            editor = waitForShown(isEditor);
            ASSERT_TRUE(editor);
            if (editor->text == from)
                break;
            const Shown before = *editor;
            key("Tab");
            waitForShown([&](const Shown& s) {
                return isEditor(s) && (s.left != before.left || s.top != before.top);
            });
        }
        ASSERT_TRUE(editor && editor->text == from) << describe().texts();
        screenshot("worksheet-" + from);
        ASSERT_NO_FATAL_FAILURE(chooseFromDropDown(mainWindow(), FieldEditor, to));
        key("Tab");
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text != to;
        }));
        screenshot("worksheet-" + to);
        clickControl(mainWindow(), BackToInterview);
        ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; }));
    }

    // Filing Status's button lists the other taxpayer's forms in the report
    // window; what it lists, as the report prints (known by a text it holds).
    std::string otherTaxpayersForms(const std::string& holding, const std::string& shot) {
        constexpr int ReportPrint = 6029;
        goToStep(FederalTab, PersonalStep);
        nextUntil("Filing Status");
        EXPECT_THAT(
            pageContent(),
            HasSubstr("If you no longer file jointly, the forms of the other taxpayer leave your return."));
        const Screen page = describe();
        const Shown* button = page.button("Other Taxpayer's Forms");
        if (button == nullptr) {
            ADD_FAILURE() << page.texts();
            return "";
        }
        click(*button);
        const auto report = waitForWindow("Report");
        if (!report)
            return "";
        waitForDrawn(*report);
        screenshot(shot);
        clickControl(*report, ReportPrint);
        EXPECT_TRUE(waitForWindow("Print to File"));
        key("Return");
        const auto pdf = waitForPdfHolding(holding);
        clickControl(*report, ReportClose);
        EXPECT_TRUE(waitForWindowGone("Report"));
        if (!pdf)
            return "";
        keep(*pdf, shot + ".pdf");
        const std::string listed = pdfText(*pdf);
        std::filesystem::remove(*pdf);
        return listed;
    }
};

TEST_F(FilingStatusSession, MovingToSeparateReturnsTakesTheSpousesFormsOutAndBack) {
    ASSERT_NO_FATAL_FAILURE(typeInTheCouple());
    ASSERT_NO_FATAL_FAILURE(expectRefundPage(JointPageLines, "joint"));

    // Married filing separately on the interview's page: Jordan's W-2 leaves
    // the figures, and is listed as the other taxpayer's.
    ASSERT_NO_FATAL_FAILURE(chooseOnTheFilingStatusPage(3, "3"));
    screenshot("separate-on-the-page");
    const std::string listed =
        otherTaxpayersForms("Here is a list of the Other Taxpayer's Forms", "other-taxpayers-forms");
    EXPECT_THAT(listed, HasSubstr("spouse's W-2 from Lakeside Schools"));
    EXPECT_THAT(listed, Not(HasSubstr("Harbor Clinic")));
    ASSERT_NO_FATAL_FAILURE(expectRefundPage(SeparatePageLines, "separate"));

    // Back to jointly on the worksheet: every joint figure returns.
    ASSERT_NO_FATAL_FAILURE(chooseOnTheWorksheet("Married filing separately", "Married filing jointly"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPage(JointPageLines, "joint-again"));
    EXPECT_FALSE(
        otherTaxpayersForms("Currently there are no forms assigned to the other taxpayer in your return.",
                            "no-other-taxpayers-forms")
            .empty());

    // Separately once more on the worksheet, saved, opened again, printed.
    ASSERT_NO_FATAL_FAILURE(chooseOnTheWorksheet("Married filing jointly", "Married filing separately"));
    const std::filesystem::path saved = installation().driveC() / "Returns" / "Rivera.m06";
    std::filesystem::create_directories(saved.parent_path());
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Rivera.m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Rivera - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(saved));
    menu({"File", "Exit"});
    const auto ended = program().wait(30000);
    ASSERT_EQ(ended.exitCode, 0) << ended.err;
    start({"-file:C:\\Returns\\Rivera.m06"});
    EXPECT_FALSE(waitForMessage("was figured again", 2000)) << "the saved figures were not the return's";
    // It opens where it was saved, at work.
    ASSERT_NO_FATAL_FAILURE(expectRefundPage(SeparatePageLines, "separate-reopened"));
    // The return to send holds Alex's W-2 alone (Form 1040 lines 7 and 64
    // are Alex's), as do the copy for one's records and the prints from the
    // command line; the Print dialog's estimate counts no page of Jordan's.
    const std::vector<std::string> alexs = {"Harbor Clinic", "52,000", "5,200", "30,900",
                                            "4,289",         "3,289",  "1,911"};
    const std::vector<std::string> jordans = {"Lakeside Schools", "31,000", "83,000", "8,100",
                                              "57,400",           "1,241"};
    const auto separate = printTheWholeReturn("separate-to-send", false, W2Title);
    ASSERT_TRUE(separate);
    expectPrinted(separate->pdf, alexs, jordans);
    // Jordan is named where a separate return names the spouse, on line 3
    // (no page of Jordan's is sent).
    EXPECT_THAT(pdfText(separate->pdf), HasSubstr("Jordan Rivera"));
    EXPECT_EQ(pdfPagesHolding(separate->pdf, W2Title), 1);
    EXPECT_EQ(separate->estimate, pdfPages(separate->pdf));
    const auto records = printTheWholeReturn("separate-records", true, "Filing Checklist");
    ASSERT_TRUE(records);
    expectPrinted(records->pdf, {"Harbor Clinic"}, jordans);
    EXPECT_EQ(records->estimate, pdfPages(records->pdf));
    for (const std::vector<std::string>& flags :
         std::vector<std::vector<std::string>>{{"-irs"}, {"-extra", "-support"}}) {
        SCOPED_TRACE(flags.front());
        const std::string name = "Rivera" + flags.front() + ".pdf";
        const auto printedHere = printFromTheCommandLine("Rivera", name, flags);
        ASSERT_EQ(printedHere.exitCode, 0) << printedHere.err;
        expectPrinted(keep(saved.parent_path() / name, "separate" + flags.front() + ".pdf"), alexs, jordans);
    }

    // And back to jointly on the page: the joint return prints its figures
    // and both W-2s, in the window and, saved, from the command line.
    const std::vector<std::string> joint = {"Harbor Clinic", "Lakeside Schools", "52,000", "31,000", "83,000",
                                            "8,100",         "57,400",           "7,859",  "6,859",  "1,241"};
    ASSERT_NO_FATAL_FAILURE(chooseOnTheFilingStatusPage(2, "2"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPage(JointPageLines, "joint-reopened"));
    const auto jointToSend = printTheWholeReturn("joint-to-send", false, "83,000");
    ASSERT_TRUE(jointToSend);
    expectPrinted(jointToSend->pdf, joint, {});
    EXPECT_EQ(pdfPagesHolding(jointToSend->pdf, W2Title), 2);
    EXPECT_EQ(jointToSend->estimate, pdfPages(jointToSend->pdf));
    const auto before = std::filesystem::last_write_time(saved);
    menu({"File", "Save"});
    ASSERT_TRUE(
        testdriver::waitUntil([&] { return std::filesystem::last_write_time(saved) != before; }, WaitMs))
        << "the return was not saved";
    ASSERT_TRUE(waitForFile(saved));
    const auto jointIrs = printFromTheCommandLine("Rivera", "Rivera-joint-irs.pdf", {"-irs"});
    ASSERT_EQ(jointIrs.exitCode, 0) << jointIrs.err;
    const auto jointIrsPdf = keep(saved.parent_path() / "Rivera-joint-irs.pdf", "joint-irs.pdf");
    expectPrinted(jointIrsPdf, joint, {});
    EXPECT_EQ(pdfPagesHolding(jointIrsPdf, W2Title), 2);
    expectAnswering();
}

} // namespace
} // namespace journeys
