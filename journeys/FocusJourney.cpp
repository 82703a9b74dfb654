// Where a person's keys go. A social security number corrected the way a
// person corrects one (Ctrl+A, then the new digits) on the interview page
// and in the form: it holds exactly the digits typed, and a full field
// rings the bell at one more digit and keeps what it holds. Windows the
// program opens or comes back to stand in front of the main window with the
// keyboard: the report of an import through the finance program's wizard,
// Review Your Entries when the tax summary read beside it closes, the memo
// pad, which takes the first keys typed. A message box of OK alone closes
// with Escape, and keys typed while it comes up answer it; an itemized list
// names its line; Enter on a focused "< Back" goes back a page.

#include "journeys/Journey.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace journeys {
namespace {

constexpr int FederalTab = 5502;
constexpr int FieldEditor = 6052, InterviewButton = 6034;
constexpr int MoneyButton = 1137;
constexpr int WizardBack = 14, WizardNext = 15, WizardImport = 16, WizardClose = 1;
constexpr int ReportClose = 6024;
constexpr int MemoText = 15, MemoClose = 1;

class FocusJourney : public Journey {
protected:
    std::string returnFile() {
        std::ifstream in(installation().sampleReturn(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The program's windows as the X server stacks them (its tree's order),
    // the one in front last; menus, lists and tips left out.
    std::vector<XWindowInfo> stacked() {
        std::vector<XWindowInfo> shown;
        for (const XWindowInfo& w : x().windows())
            if (!w.overrideRedirect && w.viewable)
                shown.push_back(w);
        return shown;
    }
    bool inFront(const XWindowInfo& window) {
        const std::vector<XWindowInfo> shown = stacked();
        return !shown.empty() && shown.back().id == window.id;
    }
    std::string stacking() {
        std::string names;
        for (const XWindowInfo& w : stacked())
            names += "\"" + w.name + "\" ";
        return names + "(front last)";
    }
    void expectInFront(const XWindowInfo& window, const std::string& what) {
        EXPECT_TRUE(testdriver::waitUntil([&] { return inFront(window) || hung(); }, WaitMs))
            << what << " is not in front: " << stacking();
    }

    std::string pageField(const std::string& name) {
        const Screen page = describe();
        const Shown* field = page.element(name);
        return field != nullptr ? field->text : "(no field " + name + ")";
    }
    std::string editorText() {
        const Screen main = describe();
        const Shown* editor = main.control(FieldEditor);
        return editor != nullptr ? editor->text : "(no editor)";
    }

    // One more digit in a full field: the bell rings, nothing changes.
    void expectOneMoreDigitRefused(const std::function<std::string()>& text, const std::string& where) {
        x().listenForBells();
        ASSERT_EQ(x().bellsRung(), 0) << "the X server tells no bells";
        const std::string before = text();
        type("5");
        EXPECT_GE(x().bellsRung(1, WaitMs), 1) << "a tenth digit " << where << " made no sound";
        EXPECT_EQ(text(), before) << "a tenth digit " << where << " changed the number";
    }

    // Saved (`save` does it as a person does), the return's file on disk
    // holds `entry`; File > Exit, and the program started again.
    void saveLeaveAndStartAgain(const std::function<void()>& save, const std::string& entry) {
        const std::string before = returnFile();
        save();
        ASSERT_TRUE(testdriver::waitUntil([&] { return returnFile() != before || hung(); }, WaitMs))
            << "the return was not saved";
        EXPECT_NE(returnFile().find(entry), std::string::npos) << "the saved return lacks " << entry;
        ASSERT_NO_FATAL_FAILURE(exitSavingAndStartAgain());
    }

    // The main window in form mode on the taxpayer information worksheet,
    // its first field in the editor.
    void showTheWorksheet() {
        clickControl(mainWindow(), FederalTab);
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == "Your Name and Social Security Number";
        }));
        ASSERT_NO_FATAL_FAILURE(showTheWholeForm());
    }
};

class FieldKeysSession : public FocusJourney {};

// The form's number corrected, then the page's, saved; started again, the
// return holds the last number typed.
TEST_F(FieldKeysSession, CtrlAThenNineDigitsGiveExactlyThoseDigitsAndATenthRingsTheBell) {
    start();
    openTheReturnForWork();

    // In the form: the number's field, a click in it for the caret, Ctrl+A.
    ASSERT_NO_FATAL_FAILURE(showTheWorksheet());
    for (int field = 0; field < 4; ++field)
        key("Tab");
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == "123-45-6789";
    })) << "the form's number is not in the editor: "
        << editorText();

    // A number the return does not take: its message, of OK alone, goes
    // with Escape; typed at once after the number, Enter answers it too.
    for (const char* answer : {"Escape", "Return"}) {
        SCOPED_TRACE(answer);
        key("ctrl+a");
        type("000123456");
        key("Tab");
        if (std::string(answer) == "Escape")
            ASSERT_TRUE(waitForMessage("Blank or invalid SSN"));
        key(answer);
        EXPECT_TRUE(waitForMessageGone("Blank or invalid SSN")) << answer << " left the message up";
        expectAnswering();
        EXPECT_EQ(editorText(), "000-12-3456") << "the key went past the message";
    }
    screenshot("refused-number-answered");

    {
        const Screen form = describe();
        const Shown* editor = form.control(FieldEditor);
        ASSERT_NE(editor, nullptr);
        click(editor->left + 30, editor->centreY());
    }
    key("ctrl+a");
    type("345678912");
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == "345-67-8912";
    })) << editorText();
    screenshot("form-number-typed");
    ASSERT_NO_FATAL_FAILURE(expectOneMoreDigitRefused([&] { return editorText(); }, "in the form"));
    key("Tab");
    waitUntilTaken();

    // On the page: a click puts the caret in the number, Ctrl+A takes it all.
    clickControl(mainWindow(), InterviewButton);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.7" && s.text == "345-67-8912";
    })) << describe().texts();
    {
        const Screen page = describe();
        const Shown* ssn = page.element("92.7");
        ASSERT_NE(ssn, nullptr);
        click(ssn->left + 20, ssn->centreY());
    }
    key("ctrl+a");
    type("234567891");
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.7" && s.text == "234-56-7891";
    })) << pageField("92.7");
    screenshot("page-number-typed");
    ASSERT_NO_FATAL_FAILURE(expectOneMoreDigitRefused([&] { return pageField("92.7"); }, "on the page"));
    key("Tab");
    waitUntilTaken();

    ASSERT_NO_FATAL_FAILURE(saveLeaveAndStartAgain([this] { key("ctrl+s"); }, "234-56-7891"));
    if (describe().button("Start My Return") != nullptr)
        openTheReturnForWork();
    clickControl(mainWindow(), FederalTab);
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.7" && s.text == "234-56-7891";
    })) << pageField("92.7");
    expectAnswering();
}

class WindowsInFrontSession : public FocusJourney {};

// The finance program's statements imported through its wizard: the report
// of what came in stands in front when the wizard closes. Review Your
// Entries, the tax summary over it from the Reports menu, closed: the report
// is in front again. The memo pad from the Tools menu takes the note typed
// at once; saved with the return, it is there when the program starts
// again.
TEST_F(WindowsInFrontSession, ReportsAndTheMemoPadStandInFrontWithTheKeyboard) {
    std::filesystem::copy_file(moneyPartnerLibrary(), installation().programFolder() / "MoneyTaxPartner.so",
                               std::filesystem::copy_options::overwrite_existing);
    start();
    openTheReturnForWork();

    menu({"File", "Import Financial Information..."});
    const auto format = waitForWindow("Import Financial Information");
    ASSERT_TRUE(format);
    clickControl(*format, MoneyButton);
    clickButton(*format, "OK");
    const auto wizard = waitForWindow("Money 2007 Import");
    ASSERT_TRUE(wizard);
    clickControl(*wizard, WizardNext);
    const auto sample = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text == "Statements2006.ofx"; }, *wizard);
    ASSERT_TRUE(sample) << describe(*wizard).texts();
    click(*sample);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text == "Statements2006.ofx" && s.selected(); },
        *wizard))
        << describe(*wizard).texts();
    clickControl(*wizard, WizardNext);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text == "CHECKING 000123"; }, *wizard));
    clickControl(*wizard, WizardNext);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(WizardImport) && s.visible();
        },
        *wizard));
    clickControl(*wizard, WizardImport);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(WizardClose) && s.visible();
        },
        *wizard));
    clickControl(*wizard, WizardClose);
    ASSERT_TRUE(waitForWindowGone("Money 2007 Import"));
    const auto imported = waitForWindow("Report", WaitMs);
    ASSERT_TRUE(imported);
    expectInFront(*imported, "the import's report");
    waitForDrawn(*imported);
    screenshot("import-report");
    clickControl(*imported, ReportClose);
    ASSERT_TRUE(waitForWindowGone("Report"));

    menu({"Reports", "Review Your Entries"});
    const auto report = waitForWindow("Mavlet Report2006", WaitMs, true);
    ASSERT_TRUE(report);
    expectInFront(*report, "Review Your Entries");
    menu({"Reports", "View Tax Summary"});
    const auto summary = waitForWindow("Tax Summary", WaitMs, true);
    ASSERT_TRUE(summary);
    expectInFront(*summary, "the tax summary");
    waitForDrawn(*summary);
    screenshot("summary-over-the-report");
    clickControl(*summary, ReportClose);
    ASSERT_TRUE(waitForWindowGone("Tax Summary", WaitMs, true));
    expectInFront(*report, "Review Your Entries, after the tax summary closed,");
    waitForDrawn(*report);
    screenshot("report-again");
    clickControl(*report, ReportClose);
    ASSERT_TRUE(waitForWindowGone("Mavlet Report2006", WaitMs, true));

    // The memo pad: the keys typed as it comes up are its note.
    key("ctrl+m");
    const auto pad = waitForWindow("Memo Pad");
    ASSERT_TRUE(pad);
    type("Receipts in the blue folder");
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) { return s.isClass("Edit") && s.text == "Receipts in the blue folder"; }, *pad))
        << describe(*pad).texts();
    expectInFront(*pad, "the memo pad");
    screenshot("memo-typed");
    clickControl(*pad, MemoClose);
    ASSERT_TRUE(waitForWindowGone("Memo Pad"));

    ASSERT_NO_FATAL_FAILURE(saveLeaveAndStartAgain(
        [this] {
            menu({"File", "Save"});
        },
        "Receipts in the blue folder"));
    menu({"Tools", "Memo Pad"});
    const auto again = waitForWindow("Memo Pad");
    ASSERT_TRUE(again);
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) { return s.isClass("Edit") && s.text == "Receipts in the blue folder"; }, *again))
        << describe(*again).texts();
    expectAnswering();
}

// Ctrl+A on a deduction's line, where the Edit menu offers Add Itemized
// List: the entry's dialog opens on it, captioned by the line's number. In the review
// wizard, Enter on "< Back" with the focus goes back a page, as its click
// does.
TEST_F(FocusJourney, CtrlAOpensTheItemizedListOfItsLineAndEnterOnBackGoesBack) {
    constexpr int DeductionsStep = 5547;
    constexpr int ReviewNext = 12 + 3, ReviewBack = 12 + 2, QuestionBox = 12 + 6;
    start();
    openTheReturnForWork();
    goToStep(FederalTab, DeductionsStep);
    ASSERT_EQ(pageHeading(), "Itemized Deductions");
    {
        const Screen page = describe();
        const Shown* medical = page.element("2.1");
        ASSERT_NE(medical, nullptr) << page.texts();
        click(*medical);
    }
    const std::vector<XWindowInfo> before = stacked();
    key("ctrl+a");
    std::optional<XWindowInfo> list;
    testdriver::waitUntil(
        [&] {
            for (const XWindowInfo& w : stacked())
                if (w.id != mainWindow().id && describe(w).texts().find("Carry To Form") != std::string::npos)
                    list = w;
            return list.has_value() || hung();
        },
        WaitMs);
    ASSERT_TRUE(list) << "Ctrl+A opened no itemized list: " << stacking();
    waitForDrawn(*list);
    screenshot("itemized-list");
    // Captioned by the entry's line number, as every entry's dialog is.
    EXPECT_EQ(list->name, "1");
    clickButton(*list, "Cancel");
    ASSERT_TRUE(testdriver::waitUntil([&] { return stacked().size() == before.size() || hung(); }, WaitMs));

    menu({"Help", "Professional Review", "Request a Review"});
    const auto wizard = waitForWindow("Mavlet Professional Review", WaitMs);
    ASSERT_TRUE(wizard);
    clickControl(*wizard, ReviewNext);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(QuestionBox) && s.visible();
        },
        *wizard));
    for (int press = 0; press < 10; ++press) {
        const Screen shown = describe(*wizard);
        const Shown* focused = shown.find([](const Shown& s) { return s.focused(); });
        if (focused != nullptr && focused->id == std::to_string(ReviewBack))
            break;
        key("Tab");
        waitUntilTaken();
    }
    {
        const Screen shown = describe(*wizard);
        const Shown* back = shown.control(ReviewBack);
        ASSERT_TRUE(back != nullptr && back->focused()) << "Tab never reached Back: " << shown.texts();
    }
    screenshot("back-focused");
    key("Return");
    // Next shows on the question page too: the page is read once the
    // program has taken the key.
    waitUntilTaken();
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(ReviewNext) && s.visible();
        },
        *wizard));
    EXPECT_EQ(describe(*wizard).control(QuestionBox), nullptr) << "Enter on Back stayed on the question page";
    screenshot("back-again");
    x().closeWindow(wizard->id);
    // Closing the wizard may ask first: the question is answered when it
    // comes before the wizard has gone.
    std::optional<XWindowInfo> question;
    testdriver::waitUntil(
        [&] {
            question = x().waitForWindow("Mavlet", 0, true);
            return question || !x().waitForWindow("Mavlet Professional Review", 0) || hung();
        },
        WaitMs);
    if (question)
        clickButton(*question, "Yes");
    EXPECT_TRUE(waitForWindowGone("Mavlet Professional Review"));
    expectAnswering();
}

} // namespace
} // namespace journeys
