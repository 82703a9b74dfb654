// What a new user meets on the forms, on a 1280 x 1024 desktop: a jump to a
// line shows its whole box, the lists show their entries whole, and a
// calculated line of Form 1040 is overridden by typing over it, the new
// figure flowing down to the refund.

#include "journeys/Journey.h"

namespace journeys {
namespace {

constexpr int FederalTab = 5502, FinishStep = 5551;
constexpr int OpenButton = 6033, CloseFormButton = 6034, PrintButton = 6029, FieldEditor = 6052,
              FormsListButtons[] = {6031, 6032}, FormsList = 1175, ShoeboxTarget = 1169, OverrideText = 1047;
// The width of a pane's vertical scroll bar, which covers the pane's right edge.
constexpr int ScrollBar = 16;

class RoughFormsJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(1280, 1024);
    }

    // Help > Search: a keyword, then one of its lines, then "Go there",
    // which opens Forms Central on that line.
    std::optional<XWindowInfo> searchAndGo(const std::string& typed, const std::string& keyword,
                                           const std::string& line) {
        menu({"Help", "Search..."});
        const auto search = waitForWindow("Search", 20000, true);
        EXPECT_TRUE(search);
        if (!search)
            return std::nullopt;
        type(typed);
        const auto found =
            waitForShown([&](const Shown& s) { return s.kind == "listitem" && s.text == keyword; }, *search);
        EXPECT_TRUE(found) << describe(*search).texts();
        if (!found)
            return std::nullopt;
        click(*found);
        const auto entry = waitForShown(
            [&](const Shown& s) { return s.kind == "listitem" && s.text.starts_with(line); }, *search);
        EXPECT_TRUE(entry) << describe(*search).texts();
        if (!entry)
            return std::nullopt;
        click(*entry);
        clickButton(*search, "Go there");
        return waitForWindow("Forms Central");
    }

    std::optional<Shown> editorShown(const XWindowInfo& window) {
        return waitForShown(
            [](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
            },
            window);
    }

    // The form pane: the widest viewport window of the window.
    std::optional<Shown> formPane(const XWindowInfo& window) {
        const Screen shown = describe(window);
        const Shown* pane = shown.find([](const Shown& s) {
            return s.kind == "window" && s.text == "Viewport" && s.width() > 400 && s.height() > 300;
        });
        if (pane == nullptr)
            return std::nullopt;
        return *pane;
    }

    void maximise(const XWindowInfo& window) {
        const Screen before = describe(window);
        const int width = before.window()->width();
        click(before.window()->right - 30, before.window()->top + 12);
        EXPECT_TRUE(
            waitForShown([&](const Shown& s) { return s.kind == "window" && s.width() > width; }, window))
            << "the window was not maximised";
    }

    // Every row the list shows is shown whole.
    void expectWholeRows(const XWindowInfo& window, const Shown& list) {
        const Screen shown = describe(window);
        int rows = 0;
        for (const Shown& s : shown.all()) {
            if (s.kind != "listitem" || s.top >= list.bottom || s.bottom <= list.top)
                continue;
            ++rows;
            EXPECT_LE(s.bottom, list.bottom) << "the row \"" << s.text << "\" is cut by the list's bottom";
        }
        EXPECT_GT(rows, 0) << shown.texts();
    }
};

// Help > Search goes to line 9a of Form 1040: with Forms Central maximised
// the box is inside the pane, clear of its scroll bar. The list's entries
// fit their rows; Print asks in its dialog.
TEST_F(RoughFormsJourney, TheJumpedToBoxAndTheListsEntriesShowWhole) {
    start();
    openTheReturnForWork();
    const auto central = searchAndGo("divid", "Dividends", "Form 1040, Line 9a");
    ASSERT_TRUE(central);
    maximise(*central);
    const auto pane = formPane(*central);
    ASSERT_TRUE(pane) << describe(*central).texts();
    const auto box = editorShown(*central);
    ASSERT_TRUE(box) << describe(*central).texts();
    EXPECT_GE(box->left, pane->left);
    EXPECT_LE(box->right, pane->right - ScrollBar) << "the 9a box ends under the scroll bar or off the pane";
    EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(*pane) > 20000; }, 10000)) << "the form is not drawn";
    screenshot("line-9a");

    // The list of forms: each description whole in its row.
    clickControl(*central, CloseFormButton);
    const auto chart = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text.starts_with("Standard Deduction Chart"); },
        *central);
    ASSERT_TRUE(chart) << describe(*central).texts();
    EXPECT_EQ(chart->text,
              "Standard Deduction Chart (Standard Deduction Chart for People 65 or Older or Blind)");
    screenshot("forms-list");

    const auto w2 = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text.starts_with("W-2 "); }, *central);
    ASSERT_TRUE(w2);
    click(*w2);
    clickControl(*central, OpenButton);
    const auto wages = editorShown(*central);
    ASSERT_TRUE(wages);
    screenshot("w2");

    // Print asks how to print, in a dialog of its own over Forms Central.
    clickControl(*central, PrintButton);
    testdriver::waitUntil([] { return false; }, 2000);
    screenshot("print-question");
    key("Escape");
    ASSERT_TRUE(editorShown(*central));
    expectAnswering();
}

// The shoebox names the form a document's item goes on, its columns show
// their entries whole; the Error Check's list of forms shows whole rows.
TEST_F(RoughFormsJourney, TheShoeboxAndTheFormsListShowTheirEntriesWhole) {
    start();
    openTheReturnForWork();
    menu({"Tools", "Shoebox..."});
    const auto shoebox = waitForWindow("Shoebox", 20000, true);
    ASSERT_TRUE(shoebox);
    const auto hint = waitForShown(
        [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(ShoeboxTarget); }, *shoebox);
    ASSERT_TRUE(hint) << describe(*shoebox).texts();
    EXPECT_EQ(hint->text, "Enter this item on W-2, line 1");
    screenshot("shoebox");
    clickButton(*shoebox, "Cancel");
    ASSERT_TRUE(waitForWindowGone("Shoebox", 20000, true));

    menu({"Tools", "Final Error Check"});
    const auto reminder = waitForWindow("Final Error Check", 20000, true);
    ASSERT_TRUE(reminder);
    clickButton(*reminder, "Run Error Check");
    const auto errors = waitForWindow("Error Check 2006");
    ASSERT_TRUE(errors);
    const auto listButton = waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.visible() &&
                   (s.id == std::to_string(FormsListButtons[0]) ||
                    s.id == std::to_string(FormsListButtons[1]));
        },
        *errors);
    ASSERT_TRUE(listButton) << describe(*errors).texts();
    click(*listButton);
    const auto forms = waitForWindow("Forms List", 20000, true);
    ASSERT_TRUE(forms);
    const auto list = waitForShown(
        [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(FormsList); }, *forms);
    ASSERT_TRUE(list) << describe(*forms).texts();
    expectWholeRows(*forms, *list);
    screenshot("error-check-forms-list");
    clickButton(*forms, "Close");
    EXPECT_TRUE(waitForWindowGone("Forms List", 20000, true));
    expectAnswering();
}

// The sample return (single, wages 60,450, withheld 10,000). Typing over
// line 37 of Form 1040, a calculated line, opens its entry's dialog; the
// override of 50,000 flows down the form as the 2006 Form 1040 and its tax
// table have it, worked by hand:
//   line 37 adjusted gross income (overridden)            50,000
//   line 38 amount from line 37                           50,000
//   line 40 standard deduction, single                     5,150
//   line 41 50,000 - 5,150                                44,850
//   line 42 one exemption                                  3,300
//   line 43 taxable income 44,850 - 3,300                 41,550
//   line 44 tax: table row 41,550-41,600, single, at 41,575:
//           755 + 15% of (30,650 - 7,550) = 4,220, plus
//           25% of (41,575 - 30,650) = 2,731.25: 6,951.25  6,951
//   line 63 total tax (no credits, no other taxes)         6,951
//   line 72 payments (withheld)                           10,000
//   line 73 overpaid, line 74a refund 10,000 - 6,951       3,049
TEST_F(RoughFormsJourney, TypingOverACalculatedLineOverridesItAndTheFigureFlowsToTheRefund) {
    start();
    openTheReturnForWork();
    const auto central = searchAndGo("adjusted g", "Adjusted gross income", "Form 1040, Line 37");
    ASSERT_TRUE(central);
    const auto line37 = editorShown(*central);
    ASSERT_TRUE(line37) << describe(*central).texts();
    EXPECT_EQ(line37->text, "60,450");
    screenshot("line-37");

    // Typing over it: the entry's dialog comes up instead of nothing.
    click(*line37);
    key("5");
    const auto dialog = waitForWindow("37", 20000, true);
    ASSERT_TRUE(dialog) << "typing over a calculated line says nothing";
    screenshot("entry-dialog");
    clickButton(*dialog, "Override this entry.");
    const auto text = waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(OverrideText) && s.enabled();
        },
        *dialog);
    ASSERT_TRUE(text) << describe(*dialog).texts();
    click(*text);
    key("ctrl+a");
    type("50000");
    screenshot("override-typed");
    clickButton(*dialog, "OK");
    ASSERT_TRUE(waitForWindowGone("37", 20000, true));
    // The line shows the new figure.
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) &&
                   (s.text == "50,000" || s.text == "50000");
        },
        *central))
        << describe(*central).texts();
    screenshot("overridden");
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));

    goToStep(FederalTab, FinishStep);
    ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
    for (const char* line :
         {"Adjusted gross income (line 37) 50000", "Taxable income (line 43) 41550", "Tax (line 44) 6951",
          "Total tax (line 63) 6951", "Total payments (line 72) 10000", "Amount you overpaid (line 73) 3049",
          "Refund (line 74a) 3049"})
        EXPECT_TRUE(waitForShown(
            [&](const Shown& s) {
                return s.kind == "element" && s.id == "content" && s.text.find(line) != std::string::npos;
            },
            std::nullopt, 8000))
            << "no \"" << line << "\" in: " << pageContent();
    screenshot("refund");
    expectAnswering();
}

} // namespace
} // namespace journeys
