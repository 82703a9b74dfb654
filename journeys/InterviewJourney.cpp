// The interview from the Welcome page to the refund, as a person walks it:
// the page buttons, the tabs, and the step buttons, which open the topic
// navigator on their step, from where "Go" shows the step's first page.

#include "journeys/Journey.h"

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

constexpr int FederalTab = 5502, GoButton = 6056;

class InterviewJourney : public Journey {};

TEST_F(InterviewJourney, FromWelcomeToTheRefundAndBackThroughAStepButton) {
    start();
    ASSERT_EQ(pageHeading(), "Welcome to Mavlet 2006");
    pageButton("navbtncenter"); // Start My Return
    EXPECT_EQ(pageHeading(), "Transfer Last Year's Return");

    // Page by page with the right-hand page button, to the refund.
    for (int page = 0; page < 40 && pageHeading() != "Your Refund or Amount You Owe"; ++page)
        ASSERT_NO_FATAL_FAILURE(pageButton("navbtnright"));
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    screenshot("refund");
    // The sample, single with one W-2, worked by hand from the 2006 Form
    // 1040: wages $60,450 less the standard deduction $5,150 and one
    // exemption $3,300 is $52,000 taxable; the tax table's row
    // 52,000-52,050 gives $9,564; $10,000 withheld leaves $436 refunded.
    const std::string content = pageContent();
    for (const char* line : {"Adjusted gross income (line 37) 60450", "Taxable income (line 43) 52000",
                             "Tax (line 44) 9564", "Refund (line 74a) 436"})
        EXPECT_THAT(content, HasSubstr(line)) << content;

    // The Federal tab, then its Deductions step: the topic navigator opens
    // on that step, and Go shows its first page.
    ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), FederalTab));
    const auto step = waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "5547"; });
    ASSERT_TRUE(step);
    click(*step);
    const auto navigator = waitForWindow("Take me to");
    ASSERT_TRUE(navigator);
    const auto picked =
        waitForShown([](const Shown& s) { return s.kind == "listitem" && s.selected(); }, *navigator);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->text, "Deductions");
    screenshot("navigator");
    clickControl(*navigator, GoButton);
    EXPECT_TRUE(
        waitForShown([](const Shown& s) { return s.kind == "element" && s.text == "Itemized Deductions"; }));
    EXPECT_TRUE(waitForWindowGone("Take me to"));
    expectAnswering();
}

// The two check boxes of "About Your 2006 Return" take every click and the
// space bar, and keep what they were given when the page is left.
TEST_F(InterviewJourney, TheCheckBoxesTakeEveryClickAndTheSpaceBar) {
    start();
    pageButton("navbtncenter"); // Start My Return
    pageButton("navbtnright");  // Skip last year's return
    pageButton("navbtnright");  // Getting Started
    ASSERT_EQ(pageHeading(), "About Your 2006 Return");
    const auto box = [this](const std::string& id) {
        const Screen page = describe();
        const Shown* found = page.element(id);
        return found ? std::optional<Shown>(*found) : std::nullopt;
    };
    const auto wages = box("92.1085"), interest = box("92.1086");
    ASSERT_TRUE(wages && interest) << describe().texts();
    const auto expectChecked = [&](bool wagesChecked, bool interestChecked, const char* after) {
        EXPECT_TRUE(waitForShown([&](const Shown& s) {
                        return s.kind == "element" && s.id == "92.1085" && s.checked() == wagesChecked;
                    }) &&
                    waitForShown([&](const Shown& s) {
                        return s.kind == "element" && s.id == "92.1086" && s.checked() == interestChecked;
                    }))
            << "after " << after << ": " << describe().texts();
    };
    click(*interest);
    expectChecked(false, true, "the first click on the second box");
    click(*wages);
    expectChecked(true, true, "a click on the first box");
    click(*wages);
    expectChecked(false, true, "a second click on the first box");
    click(*interest);
    expectChecked(false, false, "a second click on the second box");
    key("space");
    expectChecked(false, true, "the space bar on the second box");
    click(*wages);
    expectChecked(true, true, "a third click on the first box");
    screenshot("checked");

    // Kept by the return: the page shows them again after Next and Back.
    pageButton("navbtnright");
    pageButton("navbtnleft");
    ASSERT_EQ(pageHeading(), "About Your 2006 Return");
    expectChecked(true, true, "Next and Back");
    expectAnswering();
}

} // namespace
} // namespace journeys
