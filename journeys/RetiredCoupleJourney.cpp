// Returns of retired people prepared from nothing through the interview
// alone, as a new user does it: a pension with tax withheld (Form 1099-R,
// box 4), social security benefits with their worksheet, interest, dates of
// birth before January 2, 1942; the refund must be what the 2006 Form 1040,
// its instructions, the Social Security Benefits Worksheet, the standard
// deduction chart and the tax table give, worked by hand below, and the
// Error Check must have nothing to say about a return that needs no W-2.
// The neighbours: a spouse born in 1950, and a box of being 65 or older
// that contradicts a date of birth; a single pensioner whose bank withheld
// tax from interest (Form 1099-INT, box 4).

#include "journeys/Journey.h"

#include <algorithm>
#include <sstream>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

constexpr int FederalTab = 5502, PersonalStep = 5543, DependentsStep = 5544, IncomeStep = 5545,
              FinishStep = 5551;
constexpr int ShowTheForm = 6039, ViewTheEntireForm = 6037, BackToInterview = 6034, PrintTheForm = 6029;
constexpr int ShowTheList = 6084;

// One household as the interview takes it.
struct Household {
    const char* status; // the filing status list's value: 1 single, 2 married filing jointly
    int statusSteps;    // its place in the list, below the blank first entry
    const char* born;
    bool old;               // born before January 2, 1942
    const char* spouseBorn; // "" without a spouse
    bool spouseOld;
    const char* pension; // lines 16a and 16b
    const char* pensionWithheld;
    const char* benefits; // line 20a, "" for none
    const char* interest;
    const char* interestWithheld;  // Form 1099-INT box 4, "" for none
    const char* pensionTyped = ""; // typed with a slip into line 16a, when not ""
};

class RetiredCoupleJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    std::optional<Shown> element(const std::string& id) {
        const Screen page = describe();
        const Shown* found = page.element(id);
        return found ? std::optional<Shown>(*found) : std::nullopt;
    }
    void expectBox(const std::string& name, bool checked) {
        EXPECT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == name && s.checked() == checked;
        })) << "box "
            << name << " is not " << (checked ? "checked" : "clear");
    }
    // The Personal Information and Income steps, page by page.
    void enterTheHousehold(const Household& h) {
        ASSERT_NO_FATAL_FAILURE(nextUntil("Your Name and Social Security Number"));
        ASSERT_NO_FATAL_FAILURE(enter("92.1", "Walter"));
        ASSERT_NO_FATAL_FAILURE(enter("92.3", "Elder"));
        ASSERT_NO_FATAL_FAILURE(enter("92.7", "400-11-2222"));
        ASSERT_NO_FATAL_FAILURE(enter("92.9", h.born));
        // The date of birth ticks (or clears) the box of being 65 or older.
        expectBox("92.31", h.old);
        screenshot("name");
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Your Address");
        ASSERT_NO_FATAL_FAILURE(enter("92.20", "12 Oak Lane"));
        ASSERT_NO_FATAL_FAILURE(enter("92.22", "Springfield"));
        ASSERT_NO_FATAL_FAILURE(enter("92.23", "IL"));
        ASSERT_NO_FATAL_FAILURE(enter("92.24", "62704"));
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Filing Status");
        ASSERT_NO_FATAL_FAILURE(choose("92.30", h.statusSteps, h.status));
        if (*h.spouseBorn) {
            ASSERT_NO_FATAL_FAILURE(next());
            ASSERT_EQ(pageHeading(), "Your Spouse");
            ASSERT_NO_FATAL_FAILURE(enter("92.2", "Ruth"));
            ASSERT_NO_FATAL_FAILURE(enter("92.4", "Elder"));
            ASSERT_NO_FATAL_FAILURE(enter("92.8", "400-33-4444"));
            ASSERT_NO_FATAL_FAILURE(enter("92.10", h.spouseBorn));
            expectBox("92.33", h.spouseOld);
            screenshot("spouse");
        }

        // No W-2: the list stays empty.
        ASSERT_NO_FATAL_FAILURE(nextUntil("Interest Income"));
        ASSERT_NO_FATAL_FAILURE(enter("7.1101", "First Savings Bank"));
        ASSERT_NO_FATAL_FAILURE(enter("7.39", h.interest));
        ASSERT_NO_FATAL_FAILURE(nextUntil("Pensions and Annuities"));
        if (*h.pensionTyped)
            ASSERT_NO_FATAL_FAILURE(typeWithASlip("1.2161", h.pensionTyped, h.pension));
        else
            ASSERT_NO_FATAL_FAILURE(enter("1.2161", h.pension));
        ASSERT_NO_FATAL_FAILURE(enter("1.2162", h.pension));
        ASSERT_NO_FATAL_FAILURE(enter("64.20", h.pensionWithheld));
        screenshot("pensions");
        ASSERT_NO_FATAL_FAILURE(next());
        ASSERT_EQ(pageHeading(), "Social Security Benefits");
        if (*h.benefits) {
            ASSERT_NO_FATAL_FAILURE(enter("1.2201", h.benefits));
            screenshot("social-security");
        }
        if (*h.interestWithheld) {
            ASSERT_NO_FATAL_FAILURE(nextUntil("Payments and Withholding"));
            ASSERT_NO_FATAL_FAILURE(enter("64.40", h.interestWithheld));
            screenshot("payments");
        }
    }

    // An amount typed with a letter in it: the letter is refused with a beep
    // (the display's bell rings), the rest is taken.
    void typeWithASlip(const std::string& name, const std::string& typed, const std::string& holds) {
        const auto field = element(name);
        ASSERT_TRUE(field) << "no field " << name;
        x().listenForBells();
        ASSERT_EQ(x().bellsRung(), 0) << "the X server tells no bells";
        click(*field);
        type(typed);
        EXPECT_GE(x().bellsRung(1, 5000), 1) << "the refused letter made no sound";
        key("Tab");
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == name && s.text == holds;
        })) << "field "
            << name << " does not hold " << holds << "\n"
            << describe().texts();
    }

    // Federal > Finish: the refund page.
    void goToTheRefund() {
        ASSERT_NO_FATAL_FAILURE(nextUntil("Your Refund or Amount You Owe"));
        screenshot("refund");
    }

    // Tools > Final Error Check: the window, with its rack built.
    std::optional<XWindowInfo> errorCheck() {
        const auto errors = runTheFinalErrorCheck();
        if (!errors)
            return errors;
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.text == "Close Error Check"; }, *errors))
            << describe(*errors).texts();
        return errors;
    }
    void closeTheErrorCheck(const XWindowInfo& errors) {
        x().closeWindow(errors.id);
        EXPECT_TRUE(waitForWindowGone("Error Check 2006"));
    }
};

// Married filing jointly, both born in 1939, retired. Worked by hand from
// the 2006 Form 1040 instructions:
//   Social Security Benefits Worksheet (lines 20a and 20b):
//     1) benefits 15,000   2) one-half 7,500
//     3) lines 8a + 16b = 1,000 + 20,000 = 21,000   4) line 8b 0
//     5) 7,500 + 21,000 = 28,500   6) adjustments 0   7) 28,500
//     8) married filing jointly 32,000   9) line 8 is not less than line 7:
//        none of the benefits is taxable                    line 20b   0
//   line 22 total income 1,000 + 20,000 + 0                         21,000
//   line 37 adjusted gross income                                   21,000
//   line 39a both born before January 2, 1942                      2 boxes
//   line 40 standard deduction chart: 10,300 + 2 x 1,000            12,300
//   line 41 21,000 - 12,300                                          8,700
//   line 42 exemptions 2 x 3,300                                     6,600
//   line 43 taxable income 8,700 - 6,600                             2,100
//   line 44 tax table, row 2,100-2,125, married filing jointly         211
//   line 63 total tax                                                  211
//   line 64 Form 1099-R box 4                                        1,200
//   line 72 total payments                                           1,200
//   lines 73 and 74a refund 1,200 - 211                                989
TEST_F(RetiredCoupleJourney, ARetiredCoupleGetsTheRefundOfTheFormsWithoutWorkarounds) {
    ASSERT_NO_FATAL_FAILURE(startANewReturn());
    // The extension's answers exclude each other.
    ASSERT_NO_FATAL_FAILURE(setBox("92.1206", true));
    expectBox("92.1205", false);
    screenshot("extension-on");
    ASSERT_NO_FATAL_FAILURE(setBox("92.1205", true));
    expectBox("92.1206", false);
    screenshot("extension-off");

    const Household couple{"2",    2,       "03/04/1939", true, "11/30/1939", true, "20000",
                           "1200", "15000", "1000",       ""};
    ASSERT_NO_FATAL_FAILURE(enterTheHousehold(couple));
    // None of the benefits is taxable: the total income is the interest and
    // the pension.
    expectPageShows({"Your total income so far: 21000"});

    ASSERT_NO_FATAL_FAILURE(nextUntil("Standard or Itemized Deduction"));
    expectPageShows(
        {"Your standard deduction 12300", "Exemptions (line 42) 6600", "Taxable income (line 43) 2100"});
    ASSERT_NO_FATAL_FAILURE(nextUntil("Payments and Withholding"));
    expectPageShows({"Federal income tax withheld (line 64) 1200", "Total payments (line 72) 1200"});
    ASSERT_NO_FATAL_FAILURE(goToTheRefund());
    expectPageShows({"Total income (line 22) 21000", "Adjusted gross income (line 37) 21000",
                     "Taxable income (line 43) 2100", "Tax (line 44) 211", "Total tax (line 63) 211",
                     "Total payments (line 72) 1200", "Amount you overpaid (line 73) 989",
                     "Refund (line 74a) 989"});

    // The Error Check has nothing to say: no W-2 is needed, nothing was
    // overridden.
    const auto errors = errorCheck();
    ASSERT_TRUE(errors);
    const Screen summary = describe(*errors);
    EXPECT_EQ(summary.button("Review Warnings"), nullptr) << summary.texts();
    EXPECT_EQ(summary.button("Fix Errors"), nullptr) << summary.texts();
    screenshot("error-check");
    closeTheErrorCheck(*errors);

    // The printed return: the couple's names, line 39a's two boxes, the
    // deduction and line 64; no Schedule B, as 1,000 of interest is not
    // over 1,500.
    const auto pdf = printTheReturn("Elder");
    ASSERT_TRUE(pdf);
    keep(*pdf, "return.pdf");
    const std::string text = pdfText(*pdf);
    EXPECT_THAT(text, ::testing::ContainsRegex("Walter +Elder"));
    EXPECT_THAT(text, ::testing::ContainsRegex("Ruth +Elder"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("SCHEDULE B")));
    for (const char* line : {"Total boxes checked", "12,300", "8,700", "6,600", "2,100",
                             "Federal income tax withheld (W-2 and 1099)", "1,200", "989"})
        EXPECT_THAT(text, HasSubstr(line));
    expectAnswering();
}

// The same couple, the spouse born in 1950: line 39a counts one box, the
// standard deduction is 10,300 + 1,000 = 11,300; taxable 21,000 - 11,300 -
// 6,600 = 3,100; tax table row 3,100-3,150: 313; refund 1,200 - 313 = 887.
// Then the spouse's box of being 65 or older ticked against the date of
// birth: the figures stay, and the Error Check says so.
TEST_F(RetiredCoupleJourney, ASpouseBornIn1950CountsNoBoxAndABoxAgainstTheDateIsQuestioned) {
    ASSERT_NO_FATAL_FAILURE(startANewReturn());
    const Household couple{"2",    2,       "03/04/1939", true, "07/22/1950", false, "20000",
                           "1200", "15000", "1000",       ""};
    ASSERT_NO_FATAL_FAILURE(enterTheHousehold(couple));
    ASSERT_NO_FATAL_FAILURE(goToTheRefund());
    expectPageShows({"Taxable income (line 43) 3100", "Tax (line 44) 313", "Refund (line 74a) 887"});

    const auto quiet = errorCheck();
    ASSERT_TRUE(quiet);
    EXPECT_EQ(describe(*quiet).button("Review Warnings"), nullptr) << describe(*quiet).texts();
    closeTheErrorCheck(*quiet);

    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, PersonalStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Your Spouse"));
    expectBox("92.33", false);
    ASSERT_NO_FATAL_FAILURE(setBox("92.33", true));
    screenshot("spouse-box-ticked");
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    ASSERT_NO_FATAL_FAILURE(goToTheRefund());
    expectPageShows({"Refund (line 74a) 887"});

    const auto errors = errorCheck();
    ASSERT_TRUE(errors);
    ASSERT_NE(describe(*errors).button("Review Warnings"), nullptr) << describe(*errors).texts();
    clickControl(*errors, ShowTheList);
    const auto warning = waitForShown(
        [](const Shown& s) {
            return s.kind == "element" && s.klass == "button" &&
                   s.text.find("Your spouse's date of birth is not before January 2, 1942") !=
                       std::string::npos;
        },
        *errors);
    EXPECT_TRUE(warning) << describe(*errors).texts();
    screenshot("error-check-warning");
    closeTheErrorCheck(*errors);
    expectAnswering();
}

// A single pensioner born on January 1, 1942 (65 on December 31, 2006), no
// social security, whose bank withheld 200 of tax from 2,000 of interest
// (Form 1099-INT, box 4, entered on the Payments page). Worked by hand:
//   line 22 interest 2,000 + pension 30,000                         32,000
//   line 40 single, one box: 5,150 + 1,250                           6,400
//   line 43 32,000 - 6,400 - 3,300                                  22,300
//   line 44 tax table row 22,300-22,350, single: 755 + 15% of
//           (22,325 - 7,550) = 2,971.25                              2,971
//   line 64 Form 1099-R 3,000 + Form 1099-INT 200                    3,200
//   line 74a refund 3,200 - 2,971                                      229
// Typing the pension as "30k000" is refused at the letter with a beep.
TEST_F(RetiredCoupleJourney, ASinglePensionerWithTaxWithheldFromInterest) {
    ASSERT_NO_FATAL_FAILURE(startANewReturn());
    Household single{"1", 1, "01/01/1942", true, "", false, "30000", "3000", "", "2000", "200"};
    single.pensionTyped = "30k000";
    ASSERT_NO_FATAL_FAILURE(enterTheHousehold(single));
    ASSERT_NO_FATAL_FAILURE(goToTheRefund());
    expectPageShows({"Total income (line 22) 32000", "Taxable income (line 43) 22300", "Tax (line 44) 2971",
                     "Total payments (line 72) 3200", "Refund (line 74a) 229"});
    const auto errors = errorCheck();
    ASSERT_TRUE(errors);
    EXPECT_EQ(describe(*errors).button("Review Warnings"), nullptr) << describe(*errors).texts();
    closeTheErrorCheck(*errors);
    expectAnswering();
}

// The Form 1040 shown read-only under the Other Income page: a click on it
// tells the person to use the Whole Form button, and that button is there.
TEST_F(RetiredCoupleJourney, TheFormUnderAPageNamesTheButtonThatIsThere) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Other Income"));
    if (describe().control(ShowTheForm) != nullptr)
        clickControl(mainWindow(), ShowTheForm);
    // The form stands below its title band, which holds the Whole Form button.
    const auto button = waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(ViewTheEntireForm) && s.visible();
    });
    ASSERT_TRUE(button) << describe().texts();
    screenshot("form-under-the-page");
    click(button->left - 200, button->bottom + 120);
    const auto message = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(message);
    EXPECT_THAT(describe(*message).texts(), HasSubstr("click the Whole Form button."));
    screenshot("whole-form-message");
    clickButton(*message, "OK");
    ASSERT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));
    click(*button);
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(BackToInterview) && s.visible();
    })) << "the whole form did not come";
    expectAnswering();
}

// The sample return with two children added on the Dependents step: the
// Taxpayer Information Worksheet, printed as shown, counts them.
TEST_F(RetiredCoupleJourney, ThePrintedTaxpayerInformationWorksheetCountsTheDependents) {
    start();
    openTheReturnForWork();
    // Each dependent is a row of line 6c: the page's inputs take that row's fields.
    const struct {
        const char* name;
        const char* ssn;
        int relationshipSteps;
        const char* relationship;
    } children[] = {{"Amy Sample", "400-12-3456", 2, "Daughter"}, {"Ben Sample", "400-12-3457", 1, "Son"}};
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DependentsStep));
    int row = 0;
    for (const auto& child : children) {
        ASSERT_EQ(pageHeading(), "Dependents");
        ASSERT_NO_FATAL_FAILURE(pageButton(
            [](const Shown& s) { return s.klass.find("contentbtn") != std::string::npos && s.text == "Add"; },
            "Add"));
        ASSERT_EQ(pageHeading(), "Dependent");
        const std::string field = "1.40" + std::to_string(1 + row++);
        ASSERT_NO_FATAL_FAILURE(enter(field + "1", child.name));
        ASSERT_NO_FATAL_FAILURE(enter(field + "2", child.ssn));
        ASSERT_NO_FATAL_FAILURE(choose(field + "3", child.relationshipSteps, child.relationship));
        ASSERT_NO_FATAL_FAILURE(next());
    }
    screenshot("dependents");

    // The worksheet under the Name page, as the whole form, printed as shown.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, PersonalStep));
    ASSERT_EQ(pageHeading(), "Your Name and Social Security Number");
    if (describe().control(ShowTheForm) != nullptr)
        clickControl(mainWindow(), ShowTheForm);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(ViewTheEntireForm) && s.visible();
    }));
    clickControl(mainWindow(), ViewTheEntireForm);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(PrintTheForm) && s.visible();
    })) << describe().texts();
    screenshot("worksheet");
    const std::vector<XWindowInfo> before = x().windows();
    clickControl(mainWindow(), PrintTheForm);
    std::optional<XWindowInfo> how;
    testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& window : x().windows())
                if (!window.overrideRedirect &&
                    std::none_of(before.begin(), before.end(),
                                 [&](const XWindowInfo& old) { return old.id == window.id; }))
                    how = window;
            return how.has_value();
        },
        20000);
    ASSERT_TRUE(how) << "the form's print button asked nothing";
    const Screen question = describe(*how);
    const Shown* asShown = question.withText("window", "Print as shown");
    ASSERT_NE(asShown, nullptr) << question.texts();
    click(*asShown);
    clickButton(*how, "OK");
    ASSERT_TRUE(waitForWindow("Print to File"));
    key("Return");
    const auto printed = waitForPdfHolding("Taxpayer Information Worksheet");
    ASSERT_TRUE(printed);
    keep(*printed, "worksheet.pdf");
    std::istringstream lines(pdfText(*printed));
    std::string line;
    bool counted = false;
    while (std::getline(lines, line))
        if (line.find("Number of dependents") != std::string::npos &&
            line.find("line 6c") == std::string::npos)
            counted = line.substr(line.find_last_not_of(' ')) == "2";
    EXPECT_TRUE(counted) << pdfText(*printed);
    expectAnswering();
}

} // namespace
} // namespace journeys
