// A session in which Forms Central changes the return under the interview
// page the main window shows: a second job's W-2 typed in, deleted again in
// Forms Central while the Wages and Salaries page stands, a W-2's wages
// changed there while the refund page stands; each page shows what the
// return holds once Forms Central closes, without the person moving on.
// The return is then saved, the program left and started again, and Form
// 1040 printed.

#include "journeys/Journey.h"

#include <string>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int FederalTab = 5502, IncomeStep = 5545, FinishStep = 5551;
// Forms Central's controls: open the form listed, the copies, delete the
// copy shown, close the form, close the window, the form's field editor.
constexpr int OpenButton = 6033, CopyList = 6044, DeleteButton = 6028, CloseFormButton = 6034,
              CloseButton = 6024, FieldEditor = 6052;

// Worked by hand from the 2006 Form 1040, its tax table and the rate
// schedule for a single filer (standard deduction 5,150, one exemption of
// 3,300), the tax taken at the middle of the table's $50 row:
//   the sample's W-2 (Springfield Widget Works: 60,450, 10,000 withheld)
//   and Maple Foods' (9,000, 900 withheld): line 7 69,450, line 64 10,900
//   Maple Foods' deleted: line 7 60,450, line 64 10,000
//   Springfield's box 1 then 61,450:
//     line 22 total income                                      61,450
//     line 43 taxable income  61,450 - 5,150 - 3,300 =          53,000
//     line 44 tax  4,220 + 25% x (53,025 - 30,650) = 9,813.75    9,814
//     line 72 payments                                          10,000
//     line 74a refund  10,000 - 9,814 =                           186
const char* const RefundPageLines[] = {
    "Total income (line 22) 61450",   "Taxable income (line 43) 53000", "Tax (line 44) 9814",
    "Total payments (line 72) 10000", "Refund (line 74a) 186",
};

class StalePageSession : public Journey {
protected:
    // The W-2s the Wages and Salaries page lists, in order: the page's text
    // from its list to its total.
    std::string listedW2s() {
        const std::string content = pageContent();
        const std::size_t list = content.find("click Next.");
        const std::size_t end = content.find("Total wages");
        if (list == std::string::npos || end == std::string::npos || end < list)
            return content;
        const std::size_t first = content.find_first_not_of(' ', list + 11);
        const std::size_t last = content.find_last_not_of(' ', end - 1);
        return first == std::string::npos || first > last ? "" : content.substr(first, last - first + 1);
    }
    // Forms > Open Forms..., the W-2 opened from the list, at that copy
    // ("Copy 2").
    std::optional<XWindowInfo> openTheW2(const std::string& copy) {
        const auto central = formsCentralOn("W-2");
        if (!central)
            return central;
        clickControl(*central, OpenButton);
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(CloseFormButton); },
            *central))
            << "the W-2 did not open";
        // The form opens at its first copy, its first field in the editor.
        if (copy != "Copy 1")
            chooseFromDropDown(*central, CopyList, copy);
        EXPECT_TRUE(waitForShown(
            [&](const Shown& s) { return s.id == std::to_string(CopyList) && s.text == copy; }, *central))
            << describe(*central).texts();
        return central;
    }
    // The form closed, then Forms Central with its Close button; the main
    // window has come up whole again.
    void closeFormsCentral(const XWindowInfo& central) {
        clickControl(central, CloseFormButton);
        clickControl(central, CloseButton);
        ASSERT_TRUE(waitForWindowGone("Forms Central"));
        waitForDrawn();
    }
    // An amount as the editor shows it, formatted or as typed ("60,450" or
    // "60450"): its digits.
    static std::string digitsOf(const std::string& text) {
        std::string digits;
        for (char c : text)
            if (c >= '0' && c <= '9')
                digits += c;
        return digits;
    }
    // The field editor of Forms Central's form, moved with Tab to the field
    // that holds the amount.
    std::optional<Shown> tabTo(const XWindowInfo& central, const std::string& amount) {
        const auto isEditor = [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
        };
        std::optional<Shown> editor = waitForShown(isEditor, central);
        for (int field = 0; field < 8 && editor && digitsOf(editor->text) != amount; ++field) {
            const Shown left = *editor;
            key("Tab");
            editor = waitForShown(
                [&](const Shown& s) { return isEditor(s) && (s.left != left.left || s.top != left.top); },
                central);
        }
        return editor && digitsOf(editor->text) == amount ? editor : std::nullopt;
    }
};

TEST_F(StalePageSession, PagesShowWhatFormsCentralLeftAndTheReturnIsSavedOpenedAndPrinted) {
    start();
    openTheReturnForWork();

    // A second job's W-2 typed in on the Wages and Salaries page.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    ASSERT_EQ(pageHeading(), "Wages and Salaries");
    ASSERT_NO_FATAL_FAILURE(contentButton("Add"));
    ASSERT_EQ(pageHeading(), "W-2");
    ASSERT_NO_FATAL_FAILURE(enter("52.62", "Maple Foods"));
    ASSERT_NO_FATAL_FAILURE(enter("52.10", "9000"));
    ASSERT_NO_FATAL_FAILURE(enter("52.11", "900"));
    ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(pageHeading(), "Wages and Salaries");
    ASSERT_NO_FATAL_FAILURE(expectPageShows(
        {"Total wages (Form 1040, line 7) 69450", "Federal income tax withheld (Form 1040, line 64) 10900"}));
    EXPECT_EQ(listedW2s(), "W-2: Springfield Widget Works  W-2: Maple Foods");
    screenshot("two-w2s");

    // Maple Foods' W-2, copy 2, deleted in Forms Central: the page the
    // person left lists the one W-2 left and the new total.
    {
        const auto central = openTheW2("Copy 2");
        ASSERT_TRUE(central);
        screenshot("maple-foods-in-forms-central");
        clickControl(*central, DeleteButton);
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) { return s.id == std::to_string(CopyList) && s.text == "Copy 1"; }, *central))
            << describe(*central).texts();
        ASSERT_NO_FATAL_FAILURE(closeFormsCentral(*central));
    }
    EXPECT_EQ(pageHeading(), "Wages and Salaries") << "the page moved";
    ASSERT_NO_FATAL_FAILURE(expectPageShows(
        {"Total wages (Form 1040, line 7) 60450", "Federal income tax withheld (Form 1040, line 64) 10000"}));
    EXPECT_EQ(listedW2s(), "W-2: Springfield Widget Works");
    screenshot("wages-page-after-the-delete");

    // The refund page stands while Springfield's wages change in Forms
    // Central; it shows the new figures once Forms Central closes.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, FinishStep));
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    ASSERT_NO_FATAL_FAILURE(expectPageShows({"Total income (line 22) 60450", "Refund (line 74a) 436"}));
    {
        const auto central = openTheW2("Copy 1");
        ASSERT_TRUE(central);
        const auto wages = tabTo(*central, "60450");
        ASSERT_TRUE(wages) << describe(*central).texts();
        // The editor holds the amount selected: typing replaces it.
        type("61450");
        key("Tab");
        // The editor goes on to box 2, the withholding.
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                       digitsOf(s.text) == "10000";
            },
            *central))
            << "the entry was not left: " << describe(*central).texts();
        screenshot("wages-changed-in-forms-central");
        ASSERT_NO_FATAL_FAILURE(closeFormsCentral(*central));
    }
    EXPECT_EQ(pageHeading(), "Your Refund or Amount You Owe") << "the page moved";
    for (const char* line : RefundPageLines)
        ASSERT_NO_FATAL_FAILURE(expectPageShows({line}));
    screenshot("refund-page-after-forms-central");

    // Saved, left and started again: the return opens on the refund page
    // with the same figures.
    ASSERT_NO_FATAL_FAILURE(exitSavingAndStartAgain());
    waitForDrawn();
    if (describe().button("Start My Return") != nullptr)
        openTheReturnForWork();
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    const std::string content = pageContent();
    for (const char* line : RefundPageLines)
        EXPECT_THAT(content, HasSubstr(line)) << content;
    screenshot("started-again");

    // Form 1040 printed from the window.
    const auto printed = printTheReturn("61,450");
    ASSERT_TRUE(printed) << "Form 1040 was not printed";
    keep(*printed, "form-1040.pdf");
    const std::string text = pdfText(*printed);
    EXPECT_THAT(text, ContainsRegex("Wages, salaries, tips[^\n]* 7 +61,450\n")) << text;
    EXPECT_THAT(text, ContainsRegex("Federal income tax withheld[^\n]* 64 +10,000")) << text;
    EXPECT_THAT(text, ContainsRegex(" 74a +186\n")) << text;
    EXPECT_THAT(text, Not(HasSubstr("Maple Foods"))) << text;
    expectAnswering();
}

} // namespace
} // namespace journeys
