// Cut, Copy and Paste as a person uses them on the fields of every window
// that shows a form: the main window's form, the Error Check window and
// Forms Central, by the Edit menu, the field's context menu and the keys
// (Ctrl+C and Ctrl+V; Ctrl+Insert, Shift+Delete and Shift+Insert), and in
// the text box of a line's entry dialog. The W-2 page of the interview
// stays behind them with its employer's input the page's active element:
// what is pasted lands in the field being typed in, never in that input.
// The context menu of a form scrolled down opens at the pointer. A new
// return is saved under a name before anything is typed into it, where no
// Returns folder exists yet: no question about the folder, the file is
// there and opens when the program starts on it.

#include "journeys/Journey.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace journeys {
namespace {

namespace fs = std::filesystem;

constexpr int FederalTab = 5502, IncomeStep = 5545;
constexpr int FieldEditor = 6052, BackToTheInterview = 6034, OpenButton = 6033, CloseFormButton = 6034;
constexpr int FormsListButtons[] = {6031, 6032}, SaveAsName = 1067, OverrideText = 1047;
// The W-2 page's input of the employer's name.
constexpr char EmployerInput[] = "52.62";
// Typed over the employer's name in each window's form, copied and pasted
// back; a text the interview's input never holds.
constexpr char Marker[] = "Lakeside Schools";

class EditCommandsSession : public Journey {
protected:
    // The field editor of a form window as it shows now.
    std::optional<Shown> editorIn(const XWindowInfo& window) {
        return waitForShown(
            [](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
            },
            window);
    }
    // Waits until the window's field editor shows the text.
    bool editorShows(const XWindowInfo& window, const std::string& text) {
        return waitForShown(
                   [&](const Shown& s) {
                       return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                              s.text == text;
                   },
                   window, 15000)
            .has_value();
    }
    // Tab from field to field until the editor is on the one showing the
    // text (a form's fields in their order, a dozen at most).
    void tabTo(const XWindowInfo& window, const std::string& text) {
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() &&
                       s.focused();
            },
            window))
            << "the form's field does not have the keys: " << describe(window).texts();
        for (int field = 0; field < 12; ++field) {
            const auto editor = editorIn(window);
            ASSERT_TRUE(editor) << describe(window).texts();
            if (editor->text == text)
                return;
            key("Tab");
            waitUntilTaken();
        }
        FAIL() << "no field shows \"" << text << "\": " << describe(window).texts();
    }
    // In the field the editor is on, showing `original`: the marker typed
    // over it and selected, copied, deleted and pasted back, each as `copy`
    // and `paste` do it; the field shows the marker again. Then it is
    // selected and deleted once more and pasted by the field's context
    // menu. Last the original is typed back and Tab stores it, so that the
    // return is as it was.
    void copyAndPaste(const XWindowInfo& window, const std::string& original, const std::string& step,
                      const std::function<void()>& copy, const std::function<void()>& paste) {
        const auto editor = editorIn(window);
        ASSERT_TRUE(editor);
        click(*editor);
        key("Home");
        key("shift+End");
        type(Marker);
        key("Home");
        key("shift+End");
        copy();
        key("Delete");
        ASSERT_TRUE(editorShows(window, "")) << describe(window).texts();
        paste();
        EXPECT_TRUE(editorShows(window, Marker)) << step << ": " << describe(window).texts();
        screenshot(step + "-pasted");

        key("Home");
        key("shift+End");
        key("Delete");
        ASSERT_TRUE(editorShows(window, ""));
        ASSERT_NO_FATAL_FAILURE(chooseFromTheContextMenu(window, "Paste"));
        EXPECT_TRUE(editorShows(window, Marker))
            << step << ", the context menu: " << describe(window).texts();

        key("Home");
        key("shift+End");
        type(original);
        key("Tab");
        waitUntilTaken();
    }
    // A right click on the field editor, and the context menu's entry.
    // Where the menu opened, and where the pointer was.
    struct Opened {
        XWindowInfo menu;
        int pointerX = 0, pointerY = 0;
    };
    std::optional<Opened> openTheContextMenu(const XWindowInfo& window) {
        const auto editor = editorIn(window);
        if (!editor) {
            ADD_FAILURE() << "no field editor: " << describe(window).texts();
            return std::nullopt;
        }
        Opened opened;
        opened.pointerX = editor->left + 10;
        opened.pointerY = editor->centreY();
        expectInputSent(x().movePointer(opened.pointerX, opened.pointerY),
                        "the pointer moved over the field");
        expectInputSent(x().clickButton(3), "a right click");
        const std::vector<XWindowInfo> menus = x().waitForPopups(1);
        if (menus.size() != 1u) {
            ADD_FAILURE() << "no context menu";
            return std::nullopt;
        }
        opened.menu = menus.front();
        return opened;
    }
    void chooseFromTheContextMenu(const XWindowInfo& window, const std::string& entry) {
        const auto opened = openTheContextMenu(window);
        ASSERT_TRUE(opened);
        const auto item = waitForShown(
            [&](const Shown& s) { return s.kind == "menuitem" && s.text.starts_with(entry); }, opened->menu);
        ASSERT_TRUE(item) << describe(opened->menu).texts();
        EXPECT_TRUE(item->enabled()) << entry;
        click(*item);
        waitUntilTaken();
    }
    // The employer's input of the W-2 page clicked: the page's active
    // element, with the keys.
    void clickTheEmployersInput() {
        const Screen page = describe();
        const Shown* input = page.element(EmployerInput);
        ASSERT_NE(input, nullptr) << page.texts();
        click(*input);
        waitUntilTaken();
    }
    // The interview's input of the W-2 page as it shows.
    std::string employerOnThePage() {
        const Screen page = describe();
        const Shown* input = page.element(EmployerInput);
        return input != nullptr ? input->text : "(no input " + std::string(EmployerInput) + ")";
    }
};

TEST_F(EditCommandsSession, TheEditCommandsActOnTheFieldBeingTypedInWhicheverWindowShowsIt) {
    useScreen(1280, 1024);
    start();
    openTheReturnForWork();

    // The W-2 page, the employer's input clicked: the page's active element.
    ASSERT_NO_FATAL_FAILURE(goToStep(FederalTab, IncomeStep));
    ASSERT_NO_FATAL_FAILURE(nextUntil("Wages and Salaries"));
    ASSERT_NO_FATAL_FAILURE(pickCopy());
    ASSERT_NO_FATAL_FAILURE(contentButton("Edit"));
    ASSERT_EQ(pageHeading(), "W-2");
    const std::string employer = employerOnThePage();
    ASSERT_FALSE(employer.empty());
    ASSERT_NO_FATAL_FAILURE(clickTheEmployersInput());

    // The page's own input: Edit > Cut, then Edit > Paste puts it back.
    auto pageShows = [&](const std::string& text) {
        return waitForShown(
                   [&](const Shown& s) {
                       return s.kind == "element" && s.id == EmployerInput && s.text == text;
                   },
                   std::nullopt, 15000)
            .has_value();
    };
    key("End");
    key("shift+Home");
    menu({"Edit", "Cut"});
    EXPECT_TRUE(pageShows("")) << employerOnThePage();
    menu({"Edit", "Paste"});
    EXPECT_TRUE(pageShows(employer)) << employerOnThePage();
    ASSERT_NO_FATAL_FAILURE(clickTheEmployersInput());

    // The main window's form: the Edit menu.
    ASSERT_NO_FATAL_FAILURE(showTheWholeForm());
    ASSERT_NO_FATAL_FAILURE(tabTo(mainWindow(), employer));
    ASSERT_NO_FATAL_FAILURE(copyAndPaste(
        mainWindow(), employer, "main-form",
        [&] {
            menu({"Edit", "Copy"});
        },
        [&] {
            menu({"Edit", "Paste"});
        }));
    clickControl(mainWindow(), BackToTheInterview);
    ASSERT_TRUE(waitForShown([](const Shown& s) { return s.kind == "element" && s.klass == "h1"; }));
    EXPECT_EQ(employerOnThePage(), employer) << "the main window's form wrote into the interview";
    ASSERT_NO_FATAL_FAILURE(clickTheEmployersInput());

    // The Error Check window: its forms list, the W-2; Ctrl+C and Ctrl+V.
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
    const auto w2 = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text.find("W-2") != std::string::npos; },
        *forms);
    ASSERT_TRUE(w2) << describe(*forms).texts();
    click(*w2);
    clickButton(*forms, "Open Form");
    ASSERT_NO_FATAL_FAILURE(tabTo(*errors, employer));
    ASSERT_NO_FATAL_FAILURE(copyAndPaste(
        *errors, employer, "error-check", [&] { key("ctrl+c"); }, [&] { key("ctrl+v"); }));
    x().closeWindow(errors->id);
    ASSERT_TRUE(waitForWindowGone("Error Check 2006"));
    EXPECT_EQ(employerOnThePage(), employer) << "the Error Check wrote into the interview behind it";
    ASSERT_NO_FATAL_FAILURE(clickTheEmployersInput());

    // Forms Central: Form 1040 at line 37, scrolled well down the page;
    // the context menu opens where the pointer is.
    const auto central = searchAndGoThere("adjusted g", "Adjusted gross income", "Form 1040, Line 37");
    ASSERT_TRUE(central);
    ASSERT_TRUE(editorIn(*central));
    const auto opened = openTheContextMenu(*central);
    ASSERT_TRUE(opened);
    screenshot("context-menu-scrolled");
    EXPECT_LE(std::abs(opened->menu.x - opened->pointerX), 2) << "the menu opened away from the pointer";
    EXPECT_LE(std::abs(opened->menu.y - opened->pointerY), 2) << "the menu opened away from the pointer";

    // The line's entry dialog, from the menu's Override...: its text box
    // takes Ctrl+C and Ctrl+V itself.
    const auto overrideEntry = waitForShown(
        [](const Shown& s) { return s.kind == "menuitem" && s.text.starts_with("Override"); }, opened->menu);
    ASSERT_TRUE(overrideEntry) << describe(opened->menu).texts();
    click(*overrideEntry);
    const auto entryDialog = waitForWindow("37", WaitMs, true);
    ASSERT_TRUE(entryDialog);
    clickButton(*entryDialog, "Override this entry.");
    const auto overrideText = waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(OverrideText) && s.enabled();
        },
        *entryDialog);
    ASSERT_TRUE(overrideText) << describe(*entryDialog).texts();
    click(*overrideText);
    type("50000");
    key("Home");
    key("shift+End");
    key("ctrl+c");
    key("Delete");
    auto overrideShows = [&](const std::string& text) {
        return waitForShown(
                   [&](const Shown& s) {
                       return s.kind == "window" && s.id == std::to_string(OverrideText) && s.text == text;
                   },
                   *entryDialog, 15000)
            .has_value();
    };
    ASSERT_TRUE(overrideShows(""));
    key("ctrl+v");
    EXPECT_TRUE(overrideShows("50000")) << describe(*entryDialog).texts();
    screenshot("entry-dialog-pasted");
    clickButton(*entryDialog, "Cancel");
    ASSERT_TRUE(waitForWindowGone("37", WaitMs, true));

    // Its W-2: Ctrl+Insert and Shift+Insert.
    clickControl(*central, CloseFormButton);
    const auto row = waitForShown(
        [](const Shown& s) { return s.kind == "listitem" && s.text.starts_with("W-2"); }, *central);
    ASSERT_TRUE(row) << describe(*central).texts();
    click(*row);
    clickControl(*central, OpenButton);
    ASSERT_NO_FATAL_FAILURE(tabTo(*central, employer));
    ASSERT_NO_FATAL_FAILURE(copyAndPaste(
        *central, employer, "forms-central", [&] { key("ctrl+Insert"); }, [&] { key("shift+Insert"); }));
    // Shift+Delete cuts what is selected.
    key("shift+Tab");
    ASSERT_TRUE(editorShows(*central, employer));
    key("Home");
    key("shift+End");
    key("shift+Delete");
    EXPECT_TRUE(editorShows(*central, "")) << describe(*central).texts();
    key("shift+Insert");
    EXPECT_TRUE(editorShows(*central, employer)) << describe(*central).texts();
    key("Tab");
    waitUntilTaken();
    x().closeWindow(central->id);
    ASSERT_TRUE(waitForWindowGone("Forms Central"));
    EXPECT_EQ(employerOnThePage(), employer) << "Forms Central wrote into the interview behind it";
    screenshot("interview-unchanged");
    expectAnswering();
}

TEST_F(EditCommandsSession, ANewReturnIsSavedUnderANameBeforeAnythingIsTypedIntoIt) {
    start();
    const fs::path folder = installation().userData() / "Returns";
    ASSERT_FALSE(fs::exists(folder)) << "the Returns folder was there before the first save";
    const Screen home = describe();
    const Shown* fresh = home.button("Start a New Return");
    ASSERT_NE(fresh, nullptr) << home.texts();
    click(*fresh);
    ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006"));
    ASSERT_NO_FATAL_FAILURE(openTheReturnForWork());

    // Save As, a name typed over the one offered, in the folder offered.
    menu({"File", "Save As..."});
    const auto dialog = waitForWindow("Save As", WaitMs, true);
    ASSERT_TRUE(dialog) << "Save As is not offered on a new return";
    const Screen saveAs = describe(*dialog);
    const Shown* name = saveAs.control(SaveAsName);
    ASSERT_NE(name, nullptr) << saveAs.texts();
    click(*name);
    key("End");
    key("shift+Home");
    type("Pat Lee");
    screenshot("save-as");
    key("Return");
    EXPECT_FALSE(messageOnceTaken("directory")) << "the program asked about its own folder";
    ASSERT_TRUE(waitForWindow("Pat Lee - Mavlet 2006"));
    ASSERT_TRUE(waitForFile(folder / "Pat Lee.m06"));

    menu({"File", "Exit"});
    ASSERT_TRUE(testdriver::waitUntil([&] { return !program().running(); }, WaitMs))
        << "the program did not end";
    std::string path = "C:\\" + fs::relative(folder / "Pat Lee.m06", installation().driveC()).string();
    std::replace(path.begin(), path.end(), '/', '\\');
    start({"-file:" + path});
    EXPECT_TRUE(waitForWindow("Pat Lee - Mavlet 2006"));
    screenshot("reopened");
    expectAnswering();
}

} // namespace
} // namespace journeys
