// What a new user meets on the forms, on a 1280 x 1024 desktop: a jump to a
// line shows its whole box, Form 1040 and the W-2 fit their pane with their
// heads apart and print at the IRS size, the lists show their entries whole,
// and a calculated line of Form 1040 is overridden by typing over it, the
// new figure flowing down to the refund.

#include "journeys/Journey.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include <gmock/gmock.h>

#include "platform/testdriver/ChildProcess.h"

namespace journeys {
namespace {

constexpr int FederalTab = 5502, FinishStep = 5551, ShowFormButton = 6039;
constexpr int OpenButton = 6033, CloseFormButton = 6034, PrintButton = 6029, FieldEditor = 6052,
              FormsListButtons[] = {6031, 6032}, FormsList = 1175, ShoeboxTarget = 1169, OverrideText = 1047;
constexpr int ScreenWidth = 1280;
// The width of a pane's vertical scroll bar, which covers the pane's right edge.
constexpr int ScrollBar = 16;

class RoughFormsJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        useScreen(ScreenWidth, 1024);
    }

    // Help > Search: a keyword, then one of its lines, then "Go there",
    // which opens Forms Central on that line.
    std::optional<XWindowInfo> searchAndGo(const std::string& typed, const std::string& keyword,
                                           const std::string& line) {
        menu({"Help", "Search..."});
        const auto search = waitForWindow("Search", WaitMs, true);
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

    // Maximises a window with its caption's maximise box; one that covers
    // the screen already is left so.
    void maximise(const XWindowInfo& window) {
        const Screen before = describe(window);
        const int width = before.window()->width();
        if (width >= ScreenWidth)
            return;
        click(before.window()->right - 30, before.window()->top + 12);
        EXPECT_TRUE(
            waitForShown([&](const Shown& s) { return s.kind == "window" && s.width() > width; }, window))
            << "the window was not maximised";
    }

    // The form pane that holds a thing (the field editor).
    std::optional<Shown> paneHolding(const XWindowInfo& window, const Shown& thing) {
        const Screen shown = describe(window);
        const Shown* pane = shown.find([&](const Shown& s) {
            return s.kind == "window" && s.text == "Viewport" && s.left <= thing.left &&
                   s.right >= thing.right && s.top <= thing.top && s.bottom >= thing.bottom;
        });
        if (pane == nullptr)
            return std::nullopt;
        return *pane;
    }

    // A box of the amount column, in the field editor, stands whole inside
    // the pane, left of its vertical scroll bar, with no sideways scrolling.
    void expectInsideThePane(const XWindowInfo& window, const Shown& box) {
        const auto pane = paneHolding(window, box);
        ASSERT_TRUE(pane) << describe(window).texts();
        EXPECT_FALSE(pane->scrollsSideways()) << "the form is wider than its pane";
        EXPECT_GT(box.left, pane->centreX()) << "the editor is not in the amount column";
        EXPECT_GE(box.left, pane->left);
        EXPECT_LE(box.right, pane->right - ScrollBar) << "the amount box ends under the scroll bar";
    }

    // The form ends inside the pane: the columns just left of the vertical
    // scroll bar show nothing of it.
    void expectBlankLeftOfTheScrollBar(const Shown& pane) {
        Shown strip = pane;
        strip.right = pane.right - ScrollBar + 2;
        strip.left = strip.right - 8;
        EXPECT_EQ(inkIn(strip), 0) << "the form reaches the scroll bar";
    }

    // The head of a box is the row just above it. On the screen, the rule
    // right of the box stands clear of ink on both sides in that row: the
    // box's head ends before the rule and the next box's head begins after
    // it, two pixels away at least.
    void expectHeadsApartAtTheRuleRightOf(const Shown& box, int paneRight) {
        cairo_surface_t* shot = x().screenshot();
        ASSERT_NE(shot, nullptr);
        const int width = cairo_image_surface_get_width(shot);
        const unsigned char* data = cairo_image_surface_get_data(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        const int end = std::min(paneRight, width);
        const auto isDark = [&](int x, int y) {
            const std::uint32_t pixel =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
            return std::min({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) < 160;
        };
        // The rows of the head: up from the box to the rule drawn across
        // the form above it.
        std::vector<int> band;
        for (int y = box.top - 1; y > box.top - 30; --y) {
            int across = 0;
            for (int x = box.left; x < end; ++x)
                across += isDark(x, y);
            if (across >= (end - box.left) * 9 / 10)
                break;
            band.push_back(y);
        }
        const int height = static_cast<int>(band.size());
        // How many of the head's rows are dark in a column.
        const auto dark = [&](int x) {
            int rows = 0;
            for (const int y : band)
                rows += isDark(x, y);
            return rows;
        };
        int rule = box.right;
        while (rule < end && dark(rule) < height)
            ++rule;
        int after = rule;
        while (after < end && dark(after) == height)
            ++after;
        int headInk = 0, nextHeadInk = 0;
        for (int x = box.left; x < rule; ++x)
            headInk += dark(x);
        for (int x = after; x < std::min(after + 60, end); ++x)
            nextHeadInk += dark(x);
        const int clearBefore = dark(rule - 1) + dark(rule - 2);
        const int clearAfter = after + 1 < end ? dark(after) + dark(after + 1) : -1;
        cairo_surface_destroy(shot);
        ASSERT_LT(rule, end) << "no rule right of the box";
        EXPECT_GT(headInk, 0) << "the box has no head";
        EXPECT_GT(nextHeadInk, 0) << "the next box has no head";
        EXPECT_EQ(clearBefore, 0) << "the head runs into the rule at x " << rule;
        EXPECT_EQ(clearAfter, 0) << "the next head starts on the rule at x " << after;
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
    EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(*pane) > 20000; }, WaitMs))
        << "the form is not drawn";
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
    std::set<unsigned long> before;
    for (const XWindowInfo& window : x().windows())
        before.insert(window.id);
    clickControl(*central, PrintButton);
    std::optional<XWindowInfo> question;
    testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& window : x().windows())
                if (!window.overrideRedirect && !before.count(window.id))
                    question = window;
            return question.has_value() || hung();
        },
        20000);
    ASSERT_TRUE(question) << "Print asked nothing";
    waitForDrawn(*question);
    screenshot("print-question");
    key("Escape");
    EXPECT_TRUE(waitForWindowGone(question->name, WaitMs, true));
    ASSERT_TRUE(editorShown(*central));
    expectAnswering();
}

// With the window maximised, Form 1040's amount column stands inside the form
// pane, the main window's (Show Form on the refund page) and Forms Central's,
// and neither pane scrolls sideways; the W-2's heads of box 1 and box 2
// stand apart.
TEST_F(RoughFormsJourney, Form1040AndTheW2FitTheirPaneWithTheirHeadsApart) {
    start();
    openTheReturnForWork();
    maximise(mainWindow());
    goToStep(FederalTab, FinishStep);
    const auto showForm = waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(ShowFormButton) && s.visible();
    });
    ASSERT_TRUE(showForm) << describe().texts();
    click(*showForm);
    const auto firstField = editorShown(mainWindow());
    ASSERT_TRUE(firstField) << describe().texts();
    const auto mainPane = paneHolding(mainWindow(), *firstField);
    ASSERT_TRUE(mainPane) << describe().texts();
    EXPECT_FALSE(mainPane->scrollsSideways()) << "the form is wider than its pane";
    EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(*mainPane) > 20000; }, WaitMs))
        << "the form is not drawn";
    // Down to the income lines with the scroll bar; the amount column ends
    // left of the scroll bar.
    for (int page = 0; page < 3; ++page)
        click(mainPane->right - ScrollBar / 2, mainPane->bottom - 24);
    EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(*mainPane) > 20000; }, WaitMs))
        << "the form is not drawn";
    expectBlankLeftOfTheScrollBar(*mainPane);
    screenshot("main-window-1040");

    const auto central = searchAndGo("wag", "Wages", "Form 1040, Line 7 - ");
    ASSERT_TRUE(central);
    maximise(*central);
    const auto wages = editorShown(*central);
    ASSERT_TRUE(wages) << describe(*central).texts();
    expectInsideThePane(*central, *wages);
    const auto pane = paneHolding(*central, *wages);
    ASSERT_TRUE(pane);
    EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(*pane) > 20000; }, WaitMs))
        << "the form is not drawn";
    expectBlankLeftOfTheScrollBar(*pane);
    screenshot("forms-central-1040");

    // The W-2, its editor in box 1.
    clickControl(*central, CloseFormButton);
    const auto w2 = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text.starts_with("W-2 "); }, *central);
    ASSERT_TRUE(w2);
    click(*w2);
    clickControl(*central, OpenButton);
    // Tab to box 1, the sample's wages (shown formatted, or as typed while
    // the editor holds it).
    const auto isWages = [](const Shown& s) { return s.text == "60,450" || s.text == "60450"; };
    std::optional<Shown> box1 = editorShown(*central);
    for (int field = 0; field < 8 && box1 && !isWages(*box1); ++field) {
        // The editor moves to the next field: a place of its own.
        const Shown left = *box1;
        key("Tab");
        box1 = waitForShown(
            [&](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                       (s.left != left.left || s.top != left.top);
            },
            *central);
    }
    ASSERT_TRUE(box1);
    ASSERT_TRUE(isWages(*box1)) << describe(*central).texts();
    const auto w2Pane = paneHolding(*central, *box1);
    ASSERT_TRUE(w2Pane);
    EXPECT_FALSE(w2Pane->scrollsSideways()) << "the W-2 is wider than its pane";
    EXPECT_TRUE(testdriver::waitUntil([&] { return inkIn(*w2Pane) > 10000; }, WaitMs))
        << "the form is not drawn";
    screenshot("forms-central-w2");
    expectHeadsApartAtTheRuleRightOf(*box1, w2Pane->right - ScrollBar);
    expectAnswering();
}

// File > Print prints the sample's return for filing: letter pages, Form
// 1040's two pages each filling the IRS form's 7.5 inches across, from half
// an inch in, with the page's barcode read below the form, and the sample's
// figures as the 2006 Form 1040 and its tax table give them, worked by hand:
//   line 7 wages, line 22 total income, line 37 AGI         60,450
//   line 40 standard deduction, single                       5,150
//   line 42 one exemption                                    3,300
//   line 43 taxable income 60,450 - 5,150 - 3,300           52,000
//   line 44 tax: table row 52,000-52,050, single, at 52,025:
//           4,220 + 25% of (52,025 - 30,650) = 9,563.75      9,564
//   line 64 withheld, line 72 payments                      10,000
//   line 73 overpaid, line 74a refund 10,000 - 9,564           436
TEST_F(RoughFormsJourney, TheReturnPrintsForFilingAtTheIrsSizeWithItsBarcodes) {
    start();
    openTheReturnForWork();
    const auto printed = printTheReturn("60,450");
    ASSERT_TRUE(printed) << "no PDF holds the sample's wages";
    const std::filesystem::path pdf = keep(*printed, "filed.pdf");

    const std::string info = testdriver::runProgram({"pdfinfo", pdf.string()}).out;
    EXPECT_THAT(info, ::testing::HasSubstr("612 x 792 pts (letter)"));
    int pages = 0;
    std::istringstream(info.substr(info.find("Pages:") + 6)) >> pages;
    ASSERT_GT(pages, 1) << info;

    // Each page at 100 dots an inch, as a scanner reads it: the barcode in
    // the band below the form's 10 inches, the form's ink above it.
    constexpr int Dpi = 100, FormBottom = 1000, PageBottom = 1100;
    std::set<std::string> barcodes;
    for (int page = 1; page <= pages; ++page) {
        const std::string prefix = pdf.string() + "-page" + std::to_string(page);
        const std::string p = std::to_string(page);
        ASSERT_EQ(testdriver::runProgram({"pdftoppm", "-r", std::to_string(Dpi), "-f", p, "-l", p,
                                          "-singlefile", "-png", pdf.string(), prefix})
                      .exitCode,
                  0);
        ASSERT_EQ(
            testdriver::runProgram({"pdftoppm", "-r", std::to_string(Dpi), "-f", p, "-l", p, "-y",
                                    std::to_string(FormBottom), "-H", std::to_string(PageBottom - FormBottom),
                                    "-singlefile", "-png", pdf.string(), prefix + "-band"})
                .exitCode,
            0);
        std::string text;
        std::istringstream read(testdriver::runProgram({"ZXingReader", prefix + "-band.png"}).out);
        for (std::string line; std::getline(read, line);)
            if (line.starts_with("Text:") && line.find('"') != std::string::npos)
                text = line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
        if (text != "1.1:p1" && text != "1.1:p2")
            continue;
        barcodes.insert(text);
        SCOPED_TRACE(text);
        // The form's ink: from half an inch in, 7.5 inches across.
        cairo_surface_t* image = cairo_image_surface_create_from_png((prefix + ".png").c_str());
        ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        int left = 1 << 20, right = 0;
        for (int y = 0; y < std::min(FormBottom, cairo_image_surface_get_height(image)); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
                const std::uint32_t pixel =
                    reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
                if (std::min({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) < 160) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
            }
        cairo_surface_destroy(image);
        EXPECT_NEAR(left, Dpi / 2, 10);
        EXPECT_NEAR(right - left, Dpi * 7.5, 15);
    }
    EXPECT_EQ(barcodes, (std::set<std::string>{"1.1:p1", "1.1:p2"}));

    // Each figure at the end of its line's row, after the line's number.
    const std::string text = pdfText(pdf);
    const struct {
        const char* line;
        const char* figure;
    } figures[] = {{"7", "60,450"},  {"22", "60,450"}, {"37", "60,450"}, {"40", "5,150"},
                   {"42", "3,300"},  {"43", "52,000"}, {"44", "9,564"},  {"63", "9,564"},
                   {"72", "10,000"}, {"73", "436"},    {"74a", "436"}};
    for (const auto& f : figures) {
        bool found = false;
        std::istringstream rows(text);
        for (std::string row; !found && std::getline(rows, row);) {
            std::istringstream words(row);
            std::vector<std::string> all{std::istream_iterator<std::string>(words), {}};
            found = all.size() >= 2 && all[all.size() - 2] == f.line && all.back() == f.figure;
        }
        EXPECT_TRUE(found) << "line " << f.line << " does not show " << f.figure;
    }
    expectAnswering();
}

// The shoebox names the form a document's item goes on, its columns show
// their entries whole; the Error Check's list of forms shows whole rows.
TEST_F(RoughFormsJourney, TheShoeboxAndTheFormsListShowTheirEntriesWhole) {
    start();
    openTheReturnForWork();
    menu({"Tools", "Shoebox..."});
    const auto shoebox = waitForWindow("Shoebox", WaitMs, true);
    ASSERT_TRUE(shoebox);
    const auto hint = waitForShown(
        [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(ShoeboxTarget); }, *shoebox);
    ASSERT_TRUE(hint) << describe(*shoebox).texts();
    EXPECT_EQ(hint->text, "Enter this item on W-2, line 1");
    screenshot("shoebox");
    clickButton(*shoebox, "Cancel");
    ASSERT_TRUE(waitForWindowGone("Shoebox", WaitMs, true));

    const auto errors = runTheFinalErrorCheck();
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
    const auto forms = waitForWindow("Forms List", WaitMs, true);
    ASSERT_TRUE(forms);
    const auto list = waitForShown(
        [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(FormsList); }, *forms);
    ASSERT_TRUE(list) << describe(*forms).texts();
    expectWholeRows(*forms, *list);
    screenshot("error-check-forms-list");
    clickButton(*forms, "Close");
    EXPECT_TRUE(waitForWindowGone("Forms List", WaitMs, true));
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
    const auto dialog = waitForWindow("37", WaitMs, true);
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
    ASSERT_TRUE(waitForWindowGone("37", WaitMs, true));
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
