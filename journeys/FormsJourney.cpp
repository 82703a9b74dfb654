// A household's return prepared through the interview as a person does it:
// the filing status chosen from its list, a child added to the dependents,
// the W-2's state tax typed in, Schedule A's deductions typed page by page;
// then the refund page must show what the 2006 Form 1040, its instructions,
// tax table and worksheets give, worked by hand below. And a business of
// one's own: Schedule C's expenses shared out in the business-expense chart.

#include "journeys/Journey.h"

#include <functional>
#include <initializer_list>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

constexpr int FederalTab = 5502, DependentsStep = 5544, IncomeStep = 5545, DeductionsStep = 5547,
              CreditsStep = 5548, FinishStep = 5551;

class FormsJourney : public Journey {};

// The sample return (John Sample, single, one W-2: wages 60,450, federal tax
// withheld 10,000) becomes a head of household with a daughter of 5, state
// tax on the W-2 and itemized deductions. Worked by hand from the 2006 Form
// 1040 instructions, Schedule A's instructions and the Child Tax Credit
// Worksheet:
//   line 6a yourself 1; 6c one child who lived with you; 6d 2
//   line 37 adjusted gross income                               60,450
//   Schedule A  line 1 medical 6,000; line 3 7.5% of 60,450 = 4,533.75;
//                 line 4 = 6,000 - 4,533.75 = 1,466
//               line 5 the W-2's box 17, 2,400; line 6 real estate 3,100;
//                 line 9 = 5,500
//               line 10 mortgage interest 9,200 = line 14
//               line 15 gifts by cash or check 1,500 = line 18
//               line 20 job expenses 1,500; line 25 2% of 60,450 = 1,209;
//                 line 26 = 291
//               line 28 = 1,466 + 5,500 + 9,200 + 1,500 + 291 = 17,957
//                 (AGI under 150,500: not limited; more than the 7,550
//                 standard deduction of a head of household)
//   line 42 exemptions 2 x 3,300                                 6,600
//   line 43 taxable 60,450 - 17,957 - 6,600                     35,893
//   line 44 tax: table row 35,850-35,900, head of household, at 35,875:
//           1,075 + 15% of (35,875 - 10,750) = 4,843.75          4,844
//   line 53 child tax credit: worksheet 1) 1,000; modified AGI 60,450
//           is under 75,000, no reduction; 4,844 of tax leaves it whole
//                                                                1,000
//   line 63 total tax 4,844 - 1,000                              3,844
//   line 72 payments (withheld)                                 10,000
//   line 73 overpaid, line 74a refund 10,000 - 3,844             6,156
TEST_F(FormsJourney, AHouseholdTypedInGetsTheRefundTheInstructionsGive) {
    start();
    openTheReturnForWork();

    // Filing status: head of household (the list holds none, Single,
    // Married filing jointly, Married filing separately, Head of household).
    for (int page = 0; page < 10 && pageHeading() != "Filing Status"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Filing Status");
    ASSERT_NO_FATAL_FAILURE(choose("92.30", 4, "4"));
    screenshot("filing-status");

    // A daughter born in 2001, a qualifying child.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DependentsStep));
    ASSERT_EQ(pageHeading(), "Dependents");
    ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
    ASSERT_EQ(pageHeading(), "Dependent");
    ASSERT_NO_FATAL_FAILURE(enter("1.4011", "Amy Sample"));
    ASSERT_NO_FATAL_FAILURE(enter("1.4012", "400-12-3456"));
    ASSERT_NO_FATAL_FAILURE(choose("1.4013", 2, "Daughter"));
    ASSERT_NO_FATAL_FAILURE(enter("1.4015", "05/10/2001"));
    ASSERT_NO_FATAL_FAILURE(setBox("1.4014", true));
    screenshot("dependent");
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Dependents");

    // The W-2's state tax (box 17).
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    for (int page = 0; page < 3 && pageHeading() != "Wages and Salaries"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Wages and Salaries");
    ASSERT_NO_FATAL_FAILURE(pickCopy()); // the first W-2 of the list
    ASSERT_NO_FATAL_FAILURE(contentButton("Edit"));
    ASSERT_EQ(pageHeading(), "W-2");
    ASSERT_NO_FATAL_FAILURE(enter("52.51", "CA"));
    ASSERT_NO_FATAL_FAILURE(enter("52.53", "60450"));
    ASSERT_NO_FATAL_FAILURE(enter("52.54", "2400"));
    screenshot("w2");

    // Schedule A, both pages.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
    ASSERT_EQ(pageHeading(), "Itemized Deductions");
    ASSERT_NO_FATAL_FAILURE(enter("2.1", "6000"));
    ASSERT_NO_FATAL_FAILURE(enter("2.2060", "3100"));
    ASSERT_NO_FATAL_FAILURE(enter("2.257", "9200"));
    expectPageShows({"boxes 17 and 19) 2400", "State and local taxes (line 5) 2400"});
    screenshot("itemized");
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Gifts and Other Deductions");
    ASSERT_NO_FATAL_FAILURE(enter("2.2152", "1500"));
    ASSERT_NO_FATAL_FAILURE(enter("2.2200", "1500"));
    expectPageShows({"Total itemized deductions (line 28) 17957", "Your standard deduction 7550"});
    screenshot("gifts");

    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, CreditsStep));
    expectPageShows({"Child tax credit (line 53), from your qualifying children 1000"});

    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    expectPageShows({"Adjusted gross income (line 37) 60450", "Taxable income (line 43) 35893",
                     "Tax (line 44) 4844", "Total tax (line 63) 3844", "Total payments (line 72) 10000",
                     "Amount you overpaid (line 73) 6156", "Refund (line 74a) 6156"});
    screenshot("refund");
    expectAnswering();
}

// A business of one's own: Schedule C typed in, its expenses shared out by
// the chart on the next page, which draws a pie.
TEST_F(FormsJourney, TheBusinessExpenseChartDrawsThePieOfScheduleC) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    for (int page = 0; page < 8 && pageHeading() != "Business Income"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Business Income");
    ASSERT_NO_FATAL_FAILURE(enter("3.10", "Bookkeeping"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2010", "30000"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2080", "1000"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2180", "2000"));
    ASSERT_NO_FATAL_FAILURE(enter("3.2202", "3000"));
    // Line 28: 1,000 + 2,000 + 3,000; line 31: 30,000 - 6,000.
    expectPageShows({"Total expenses (line 28) 6000", "Net profit or loss (line 31) 24000"});
    screenshot("schedule-c");

    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Business Expenses");
    const std::string content = pageContent();
    EXPECT_THAT(content, ::testing::Not(HasSubstr("There is no business schedule in this return.")));
    // The chart's pane holds the pie right of its legend: there, a chart
    // without expenses shows its bare panel, and this one a pie of three
    // colours.
    {
        const Screen main = describe();
        const Shown* pane =
            main.find([](const Shown& s) { return s.kind == "window" && s.text == "Viewport"; });
        ASSERT_NE(pane, nullptr) << main.texts();
        Shown pie = *pane;
        pie.left = pane->left + pane->width() * 62 / 100;
        pie.right = pane->left + pane->width() * 88 / 100;
        pie.top = pane->top + pane->height() * 10 / 100;
        pie.bottom = pane->top + pane->height() * 58 / 100;
        EXPECT_GT(inkIn(pie), 8000) << "no pie in " << pie.left << "," << pie.top << " " << pie.right << ","
                                    << pie.bottom;
    }
    screenshot("chart");
    expectAnswering();
}

} // namespace
} // namespace journeys
