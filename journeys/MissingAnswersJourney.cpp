// A married couple with a son and interest from two banks, typed in through
// the interview as a new user does it, leaving out three answers the return
// needs: the spouse's date of birth (it decides line 39a and the standard
// deduction of a joint return), whether the son, under 17 at the end of 2006
// and living with them, is a qualifying child for the child tax credit, and
// the two questions of Schedule B's Part III, which the interview asks
// because the interest is over $1,500. The Error Check names each of them;
// answered in the interview, the Error Check has nothing left to say, the child tax credit comes off the tax,
// and the return, saved, left, started again and printed, files Schedule B with Part III's boxes ticked as
// answered.

#include "journeys/Journey.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;

constexpr int FederalTab = 5502, PersonalStep = 5543, DependentsStep = 5544, IncomeStep = 5545,
              CreditsStep = 5548, FinishStep = 5551;
constexpr int ShowTheList = 6084;

// Dana and Lee Marsh, married filing jointly, and their son Toby, born on
// May 14, 2000. Dana's W-2: box 1 50,000, box 2 4,000. Interest: First
// Savings Bank 1,200 and Lakeside Credit Union 800. Worked by hand from the
// 2006 Form 1040, its instructions, tax table and Child Tax Credit
// Worksheet:
//   Schedule B line 1: 1,200 + 800; lines 2 and 4               2,000
//     (over 1,500: Schedule B is filed, Part III answered)
//   line 22 total income 50,000 + 2,000                        52,000
//   line 37 adjusted gross income                              52,000
//   line 40 standard deduction, married filing jointly         10,300
//   line 41 52,000 - 10,300                                    41,700
//   line 6d exemptions: Dana, Lee, Toby = 3; line 42 x 3,300    9,900
//   line 43 taxable income 41,700 - 9,900                      31,800
//   line 44 tax table, row 31,800-31,850, jointly: 1,510 + 15% of
//           (31,825 - 15,100) = 4,018.75                        4,019
//   Child Tax Credit Worksheet: line 1 one child x 1,000 = 1,000;
//     line 2 52,000 is not over line 3 110,000: line 6 1,000;
//     line 7 line 46 4,019, line 8 lines 47-52 0, line 9 4,019;
//     line 10 the smaller of 1,000 and 4,019              line 53 1,000
//   line 56 total credits 1,000; line 57 4,019 - 1,000 = line 63  3,019
//   line 64 withheld = line 72 total payments                   4,000
//   lines 73 and 74a refund 4,000 - 3,019                          981
// Before Toby is marked as a qualifying child the credit is 0: line 63
// 4,019, and line 76 owes 4,019 - 4,000 = 19.
const std::vector<std::string> MissingAnswers = {
    "Enter your spouse's date of birth.",
    "Your first dependent was under 17 at the end of 2006 and lived with you.",
    "Schedule B, line 7a: at any time during 2006, did you have an interest in",
    "Schedule B, line 8: during 2006, did you receive a distribution from",
};

class MissingAnswersSession : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    fs::path saved() { return installation().driveC() / "Returns" / "Marsh.m06"; }

    void typeInTheFamily() {
        // The spouse without a date of birth.
        ASSERT_NO_FATAL_FAILURE(typeInAJointCouple({"Dana", "Marsh", "400-11-2222", "04/15/1970", "8 Elm Street",
                                                    "Springfield", "IL", "62704", "Lee", "Marsh", "400-33-4444"}));
        screenshot("spouse-without-date-of-birth");

        // Toby, the question of the credit left open.
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DependentsStep));
        ASSERT_EQ(pageHeading(), "Dependents");
        ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
        ASSERT_EQ(pageHeading(), "Dependent");
        ASSERT_NO_FATAL_FAILURE(enter("1.4011", "Toby Marsh"));
        ASSERT_NO_FATAL_FAILURE(enter("1.4012", "400-55-6666"));
        ASSERT_NO_FATAL_FAILURE(choose("1.4013", 1, "Son"));
        ASSERT_NO_FATAL_FAILURE(enter("1.4015", "05/14/2000"));
        expectPageShows({"Is this child a qualifying child for the child tax credit?"});
        screenshot("dependent-unanswered");
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Dependents");

        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
        ASSERT_NO_FATAL_FAILURE(nextUntil("Wages and Salaries"));
        ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
        ASSERT_EQ(pageHeading(), "W-2");
        ASSERT_NO_FATAL_FAILURE(enter("52.62", "Harbor Clinic"));
        ASSERT_NO_FATAL_FAILURE(enter("52.61", "36-1234567"));
        ASSERT_NO_FATAL_FAILURE(enter("52.10", "50000"));
        ASSERT_NO_FATAL_FAILURE(enter("52.11", "4000"));
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Wages and Salaries");

        // Interest from two banks: 2,000 in all.
        ASSERT_NO_FATAL_FAILURE(nextUntil("Interest Income"));
        ASSERT_NO_FATAL_FAILURE(enter("7.1101", "First Savings Bank"));
        ASSERT_NO_FATAL_FAILURE(enter("7.39", "1200"));
        ASSERT_NO_FATAL_FAILURE(enter("7.1102", "Lakeside Credit Union"));
        ASSERT_NO_FATAL_FAILURE(enter("7.1202", "800"));
        expectPageShows({"Taxable interest (Schedule B, line 4) 2000"});
        screenshot("interest");
        // Past the dividends the interview asks Part III, as the return
        // files Schedule B; left unanswered.
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Dividend Income");
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Foreign Accounts and Trusts");
        screenshot("part-three-asked");
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Pensions and Annuities");
    }

    // Tools > Final Error Check, its list of messages shown: the texts of
    // the messages listed.
    std::vector<std::string> errorCheckMessages(const std::string& step) {
        const auto errors = runTheFinalErrorCheck();
        if (!errors) {
            ADD_FAILURE() << "no Error Check";
            return {};
        }
        std::vector<std::string> listed;
        const bool anyMessage =
            waitForShown(
                [](const Shown& s) {
                    return s.kind == "window" && (s.text == "Fix Errors" || s.text == "Close Error Check");
                },
                *errors)
                .has_value();
        EXPECT_TRUE(anyMessage) << describe(*errors).texts();
        if (describe(*errors).button("Fix Errors") != nullptr) {
            clickControl(*errors, ShowTheList);
            waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "button"; }, *errors);
            waitForDrawn(*errors);
            const Screen list = describe(*errors);
            for (const Shown& s : list.all())
                if (s.kind == "element" && s.klass == "button")
                    listed.push_back(s.text);
        }
        screenshot(step);
        x().closeWindow(errors->id);
        EXPECT_TRUE(waitForWindowGone("Error Check 2006"));
        return listed;
    }

    void expectRefundPage(std::initializer_list<const char*> lines, const std::string& shot) {
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
        ASSERT_NO_FATAL_FAILURE(nextUntil("Your Refund or Amount You Owe"));
        expectPageShows(lines);
        screenshot(shot);
    }
};

TEST_F(MissingAnswersSession, TheErrorCheckNamesTheMissingAnswersUntilTheInterviewHasThem) {
    ASSERT_NO_FATAL_FAILURE(typeInTheFamily());
    ASSERT_NO_FATAL_FAILURE(expectRefundPage(
        {"Total income (line 22) 52000", "Taxable income (line 43) 31800", "Tax (line 44) 4019",
         "Total tax (line 63) 4019", "Total payments (line 72) 4000", "Amount you owe (line 76) 19"},
        "refund-before"));

    // The Error Check names the three missing answers, and only them.
    const std::vector<std::string> before = errorCheckMessages("error-check-before");
    ASSERT_EQ(before.size(), MissingAnswers.size()) << ::testing::PrintToString(before);
    for (std::size_t i = 0; i < MissingAnswers.size(); ++i)
        EXPECT_THAT(before[i], HasSubstr(MissingAnswers[i]));

    // The spouse's date of birth.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, PersonalStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Your Spouse"));
    ASSERT_NO_FATAL_FAILURE(enter("92.10", "09/02/1972"));

    // Toby is a qualifying child: the No box first, then Yes, which clears it.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DependentsStep));
    ASSERT_EQ(pageHeading(), "Dependents");
    ASSERT_NO_FATAL_FAILURE(pickCopy());
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "instancelist" &&
               s.text.find("Toby Marsh") != std::string::npos;
    })) << describe().texts();
    ASSERT_NO_FATAL_FAILURE(contentButton("Edit"));
    ASSERT_EQ(pageHeading(), "Dependent");
    ASSERT_NO_FATAL_FAILURE(setBox("1.4017", true));
    ASSERT_NO_FATAL_FAILURE(setBox("1.4014", true));
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "1.4017" && !s.checked();
    })) << "Yes left No ticked";
    screenshot("dependent-answered");
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, CreditsStep));
    expectPageShows({"Child tax credit (line 53), from your qualifying children 1000"});

    // Part III: an account at a bank in Canada (line 7a Yes, 7b Canada),
    // no foreign trust (line 8 No).
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Foreign Accounts and Trusts"));
    ASSERT_NO_FATAL_FAILURE(setBox("7.1471", true));
    ASSERT_NO_FATAL_FAILURE(enter("7.1473", "Canada"));
    ASSERT_NO_FATAL_FAILURE(setBox("7.1482", true));
    screenshot("part-three-answered");

    ASSERT_NO_FATAL_FAILURE(
        expectRefundPage({"Tax (line 44) 4019", "Total tax (line 63) 3019", "Total payments (line 72) 4000",
                          "Amount you overpaid (line 73) 981", "Refund (line 74a) 981"},
                         "refund-after"));
    EXPECT_TRUE(errorCheckMessages("error-check-after").empty());

    // Saved, left, started again on the return, printed.
    fs::create_directories(saved().parent_path());
    ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\Marsh.m06"));
    key("Return");
    ASSERT_TRUE(waitForWindow("Marsh - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(saved()));
    menu({"File", "Exit"});
    const auto ended = program().wait(30000);
    ASSERT_EQ(ended.exitCode, 0) << ended.err;
    start({"-file:C:\\Returns\\Marsh.m06"});
    ASSERT_TRUE(waitForWindow("Marsh - Mavlet 2006"));
    EXPECT_FALSE(waitForMessage("was figured again", 2000)) << "the saved figures were not the return's";
    waitForDrawn();
    if (describe().button("Start My Return") != nullptr)
        openTheReturnForWork();
    // It opens at work on the page it was saved at.
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    expectPageShows({"Total tax (line 63) 3019", "Refund (line 74a) 981"});
    screenshot("refund-reopened");
    EXPECT_TRUE(errorCheckMessages("error-check-reopened").empty());

    const auto printed = printTheWholeReturn("to-send", false, "Schedule B (Form 1040) 2006");
    ASSERT_TRUE(printed);
    const std::string text = pdfText(printed->pdf);
    // Form 1040: Toby on line 6c with column 4 checked (the box prints on
    // the page; its figures are those of the table above).
    EXPECT_THAT(text, HasSubstr("Toby Marsh"));
    for (const char* line : {"43 +31,800", "44 +4,019", "Attach Form 8901 if required[ .]*53 +1,000",
                             "56 +1,000", "57 +3,019", "63 +3,019", "72 +4,000", "73 +981", "74a +981"})
        EXPECT_THAT(text, ContainsRegex(line));
    // Schedule B: both payers, the total, and Part III as answered: line
    // 7a's Yes and the country, line 8's No.
    const std::size_t scheduleB = text.find("SCHEDULE B");
    ASSERT_NE(scheduleB, std::string::npos) << "no Schedule B was printed";
    const std::string page = text.substr(scheduleB, text.find('\f', scheduleB) - scheduleB);
    for (const char* line :
         {"First Savings Bank +1 +1,200", "Lakeside Credit Union +800", "2 +2,000", "4 +2,000",
          "Form TD F 90-22.1[ .]+X +Yes +No", "foreign country +Canada", "B-2[ .]+Yes +X +No"})
        EXPECT_THAT(page, ContainsRegex(line));
    expectAnswering();
}

} // namespace
} // namespace journeys
