// A form kept once for each spouse, in the main window's form mode: a
// married couple's Schedule SE, reached from the entries report, lists
// "Self" and "Spouse", shows the copy picked, and its copies are deleted
// one after the other until the form alone closes: the spouse's first, or
// the taxpayer's first, after which the spouse's copy keeps its figures and
// the recent forms list still leads to it.

#include "journeys/Journey.h"

#include <fstream>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

namespace journeys {
namespace {

using ::testing::HasSubstr;

constexpr int FederalTab = 5502, FinishStep = 5551;
constexpr int FieldEditor = 6052, CopyList = 6044, DeleteForm = 6028, BackToInterview = 6034,
              RecentForms = 6030;
// Forms Central's own.
constexpr int OpenButton = 6033, CloseFormButton = 6034;

// John and Mary Sample, married filing jointly: his W-2 of $60,450 with
// $10,000 withheld, and a farm each, his with a net profit of $12,000 and
// hers of $8,000 (Schedule F is not in the installation: its line 36 is
// typed on Form 1040, line 18, and on each spouse's Schedule SE, line 1).
// Worked by hand from the 2006 Schedule SE (short) and Form 1040 with its
// tax table:
//   Schedule SE, his  line 3  12,000   line 4 x .9235 = 11,082
//                     line 5 x .153 = 1,695.55 -> 1,696   line 6  848
//   Schedule SE, hers line 3   8,000   line 4 x .9235 =  7,388
//                     line 5 x .153 = 1,130.36 -> 1,130   line 6  565
//   line 22 total income        60,450 + 20,000 = 80,450
//   line 27 half the SE tax           848 + 565 =  1,413
//   line 37 adjusted gross income                 79,037
//   line 43 taxable income  79,037 - 10,300 (standard deduction, joint)
//                                  - 6,600 (two exemptions) = 62,137
//   line 44 tax (table row 62,100-62,150, joint:
//           8,440 + 25% of 62,125 - 61,300)        8,646
//   line 58 SE tax                   1,696 + 1,130 = 2,826
//   line 63 total tax                              11,472
//   line 76 amount you owe         11,472 - 10,000 = 1,472
const char* const CouplePageLines[] = {
    "Total income (line 22) 80450",   "Adjusted gross income (line 37) 79037",
    "Taxable income (line 43) 62137", "Tax (line 44) 8646",
    "Total tax (line 63) 11472",      "Amount you owe (line 76) 1472",
};
// Both schedules deleted, no self-employment tax is left:
//   line 37 adjusted gross income                 80,450
//   line 43 taxable income  80,450 - 10,300 - 6,600 = 63,550
//   line 44 tax (table row 63,550-63,600, joint:
//           8,440 + 25% of 63,575 - 61,300)        9,009
//   line 74a refund                 10,000 - 9,009 =  991
const char* const WithoutScheduleSEPageLines[] = {
    "Adjusted gross income (line 37) 80450",
    "Taxable income (line 43) 63550",
    "Tax (line 44) 9009",
    "Total tax (line 63) 9009",
    "Refund (line 74a) 991",
};

// His Schedule SE deleted, hers is left:
//   line 27 half the SE tax                          565
//   line 37 adjusted gross income   80,450 - 565 = 79,885
//   line 43 taxable income  79,885 - 10,300 - 6,600 = 62,985
//   line 44 tax (table row 62,950-63,000, joint:
//           8,440 + 25% of 62,975 - 61,300)        8,859
//   line 58 SE tax                                 1,130
//   line 63 total tax                8,859 + 1,130 = 9,989
//   line 74a refund                 10,000 - 9,989 =    11
const char* const SpousesScheduleSEPageLines[] = {
    "Total income (line 22) 80450",   "Adjusted gross income (line 37) 79885",
    "Taxable income (line 43) 62985", "Tax (line 44) 8859",
    "Total tax (line 63) 9989",       "Refund (line 74a) 11",
};

// The printed line that holds a text; "" when none does.
std::string lineOf(const std::string& printed, const std::string& text) {
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos)
            return line;
    return "";
}

class SelfSpouseJourney : public Journey {
protected:
    // The couple's return, saved by the program (with its check value) in
    // the Returns folder of drive C:.
    std::filesystem::path writeCouplesReturn() {
        std::ifstream in(installation().sampleReturn(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        text = text.substr(0, text.rfind("<?mavlet-digest"));
        const auto replace = [&](const std::string& from, const std::string& to) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        };
        replace("<field id=\"30\" value=\"1\"/>", "<field id=\"30\" value=\"2\"/>\n"
                                                  "      <field id=\"2\" value=\"Mary\"/>\n"
                                                  "      <field id=\"4\" value=\"Sample\"/>\n"
                                                  "      <field id=\"8\" value=\"321-54-9876\"/>");
        replace(
            "<field id=\"13\" value=\"Engineer\"/>\n    </form>",
            "<field id=\"13\" value=\"Engineer\"/>\n      <field id=\"2180\" value=\"20000\"/>\n    </form>");
        replace("  </return>",
                "    <form id=\"4\" copy=\"1\">\n      <field id=\"10\" value=\"12000\"/>\n    </form>\n"
                "    <form id=\"4\" copy=\"2\">\n      <field id=\"10\" value=\"8000\"/>\n    </form>\n"
                "  </return>");
        const std::filesystem::path file = installation().driveC() / "Returns" / "Couple.m06";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << withCheckValue(text);
        return file;
    }
    // A control shown in the window (the main window when none is given).
    std::optional<Shown> shownInMain(int id, std::optional<XWindowInfo> window = std::nullopt) {
        return waitForShown(
            [&](const Shown& s) { return s.kind == "window" && s.id == std::to_string(id) && s.visible(); },
            window);
    }
    // The field editor's text, and those of the fields after it as Tab
    // takes it along (the editor's place changes at each).
    std::vector<std::string> fieldsFromTheEditor(int count,
                                                 std::optional<XWindowInfo> window = std::nullopt) {
        std::vector<std::string> texts;
        std::optional<Shown> editor = shownInMain(FieldEditor, window);
        for (int field = 0; field < count && editor; ++field) {
            texts.push_back(editor->text);
            const Shown left = *editor;
            key("Tab");
            editor = waitForShown(
                [&](const Shown& s) {
                    return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                           (s.left != left.left || s.top != left.top);
                },
                window);
        }
        return texts;
    }
    // The field editor of the window shows this text.
    bool editorShows(const std::string& text, std::optional<XWindowInfo> window = std::nullopt) {
        return waitForShown(
                   [&](const Shown& s) {
                       return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                              s.text == text;
                   },
                   window)
            .has_value();
    }
    // The copy list of the window shows this entry.
    bool copyShown(const std::string& entry, std::optional<XWindowInfo> window = std::nullopt) {
        return waitForShown(
                   [&](const Shown& s) {
                       return s.kind == "window" && s.id == std::to_string(CopyList) && s.text == entry &&
                              s.visible();
                   },
                   window)
            .has_value();
    }
    // The refund page of the Finish step, with these lines.
    template <std::size_t N>
    void expectRefundPageShows(const char* const (&lines)[N], const std::string& shot) {
        goToStep(FederalTab, FinishStep);
        ASSERT_EQ(pageHeading(), "Your Refund or Amount You Owe");
        const std::string content = pageContent();
        for (const char* line : lines)
            EXPECT_THAT(content, HasSubstr(line)) << content;
        screenshot(shot);
    }
    // Picks an entry of the form's copy list, as a person does: the list
    // opened, the entry clicked.
    void pickCopy(const std::string& entry, std::optional<XWindowInfo> window = std::nullopt) {
        ASSERT_NO_FATAL_FAILURE(chooseFromDropDown(window ? *window : mainWindow(), CopyList, entry));
        ASSERT_TRUE(copyShown(entry, window)) << "\"" << entry << "\" was not picked";
        waitForDrawn(window);
    }
    // Review Your Entries: the last entry is Mary's farm profit on her
    // Schedule SE; Go To Form beside it shows it in the main window, her
    // copy, the second, chosen in the copy list ("Spouse").
    void goToTheSpousesScheduleSE() {
        menu({"Reports", "Review Your Entries"});
        const auto report = waitForWindow("Report");
        ASSERT_TRUE(report);
        waitForDrawn(*report);
        ASSERT_TRUE(
            waitForShown([](const Shown& s) { return s.kind == "window" && s.id == "6052"; }, *report));
        key("shift+Tab");
        waitUntilTaken();
        const auto entry = waitForShown(
            [](const Shown& s) { return s.kind == "window" && s.id == "6052" && s.text == "8000"; }, *report);
        ASSERT_TRUE(entry) << describe(*report).texts();
        screenshot("entries-report");
        // The Go To Form button stands left of the entry, on its row.
        click(entry->left - 45, entry->centreY());

        ASSERT_TRUE(shownInMain(BackToInterview)) << "form mode did not come";
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(CopyList) && s.text == "Spouse";
        })) << describe().texts();
        waitForDrawn();
    }
    // The entries report the form was reached from closed, once form mode
    // has ended and it came back in front.
    void closeTheEntriesReport() {
        if (const auto report = x().waitForWindow("Report", 0)) {
            x().closeWindow(report->id);
            EXPECT_TRUE(waitForWindowGone("Report"));
        }
    }
    // The window's recent forms button: the "Recent Forms List" dialog,
    // drawn, and its lines, newest first.
    std::optional<XWindowInfo> openTheRecentFormsList(const XWindowInfo& window,
                                                      std::vector<std::string>& lines) {
        clickControl(window, RecentForms);
        const auto dialog = waitForWindow("Recent Forms List", WaitMs, true);
        if (!dialog) {
            ADD_FAILURE() << "the recent forms button showed no list";
            return std::nullopt;
        }
        if (!waitForShown([](const Shown& s) { return s.kind == "listitem" && s.selected(); }, *dialog)) {
            ADD_FAILURE() << "the recent forms list has no line selected: " << describe(*dialog).texts();
            return dialog;
        }
        waitForDrawn(*dialog);
        const Screen shown = describe(*dialog);
        for (const Shown& s : shown.all())
            if (s.kind == "listitem")
                lines.push_back(s.text);
        return dialog;
    }
    // The toolbar's Delete: the copy shown goes (a question, when one
    // comes, answered Yes).
    void deleteTheFormShown(std::optional<XWindowInfo> owner = std::nullopt) {
        std::set<unsigned long> before;
        for (const XWindowInfo& window : x().windows())
            before.insert(window.id);
        ASSERT_NO_FATAL_FAILURE(clickControl(owner ? *owner : mainWindow(), DeleteForm));
        ASSERT_TRUE(waitUntilTaken());
        for (const XWindowInfo& window : x().windows())
            if (!window.overrideRedirect && !before.count(window.id)) {
                screenshot("delete-question");
                ASSERT_NO_FATAL_FAILURE(clickButton(window, "Yes"));
                EXPECT_TRUE(waitForWindowGone(window.name, WaitMs, true));
            }
    }
};

TEST_F(SelfSpouseJourney, TheSpousesScheduleSEFromTheEntriesReportThenBothDeleted) {
    const std::filesystem::path file = writeCouplesReturn();
    startOnAnEditedReturn(file);
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(CouplePageLines, "couple-owes"));

    // Her copy, the second, from the entries report.
    ASSERT_NO_FATAL_FAILURE(goToTheSpousesScheduleSE());
    screenshot("spouse");
    EXPECT_THAT(fieldsFromTheEditor(6), ::testing::ElementsAre("8000", "", "8,000", "7,388", "1,130", "565"));

    // His copy: "Self".
    ASSERT_NO_FATAL_FAILURE(pickCopy("Self"));
    screenshot("self");
    EXPECT_THAT(fieldsFromTheEditor(6),
                ::testing::ElementsAre("12000", "", "12,000", "11,082", "1,696", "848"));

    // Hers deleted (picked again first): his is left, the list's only
    // entry, and shown.
    ASSERT_NO_FATAL_FAILURE(pickCopy("Spouse"));
    ASSERT_NO_FATAL_FAILURE(deleteTheFormShown());
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(CopyList) && s.text == "Self" && s.visible();
    })) << describe().texts();
    waitForDrawn();
    screenshot("spouse-deleted");
    EXPECT_THAT(fieldsFromTheEditor(1), ::testing::ElementsAre("12000"));

    // His deleted too: the form is gone and the interview comes back.
    ASSERT_NO_FATAL_FAILURE(deleteTheFormShown());
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; }))
        << "the interview did not come back: " << describe().texts();
    EXPECT_FALSE(describe().find([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(BackToInterview) && s.visible();
    })) << "still in form mode";
    waitForDrawn();
    screenshot("both-deleted");
    // The entries report the form was reached from comes back in front;
    // closed, the refund page is read again from the page before it.
    closeTheEntriesReport();
    ASSERT_NO_FATAL_FAILURE(pageButton("navbtnleft"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(WithoutScheduleSEPageLines, "without-schedule-se"));
    expectAnswering();
}

// His copy deleted first, while hers exists: hers keeps its figures and
// stays the spouse's, Form 1040 counts only her self-employment tax, and
// the recent forms list names her copy and opens it; then hers deleted too
// leaves no self-employment tax. Forms Central keeps the recent forms.
TEST_F(SelfSpouseJourney, TheTaxpayersScheduleSEDeletedFirstLeavesTheSpousesWithItsFigures) {
    const std::filesystem::path file = writeCouplesReturn();
    startOnAnEditedReturn(file);
    openTheReturnForWork();

    // Both copies worked on in Forms Central, his and then hers: each is a
    // recent form.
    const auto central = formsCentralOn("Schedule SE");
    ASSERT_TRUE(central);
    clickControl(*central, OpenButton);
    ASSERT_TRUE(copyShown("Self", *central)) << describe(*central).texts();
    ASSERT_TRUE(editorShows("12000", *central)) << describe(*central).texts();
    ASSERT_NO_FATAL_FAILURE(pickCopy("Spouse", *central));
    ASSERT_TRUE(editorShows("8000", *central)) << describe(*central).texts();

    // His deleted with Forms Central's Delete: hers is the copy list's only
    // entry, shown from her first line.
    ASSERT_NO_FATAL_FAILURE(pickCopy("Self", *central));
    ASSERT_NO_FATAL_FAILURE(deleteTheFormShown(*central));
    ASSERT_TRUE(copyShown("Spouse", *central)) << describe(*central).texts();
    ASSERT_TRUE(editorShows("8000", *central)) << describe(*central).texts();
    waitForDrawn(*central);
    screenshot("self-deleted");

    // The form closed, the recent forms list names her copy, the second,
    // and no first copy; opened from there, it is hers.
    clickControl(*central, CloseFormButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "listitem"; }, *central));
    std::vector<std::string> recent;
    const auto dialog = openTheRecentFormsList(*central, recent);
    ASSERT_TRUE(dialog);
    screenshot("recent-forms");
    EXPECT_THAT(recent, ::testing::Contains("Schedule SE, Copy 2"));
    EXPECT_THAT(recent, ::testing::Not(::testing::Contains("Schedule SE, Copy 1")));
    const auto hers = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text == "Schedule SE, Copy 2"; }, *dialog);
    ASSERT_TRUE(hers);
    click(*hers);
    ASSERT_NO_FATAL_FAILURE(clickButton(*dialog, "Open Form"));
    ASSERT_TRUE(copyShown("Spouse", *central)) << describe(*central).texts();
    ASSERT_TRUE(editorShows("8000", *central)) << describe(*central).texts();
    waitForDrawn(*central);
    screenshot("recent-form-opened");
    if (const auto open = x().waitForWindow("Recent Forms List", 0)) {
        x().closeWindow(open->id);
        EXPECT_TRUE(waitForWindowGone("Recent Forms List"));
    }
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));

    // Form 1040 counts her self-employment tax alone: the refund page, and
    // the printed return's line 27 (half her SE tax) and line 58.
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(SpousesScheduleSEPageLines, "spouses-only"));
    const auto pdf = printTheReturn("Mary");
    ASSERT_TRUE(pdf);
    keep(*pdf, "spouses-only.pdf");
    const std::string printed = pdfText(*pdf);
    EXPECT_THAT(lineOf(printed, "One-half of self-employment tax"), HasSubstr("565"));
    EXPECT_THAT(lineOf(printed, "Self-employment tax. Attach Schedule SE"), HasSubstr("1,130"));
    // One Schedule SE is printed, hers: his empty copy is not.
    const std::size_t schedule = printed.find("Name of person with self-employment income");
    ASSERT_NE(schedule, std::string::npos) << printed;
    EXPECT_THAT(lineOf(printed.substr(schedule), "321-54-9876"), HasSubstr("Mary Sample"));
    EXPECT_EQ(printed.find("SCHEDULE SE", schedule), std::string::npos) << "a second Schedule SE was printed";

    // Hers, still reached from her entry in the entries report, with her
    // figures; deleted with the main window's Delete, his empty copy is
    // left, shown, and no self-employment tax.
    ASSERT_NO_FATAL_FAILURE(goToTheSpousesScheduleSE());
    EXPECT_THAT(fieldsFromTheEditor(6), ::testing::ElementsAre("8000", "", "8,000", "7,388", "1,130", "565"));
    ASSERT_NO_FATAL_FAILURE(deleteTheFormShown());
    ASSERT_TRUE(copyShown("Self")) << describe().texts();
    ASSERT_TRUE(editorShows("")) << describe().texts();
    waitForDrawn();
    screenshot("hers-deleted-his-empty");
    clickControl(mainWindow(), BackToInterview);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FederalTab) && s.visible();
    })) << "the interview did not come back: "
        << describe().texts();
    closeTheEntriesReport();
    // The refund page read again from the page before it.
    ASSERT_NO_FATAL_FAILURE(pageButton("navbtnleft"));
    ASSERT_NO_FATAL_FAILURE(expectRefundPageShows(WithoutScheduleSEPageLines, "both-deleted-his-first"));
    expectAnswering();
}

} // namespace
} // namespace journeys
