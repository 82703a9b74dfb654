// The program's own windows as a person meets them. Reports: every entry of
// the Reports menu opens its report or says why there is none, and every
// report window closes with its Close button; Go To Form takes the main
// window to the line, Interview brings the report back, and another report
// then shows; a report left behind the main window closes once a window
// manager brings it forward. Forms Central maximised keeps the field being
// typed in drawn; every form of Forms Central opens at its left edge.

#include "journeys/Journey.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace journeys {
namespace {

constexpr int CloseButton = 6024, FieldEditor = 6052, InterviewButton = 6034, OpenButton = 6033,
              CloseFormButton = 6034;
// The width of a vertical scroll bar.
constexpr int ScrollBar = 16;
// The main window's State tab; Forms Central's tabs of the federal and the
// California return's forms.
constexpr int FederalForms = 5600, CaliforniaForms = 5601;

// What an entry of the Reports menu opens on the sample return: a report
// window (closed with its Close button) or a message saying why there is
// nothing to report (closed with OK).
struct ReportCase {
    const char* entry;
    const char* window;
    const char* says; // a part of the message, or nothing for a report window
};

const ReportCase Reports[] = {
    {"Review Last Year's Data", "Mavlet", "choosing Import Last Year's Tax Data from the File menu"},
    {"Compare To Last Year's Data", "Mavlet", "choosing Import Last Year's Tax Data from the File menu"},
    {"Review Financial Imports", "Mavlet", "Import Financial Information from the File menu"},
    {"Review Gleanary Imports", "Mavlet", "If you used Gleanary"},
    {"Review Your Entries", "Mavlet Report2006", nullptr},
    {"View Tax Summary", "Tax Summary", nullptr},
};

class WindowsJourney : public Journey {
protected:
    // The program's top-level windows as the screen stacks them, the
    // topmost last (menus, lists and tips left out).
    std::vector<XWindowInfo> stacked() {
        std::vector<XWindowInfo> shown;
        for (const XWindowInfo& w : x().windows())
            if (!w.overrideRedirect)
                shown.push_back(w);
        return shown;
    }
    bool onTop(const XWindowInfo& window) {
        const std::vector<XWindowInfo> shown = stacked();
        return !shown.empty() && shown.back().id == window.id;
    }
    bool isShown(const XWindowInfo& window) {
        for (const XWindowInfo& w : stacked())
            if (w.id == window.id)
                return true;
        return false;
    }

    // Waits until the window's picture stays the same between two looks
    // (a screenshot taken then shows it drawn whole).
    void waitUntilDrawn(const XWindowInfo& window) {
        const std::optional<Shown> whole =
            describe(window).window() ? std::optional<Shown>(*describe(window).window()) : std::nullopt;
        if (!whole)
            return;
        long before = -1;
        testdriver::waitUntil(
            [&] {
                expectAnswering();
                const long now = inkIn(*whole);
                const bool same = now == before;
                before = now;
                return same || hung();
            },
            10000);
    }

    // The report window's field editor, once the report's first field is in
    // it: the report has come.
    std::optional<Shown> reportShown(const XWindowInfo& report) {
        return waitForShown(
            [](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && !s.text.empty();
            },
            report);
    }

    // The window's Close button pressed; the window goes, and the program
    // is done with its going: it activates the window below and raises it
    // as it closes this one, and on a busy machine that raise can reach the
    // screen after the window's going, over whatever the journey raised
    // meanwhile.
    void closeWithItsCloseButton(const XWindowInfo& window) {
        clickControl(window, CloseButton);
        EXPECT_TRUE(testdriver::waitUntil([&] { return !isShown(window) || hung(); }, WaitMs))
            << window.name << " did not close with its Close button";
        expectAnswering();
    }

    // Review Your Entries: Tab through its fields to the W-2's wages, then
    // the Go To Form button at the line's left.
    void goToTheWagesForm(const XWindowInfo& report) {
        std::optional<Shown> editor;
        for (int step = 0; step < 20; ++step) {
            editor = waitForShown(
                [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(FieldEditor); },
                report);
            if (!editor || editor->text == "60450")
                break;
            const std::string was = editor->text;
            key("Tab");
            waitForShown(
                [&](const Shown& s) {
                    return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text != was;
                },
                report, 5000);
        }
        ASSERT_TRUE(editor && editor->text == "60450") << describe(report).texts();
        // The button stands 8 pixels left of the field, 66 wide.
        click(editor->left - 8 - 33, editor->centreY());
    }
};

// Each entry of the Reports menu on the sample return: the report window
// shows its report and closes with Close; a report there is nothing for says
// so and closes with OK.
TEST_F(WindowsJourney, EveryReportOfTheReportsMenuOpensAndClosesWithItsButton) {
    start();
    openTheReturnForWork();
    for (const ReportCase& row : Reports) {
        SCOPED_TRACE(row.entry);
        menu({"Reports", row.entry});
        const auto window = waitForWindow(row.window, WaitMs, true);
        ASSERT_TRUE(window);
        screenshot(row.entry);
        if (row.says != nullptr) {
            EXPECT_TRUE(describe(*window).containing("window", row.says)) << describe(*window).texts();
            clickButton(*window, "OK");
            EXPECT_TRUE(waitForWindowGone(row.window, WaitMs, true));
            continue;
        }
        if (describe(*window).control(FieldEditor) != nullptr)
            EXPECT_TRUE(reportShown(*window)) << describe(*window).texts();
        else
            EXPECT_GT(inkIn(*describe(*window).window()), 2000) << "the window shows nothing";
        closeWithItsCloseButton(*window);
    }
    expectAnswering();
}

// Review Your Entries, Go To Form on the wages: the main window shows the
// W-2 with the wages in the editor. Interview brings the report back; then
// the tax summary shows, and closes with Close, and the report is in front
// again and closes with Close; another report after Go To Form and back
// replaces the one shown.
TEST_F(WindowsJourney, GoToFormFromAReportThenBackThenAnotherReportShows) {
    start();
    openTheReturnForWork();
    menu({"Reports", "Review Your Entries"});
    const auto report = waitForWindow("Mavlet Report2006", WaitMs, true);
    ASSERT_TRUE(report);
    ASSERT_TRUE(reportShown(*report));

    ASSERT_NO_FATAL_FAILURE(goToTheWagesForm(*report));
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == "60450";
    })) << "the main window is not at the wages: "
        << describe().texts();
    EXPECT_TRUE(testdriver::waitUntil([&] { return onTop(mainWindow()) || hung(); }, WaitMs))
        << "the main window did not come forward";
    waitUntilDrawn(mainWindow());
    screenshot("wages-form");

    clickControl(mainWindow(), InterviewButton);
    EXPECT_TRUE(testdriver::waitUntil([&] { return onTop(*report) || hung(); }, WaitMs))
        << "the report did not come back when the form closed";
    screenshot("report-back");

    menu({"Reports", "View Tax Summary"});
    const auto summary = waitForWindow("Tax Summary", WaitMs, true);
    ASSERT_TRUE(summary);
    EXPECT_TRUE(testdriver::waitUntil([&] { return onTop(*summary) || hung(); }, WaitMs));
    waitUntilDrawn(*summary);
    EXPECT_GT(inkIn(*describe(*summary).window()), 2000) << "the tax summary shows nothing";
    screenshot("tax-summary");
    closeWithItsCloseButton(*summary);

    // The report the summary was read beside is in front again.
    ASSERT_TRUE(isShown(*report));
    EXPECT_TRUE(testdriver::waitUntil([&] { return onTop(*report) || hung(); }, WaitMs))
        << "the report did not come back when the tax summary closed";
    screenshot("report-back-after-summary");
    closeWithItsCloseButton(*report);

    // Go To Form and back, then the same report again: it replaces the one
    // shown.
    menu({"Reports", "Review Your Entries"});
    const auto first = waitForWindow("Mavlet Report2006", WaitMs, true);
    ASSERT_TRUE(first);
    ASSERT_TRUE(reportShown(*first));
    ASSERT_NO_FATAL_FAILURE(goToTheWagesForm(*first));
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == "60450";
    }));
    clickControl(mainWindow(), InterviewButton);
    ASSERT_TRUE(testdriver::waitUntil([&] { return onTop(*first) || hung(); }, WaitMs));
    menu({"Reports", "Review Your Entries"});
    std::optional<XWindowInfo> second;
    testdriver::waitUntil(
        [&] {
            second = x().waitForWindow("Mavlet Report2006", 0, true);
            return (second && second->id != first->id) || hung();
        },
        20000);
    ASSERT_TRUE(second && second->id != first->id) << "no new report window came";
    EXPECT_FALSE(isShown(*first)) << "the report shown before stays";
    EXPECT_TRUE(reportShown(*second));
    screenshot("entries-again");
    closeWithItsCloseButton(*second);
    expectAnswering();
}

// The form pane of Forms Central: the viewport that holds the field editor,
// or the widest one when no field is edited.
std::optional<Shown> formPane(const Screen& central) {
    const Shown* editor = central.control(FieldEditor);
    const Shown* pane = central.find([&](const Shown& s) {
        if (s.kind != "window" || s.text != "Viewport" || s.width() < 400 || s.height() < 300)
            return false;
        return editor == nullptr || (s.left <= editor->left && s.right >= editor->right &&
                                     s.top <= editor->top && s.bottom >= editor->bottom);
    });
    return pane ? std::optional<Shown>(*pane) : std::nullopt;
}

// Help > Search lands on Schedule SE's line 5, the last column of the form:
// the form shows from its left edge with the line's box whole. Then each
// form of the list opens at its left edge.
TEST_F(WindowsJourney, EveryFormOfFormsCentralOpensAtItsLeftEdge) {
    start();
    openTheReturnForWork();
    const auto central = searchAndGoThere("self-emp", "Self-employment tax", "Schedule SE, Line 5");
    ASSERT_TRUE(central);
    const auto box = waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
        },
        *central);
    ASSERT_TRUE(box) << describe(*central).texts();
    waitUntilDrawn(*central);
    const auto searched = formPane(describe(*central));
    ASSERT_TRUE(searched) << describe(*central).texts();
    EXPECT_FALSE(searched->scrolledSideways()) << "Schedule SE opens scrolled sideways";
    EXPECT_LE(box->right, searched->right) << "line 5's box is cut at the pane's edge";
    screenshot("schedule-se-line-5");
    clickControl(*central, CloseFormButton);

    std::vector<std::string> forms;
    const auto first = waitForShown([](const Shown& s) { return s.kind == "listitem"; }, *central);
    ASSERT_TRUE(first) << describe(*central).texts();
    const Screen list = describe(*central);
    for (const Shown& s : list.all())
        if (s.kind == "listitem")
            forms.push_back(s.text);
    ASSERT_GE(forms.size(), 10u);
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        const auto entry =
            waitForShown([&](const Shown& s) { return s.kind == "listitem" && s.text == form; }, *central);
        ASSERT_TRUE(entry) << describe(*central).texts();
        click(*entry);
        clickControl(*central, OpenButton);
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(CloseFormButton); },
            *central));
        waitUntilDrawn(*central);
        const auto pane = formPane(describe(*central));
        ASSERT_TRUE(pane) << describe(*central).texts();
        EXPECT_FALSE(pane->scrolledSideways()) << "the form opens scrolled sideways";
        EXPECT_FALSE(pane->scrollsSideways()) << "the form is wider than its pane";
        screenshot(form.substr(0, form.find(" (")));
        clickControl(*central, CloseFormButton);
        ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem"; }, *central));
    }
    expectAnswering();
}

// A form of Forms Central's list and the Tabs from the field it opens on
// (its first one a person can type in) to a box of its amount column (the
// right-hand one where there are two).
struct AmountColumnCase {
    const char* form;
    int tabs;
    int returnTab = FederalForms; // the tab above the list of the return's forms
};

const AmountColumnCase AmountColumns[] = {
    {"Schedule A", 3},
    {"Schedule B", 1},
    {"Schedule C", 15},
    {"Charitable Contributions", 2},
    {"Schedule SE", 0},
    {"Form 8812", 0},
    {"Form 540", 0, CaliforniaForms},
};

// With the California return prepared too, each form opened from the list:
// Tab walks the field editor from the field the form opens on to a box of
// its amount column. Every box on the way, the amount box last, stands whole
// in the pane left of its vertical scroll bar, and the pane never scrolls
// sideways.
TEST_F(WindowsJourney, TheAmountColumnOfEachFormStandsInsideFormsCentral) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(prepareTheCaliforniaReturn());
    menu({"Forms", "Open Forms..."});
    const auto central = waitForWindow("Forms Central");
    ASSERT_TRUE(central);
    const auto isEditor = [](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
    };
    for (const AmountColumnCase& amounts : AmountColumns) {
        SCOPED_TRACE(amounts.form);
        clickControl(*central, amounts.returnTab);
        const auto entry = waitForShown(
            [&](const Shown& s) { return s.kind == "listitem" && s.text.starts_with(amounts.form); },
            *central);
        ASSERT_TRUE(entry) << describe(*central).texts();
        click(*entry);
        clickControl(*central, OpenButton);
        auto box = waitForShown(isEditor, *central);
        ASSERT_TRUE(box) << describe(*central).texts();
        for (int tab = 0;; ++tab) {
            waitUntilDrawn(*central);
            const Screen shown = describe(*central);
            const Shown* editor = shown.find(isEditor);
            ASSERT_NE(editor, nullptr) << shown.texts();
            const auto pane = formPane(shown);
            ASSERT_TRUE(pane) << shown.texts();
            EXPECT_FALSE(pane->scrolledSideways()) << "after " << tab << " Tabs";
            EXPECT_FALSE(pane->scrollsSideways()) << "the form is wider than its pane";
            EXPECT_LE(editor->right, pane->right - ScrollBar) << "the box after " << tab << " Tabs is cut";
            EXPECT_GE(editor->left, pane->left);
            if (tab == amounts.tabs) {
                EXPECT_GT(editor->left, pane->left + pane->width() * 3 / 4)
                    << "the box after " << tab << " Tabs is not in the amount column";
                break;
            }
            const Shown was = *editor;
            key("Tab");
            waitForShown(
                [&](const Shown& s) { return isEditor(s) && (s.top != was.top || s.left != was.left); },
                *central, 5000);
        }
        screenshot(amounts.form);
        clickControl(*central, CloseFormButton);
        ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem"; }, *central));
    }
    expectAnswering();
}

// F1 on a form line in the main window: Go To Form from Review Your Entries
// puts the W-2's wages in the form view, where F1 opens the W-2's help (the
// line has none of its own); Jump To Related then goes to Form 1040, line 7,
// where F1 opens that line's help, and on line 8a, which has none, the
// form's.
TEST_F(WindowsJourney, F1OnAFormLineInTheMainWindowOpensTheLinesHelpOrElseTheForms) {
    start();
    openTheReturnForWork();
    menu({"Reports", "Review Your Entries"});
    const auto report = waitForWindow("Mavlet Report2006", WaitMs, true);
    ASSERT_TRUE(report);
    ASSERT_TRUE(reportShown(*report));
    ASSERT_NO_FATAL_FAILURE(goToTheWagesForm(*report));
    const auto wages = waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == "60450";
    });
    ASSERT_TRUE(wages) << describe().texts();
    click(*wages);

    const auto expectF1Opens = [&](const std::string& heading, const std::string& shot) {
        key("F1");
        const auto help = waitForWindow("Help Central");
        ASSERT_TRUE(help);
        EXPECT_TRUE(waitForShown(
            [&](const Shown& s) { return s.kind == "element" && s.klass == "h1" && s.text == heading; },
            *help))
            << describe(*help).texts();
        waitUntilDrawn(*help);
        screenshot(shot);
        x().closeWindow(help->id);
        ASSERT_TRUE(waitForWindowGone("Help Central"));
    };
    ASSERT_NO_FATAL_FAILURE(expectF1Opens("Form W-2", "w2-wages-f1"));

    key("ctrl+j");
    const auto related = waitForWindow("Entries Related to this Line");
    ASSERT_TRUE(related);
    const auto to = waitForShown(
        [](const Shown& s) {
            return s.kind == "listitem" && s.text.find("1040, line 7") != std::string::npos;
        },
        *related);
    ASSERT_TRUE(to) << describe(*related).texts();
    click(*to);
    clickButton(*related, "Go There");
    ASSERT_TRUE(waitForWindowGone("Entries Related to this Line"));
    const auto line7 = waitForShown([&](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == "60,450" &&
               (s.left != wages->left || s.top != wages->top);
    });
    ASSERT_TRUE(line7) << describe().texts();
    screenshot("form-1040-line-7");
    ASSERT_NO_FATAL_FAILURE(expectF1Opens("Form 1040, Line 7: Wages, salaries, tips, etc.", "line-7-f1"));

    // The next line, 8a, has no help of its own: the form's.
    key("Tab");
    ASSERT_TRUE(waitForShown([&](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.top > line7->top;
    })) << describe().texts();
    ASSERT_NO_FATAL_FAILURE(expectF1Opens("Instructions for Form 1040", "line-8a-f1"));
    expectAnswering();
}

// The tax summary's Help: Help Central shows the summary's page, and the
// page names the lines the summary shows and none it does not (the summary
// shows wages, never interest or dividends).
TEST_F(WindowsJourney, TheTaxSummarysHelpNamesTheLinesItShows) {
    constexpr int SummaryHelpButton = 6019;
    start();
    openTheReturnForWork();
    menu({"Reports", "View Tax Summary"});
    const auto summary = waitForWindow("Tax Summary", WaitMs, true);
    ASSERT_TRUE(summary);
    clickControl(*summary, SummaryHelpButton);
    const auto help = waitForWindow("Help Central");
    ASSERT_TRUE(help);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) { return s.kind == "element" && s.klass == "h1" && s.text == "The Tax Summary"; },
        *help))
        << describe(*help).texts();
    // The page's words, as the installation holds the page shown.
    std::ifstream page(std::string(MAVLET_SOURCE_DIR) + "/install/help/us/taxsummary.htm");
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    for (const char* named : {"wages", "adjusted gross income", "deduction and exemptions", "taxable income",
                              "credits", "withholding and payments", "refund or the amount you owe"})
        EXPECT_NE(text.find(named), std::string::npos) << named;
    for (const char* absent : {"interest", "dividends"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    screenshot("summary-help");
    x().closeWindow(help->id);
    ASSERT_TRUE(waitForWindowGone("Help Central"));
    closeWithItsCloseButton(*summary);
    expectAnswering();
}

// A form of Forms Central with a filled field in the editor, the window
// then maximised: the field still shows its text (read from the screen), as
// it did before.
struct FocusedFieldCase {
    const char* form;  // as the list of forms names it
    int tabs;          // from the field the form opens on to the one typed in
    const char* typed; // typed into it, or nothing: the return's own entry
    const char* text;  // the field's text
};

class FocusedFieldJourney : public WindowsJourney, public ::testing::WithParamInterface<FocusedFieldCase> {};

TEST_P(FocusedFieldJourney, StaysDrawnWhenFormsCentralIsMaximised) {
    start();
    openTheReturnForWork();
    const auto central = formsCentralOn(GetParam().form);
    ASSERT_TRUE(central);
    clickControl(*central, OpenButton);
    ASSERT_TRUE(waitForShown(
        [&](const Shown& s) { return s.kind == "window" && s.id == std::to_string(FieldEditor); }, *central))
        << describe(*central).texts();
    for (int tab = 0; tab < GetParam().tabs; ++tab)
        key("Tab");
    if (GetParam().typed != nullptr) {
        type(GetParam().typed);
        key("Tab");
        key("shift+Tab");
    }
    const auto field = waitForShown(
        [&](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == GetParam().text;
        },
        *central);
    ASSERT_TRUE(field) << describe(*central).texts();
    ASSERT_TRUE(field->focused());
    ASSERT_TRUE(testdriver::waitUntil([&] { return inkIn(*field) > 20; }, WaitMs))
        << "the field is not drawn";
    screenshot("before");

    // The maximise box, left of the close box in the window's caption.
    const Screen before = describe(*central);
    click(before.window()->right - 30, before.window()->top + 12);
    const auto maximised = waitForShown(
        [&](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) &&
                   (s.left != field->left || s.top != field->top);
        },
        *central);
    ASSERT_TRUE(maximised) << "the window was not maximised";
    EXPECT_EQ(maximised->text, GetParam().text);
    EXPECT_TRUE(maximised->focused());
    waitUntilDrawn(*central);
    EXPECT_GT(inkIn(*maximised), 20) << "the field is drawn empty after maximising";
    screenshot("maximised");
    expectAnswering();
}

INSTANTIATE_TEST_SUITE_P(Forms, FocusedFieldJourney,
                         ::testing::Values(FocusedFieldCase{"Form 1040", 0, nullptr, "John"},
                                           FocusedFieldCase{"Schedule C", 1, "Consulting", "Consulting"}),
                         [](const ::testing::TestParamInfo<FocusedFieldCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.form))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
} // namespace journeys
