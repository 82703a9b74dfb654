// Amounts as a person copies them from the papers: W-2s, 1098s and bank
// statements print cents, "$" and thousands separators. Typed so on the
// interview's pages, on a form in Forms Central and in an itemized list,
// each amount is taken rounded to the dollar as the IRS instructions round
// (cents under 50 dropped, 50 to 99 cents to the next dollar), and the
// return's lines and its printed forms hold those dollars. A figured line
// of an interview page shows what the return comes to from the first time
// the page shows, a form opened before or not. Every figure is worked by
// hand in each journey's table from the 2006 Form 1040, Schedule A and
// their instructions and tax table.

#include "journeys/Journey.h"

#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr int FederalTab = 5502, PlanTab = 5505, IncomeStep = 5545, DeductionsStep = 5547, FinishStep = 5551;
constexpr int OpenButton = 6033, FieldEditor = 6052, ItemizedGrid = 1066, ItemizedTotal = 1077;

class AmountsSession : public Journey {
protected:
    fs::path returns() { return installation().driveC() / "Returns"; }

    // Clicks a field of the page, types the amount as the paper prints it
    // and leaves it with Tab: the field shows what the return took.
    void enterAmount(const std::string& name, const std::string& typed, const std::string& taken) {
        const Screen page = describe();
        const Shown* field = page.element(name);
        ASSERT_NE(field, nullptr) << "no field " << name << " on \"" << pageHeading() << "\"";
        click(*field);
        // What the field held goes, as a person deletes it.
        key("End");
        for (std::size_t held = field->text.size(); held > 0; --held)
            key("BackSpace");
        type(typed);
        key("Tab");
        EXPECT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.id == name && s.text == taken;
        })) << typed
            << " in " << name << " was not taken as " << taken << "\n"
            << describe().texts();
    }

    void goToTheW2Page() {
        ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
        ASSERT_NO_FATAL_FAILURE(nextUntil("Wages and Salaries"));
        ASSERT_NO_FATAL_FAILURE(pickCopy());
        ASSERT_NO_FATAL_FAILURE(contentButton("Edit"));
        ASSERT_EQ(pageHeading(), "W-2");
    }

    std::optional<Shown> editorOn(const XWindowInfo& window,
                                  const std::function<bool(const std::string&)>& text) {
        return waitForShown(
            [&](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                       text(s.text);
            },
            window);
    }

    // The Plan tab's first page.
    void goToThePlanIntro() {
        ASSERT_NO_FATAL_FAILURE(clickControl(mainWindow(), PlanTab));
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == "Planning for 2007";
        })) << pageHeading();
        waitForDrawn();
    }

    void saveAs(const std::string& name) {
        fs::create_directories(returns());
        ASSERT_NO_FATAL_FAILURE(typeIntoSaveAs("C:\\Returns\\" + name + ".m06"));
        key("Return");
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006"));
        ASSERT_TRUE(waitForFile(returns() / (name + ".m06")));
    }
};

// The sample (John Sample, single, one W-2) with its W-2 typed again from
// the paper, with cents, and deductions to itemize. Worked by hand:
//   W-2 page, box 1 "25,000.75": 75 cents up                       25,001
//            box 2 "$2,861.49": 49 cents dropped                    2,861
//   Forms Central, W-2 box 1 "25,000.49" in its place               25,000
//   Itemized Deductions page, line 5b "4800.00"                      4,800
//   line 6 itemized: "$1,200.50" + "1,300.25" = 2,500.75, carried    2,501
//   Schedule A line 5 4,800; line 9 4,800 + 2,501                    7,301
//     line 28 7,301, more than the 5,150 standard deduction
//   Form 1040 line 7 = 22 = 37 = 38                                 25,000
//   line 40 7,301; line 42 one exemption 3,300
//   line 43 25,000 - 7,301 - 3,300                                  14,399
//   line 44 tax table row 14,350-14,400, single, at 14,375:
//     755 + 15% of (14,375 - 7,550) = 755 + 1,023.75 = 1,778.75     1,779
//   line 63 1,779; line 64 = 72 withheld 2,861
//   line 74a refund 2,861 - 1,779                                    1,082
TEST_F(AmountsSession, AmountsTypedWithCentsAreTakenToTheDollarOnThePagesTheFormsAndThePrint) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToTheW2Page());
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.10", "25,000.75", "25001"));
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.11", "$2,861.49", "2861"));
    screenshot("w2-page");

    // Forms Central's W-2: box 1 typed again, in the form's field editor.
    const auto central = formsCentralOn("W-2 ");
    ASSERT_TRUE(central);
    clickControl(*central, OpenButton);
    const auto isWages = [](const std::string& text) { return text == "25,001" || text == "25001"; };
    std::optional<Shown> box1 = editorOn(*central, [](const std::string&) { return true; });
    for (int field = 0; field < 8 && box1 && !isWages(box1->text); ++field) {
        const Shown left = *box1;
        key("Tab");
        box1 = waitForShown(
            [&](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                       (s.left != left.left || s.top != left.top);
            },
            *central);
    }
    ASSERT_TRUE(box1 && isWages(box1->text)) << describe(*central).texts();
    key("End");
    for (std::size_t held = box1->text.size(); held > 0; --held)
        key("BackSpace");
    type("25,000.49");
    EXPECT_TRUE(editorOn(*central, [](const std::string& text) { return text == "25,000.49"; }))
        << "the editor did not take every key: " << describe(*central).texts();
    key("Tab");
    waitUntilTaken();
    key("shift+Tab");
    EXPECT_TRUE(editorOn(*central, [](const std::string& text) { return text == "25000"; }))
        << describe(*central).texts();
    screenshot("forms-central-w2");
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));

    // The deductions: an amount typed on the page, and a line's itemized list.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
    ASSERT_EQ(pageHeading(), "Itemized Deductions");
    ASSERT_NO_FATAL_FAILURE(enterAmount("2.2052", "4800.00", "4800"));
    expectPageShows({"State and local taxes (line 5) 4800"});
    {
        const Screen page = describe();
        const Shown* realEstate = page.element("2.2060");
        ASSERT_NE(realEstate, nullptr) << page.texts();
        click(*realEstate);
    }
    key("ctrl+a");
    const auto list = waitForWindow("6", WaitMs, true);
    ASSERT_TRUE(list) << "Ctrl+A opened no itemized list";
    {
        const Screen dialog = describe(*list);
        const Shown* grid = dialog.control(ItemizedGrid);
        ASSERT_NE(grid, nullptr) << dialog.texts();
        click(grid->left + 20, grid->top + 5);
    }
    waitUntilTaken();
    type("County tax, first half");
    key("Tab");
    type("$1,200.50");
    key("Tab");
    type("County tax, second half");
    key("Tab");
    type("1,300.25");
    key("Tab");
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) { return s.id == std::to_string(ItemizedTotal) && s.text == "2,500.75"; }, *list))
        << describe(*list).texts();
    screenshot("itemized-list");
    clickButton(*list, "OK");
    ASSERT_TRUE(waitForWindowGone("6", WaitMs, true));
    for (int page = 0; page < 3 && pageHeading() != "Standard or Itemized Deduction"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    expectPageShows({"Your itemized deductions 7301", "Your deduction (Form 1040, line 40) 7301",
                     "Taxable income (line 43) 14399"});

    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    expectPageShows({"Adjusted gross income (line 37) 25000", "Taxable income (line 43) 14399",
                     "Tax (line 44) 1779", "Total payments (line 72) 2861", "Refund (line 74a) 1082"});
    screenshot("finish");
    ASSERT_NO_FATAL_FAILURE(goToThePlanIntro());
    expectPageShows({"Your 2006 adjusted gross income $25,000", "Your 2006 total tax $1,779",
                     "Your 2006 refund $1,082", "Amount you owed $0"});
    screenshot("plan-intro");

    // Printed from the command line, the forms hold the dollars.
    ASSERT_NO_FATAL_FAILURE(saveAs("Cents"));
    const auto printed = printFromTheCommandLine("Cents", "Cents.pdf", {"-irs"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const std::string text = pdfText(keep(returns() / "Cents.pdf", "cents.pdf"));
    for (const char* figure : {"25,000", "2,861", "4,800", "2,501", "7,301", "14,399", "1,779", "1,082"})
        EXPECT_THAT(text, HasSubstr(figure));
    for (const char* wrong : {"25,001", "2,500,075", "480,000", "286,149"})
        EXPECT_THAT(text, ::testing::Not(HasSubstr(wrong)));
    expectAnswering();
}

// The sample's W-2 with state income tax in box 17, saved and left before
// any deduction page or form was shown; opened again, the Itemized
// Deductions page shows the W-2s' state tax on its figured lines at once:
//   Schedule A line 5a (W-2 box 17) 1,440; line 5 1,440; line 28 1,440,
//   less than the 5,150 standard deduction, which line 40 keeps.
// Then box 2 "9,000.00": the sample's tax 9,564 (line 43 60,450 - 5,150 -
// 3,300 = 52,000) less 9,000 withheld is 564 owed, which the Plan tab's
// first page shows as the amount owed, with the year's figures as money.
TEST_F(AmountsSession, TheFiguredLinesOfAPageShowTheW2sStateTaxBeforeAnyFormIsOpened) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToTheW2Page());
    ASSERT_NO_FATAL_FAILURE(enter("52.51", "IL"));
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.53", "60,450.00", "60450"));
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.54", "1,440", "1440"));
    ASSERT_NO_FATAL_FAILURE(saveAs("StateTax"));

    menu({"File", "Exit"});
    ASSERT_TRUE(testdriver::waitUntil([&] { return !program().running(); }, WaitMs))
        << "the program did not end";
    start({"-file:C:\\Returns\\StateTax.m06"});
    ASSERT_TRUE(waitForWindow("StateTax - Mavlet 2006"));
    waitForDrawn();
    if (describe().button("Start My Return") != nullptr)
        openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, DeductionsStep));
    ASSERT_EQ(pageHeading(), "Itemized Deductions");
    expectPageShows({"State and local income taxes withheld on your W-2s (boxes 17 and 19) 1440",
                     "State and local taxes (line 5) 1440"});
    screenshot("itemized-deductions-opened");
    for (int page = 0; page < 3 && pageHeading() != "Standard or Itemized Deduction"; ++page)
        ASSERT_NO_FATAL_FAILURE(next());
    expectPageShows({"Your standard deduction 5150", "Your itemized deductions 1440",
                     "Your deduction (Form 1040, line 40) 5150"});

    ASSERT_NO_FATAL_FAILURE(goToTheW2Page());
    ASSERT_NO_FATAL_FAILURE(enterAmount("52.11", "9,000.00", "9000"));
    ASSERT_NO_FATAL_FAILURE(goToThePlanIntro());
    expectPageShows({"Your 2006 adjusted gross income $60,450", "Your 2006 total tax $9,564",
                     "Your 2006 refund $0", "Amount you owed $564"});
    screenshot("plan-intro-owed");
    expectAnswering();
}

} // namespace
} // namespace journeys
