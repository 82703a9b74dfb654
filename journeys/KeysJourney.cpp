// The keys a person presses in place of the menus. Every key a menu entry
// shows, from an interview page, from a form in the main window and from a
// form in Forms Central, each pressed right after a menu was opened and
// closed again with Escape; Save, Open Forms and Help pressed right after a
// click on Next on three pages, in a form's field and in a report; F1 on a
// form line opens that line's help; File > Exit answered No ends the program
// without saving, Cancel keeps it open, whichever way the return came to be
// open while the recent returns list another household's.

#include "journeys/Journey.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace journeys {
namespace {

constexpr int FederalTab = 5502;
constexpr int FieldEditor = 6052, OpenButton = 6033;

// What a key opens: a window whose title holds `opens` (in full when
// `exact`). A key whose entry opens nothing a person sees has no row.
struct KeyCase {
    const char* shown; // as the menu shows it
    const char* keys;  // the X names of the keys pressed
    const char* opens;
    bool exact;
};

const KeyCase Keys[] = {
    {"Ctrl+O", "ctrl+o", "Open Tax Return", false},
    {"Ctrl+P", "ctrl+p", "Print", true},
    {"Ctrl+A", "ctrl+a", "Add Itemized List", false},
    {"Alt+O", "alt+o", "Override", false},
    {"Ctrl+F", "ctrl+f", "Forms Central", false},
    {"Ctrl+J", "ctrl+j", "Entries Related to this Line", false},
    {"Ctrl+E", "ctrl+e", "Final Error Check", true},
    {"Ctrl+H", "ctrl+h", "Shoebox", true},
    {"Ctrl+M", "ctrl+m", "Memo Pad", false},
    {"F1", "F1", "Help Central", false},
    {"Ctrl+K", "ctrl+k", "Help Central", false},
    {"Ctrl+T", "ctrl+t", "Help Central", false},
    {"Ctrl+I", "ctrl+i", "Help Central", false},
    {"Ctrl+L", "ctrl+l", "Help Central", false},
};

// Keys the menus show whose entries open no window: the edit keys work in
// the field being typed in, Save, Recalculate and Mark Entry Tentative change
// the return, and Create New Return replaces it (each has a journey of its
// own where it matters).
const std::set<std::string> KeysWithoutAWindow = {"Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+S",
                                                  "Ctrl+R", "Ctrl+D", "Ctrl+N"};

class KeysJourney : public Journey {
protected:
    std::set<unsigned long> windowIds() {
        std::set<unsigned long> ids;
        for (const XWindowInfo& w : x().windows())
            if (!w.overrideRedirect)
                ids.insert(w.id);
        return ids;
    }

    // Every entry of the main window's menus that shows a key: the key, and
    // whether the entry is enabled now.
    std::map<std::string, bool> keysTheMenusShow() {
        std::map<std::string, bool> keys;
        for (const char* bar : {"File", "Edit", "Forms", "Reports", "Tools", "Help"}) {
            const auto menus = openAndClose({bar});
            for (const Shown& entry : menus) {
                if (entry.klass == "popup") {
                    for (const Shown& sub : openAndClose({bar, entry.text}))
                        if (const std::string key = keyOf(sub); !key.empty())
                            keys[key] = sub.enabled();
                    continue;
                }
                if (const std::string key = keyOf(entry); !key.empty())
                    keys[key] = entry.enabled();
            }
        }
        return keys;
    }

    // The entries of a menu; the menus are closed again with Escape, one
    // for each menu, which leaves the menu bar selected as a person leaves
    // it after looking.
    std::vector<Shown> openAndClose(const std::vector<std::string>& path) {
        menu(path);
        std::vector<Shown> found;
        const auto popups = waitForMenus(path.size());
        if (popups.size() == path.size()) {
            const Screen shown = describe(popups.back());
            for (const Shown& s : shown.all())
                if (s.kind == "menuitem")
                    found.push_back(s);
        }
        for (std::size_t i = 0; i < path.size(); ++i)
            key("Escape");
        waitForMenus(0);
        return found;
    }

    // The key an entry shows beside its label (the class the program gives
    // a menu entry that opens no menu).
    static std::string keyOf(const Shown& entry) { return entry.klass == "popup" ? "" : entry.klass; }

    // Presses the key and waits for the window it opens; closes it again.
    void expectKeyOpens(const KeyCase& row, const std::string& where) {
        SCOPED_TRACE(std::string(row.shown) + " from " + where);
        const std::set<unsigned long> before = windowIds();
        key(row.keys);
        // Opening a return first asks whether to save the one open.
        const bool asks = std::string(row.keys) == "ctrl+o";
        std::optional<XWindowInfo> opened;
        testdriver::waitUntil(
            [&] {
                opened = x().waitForWindow(row.opens, 0, row.exact);
                if (!opened && asks)
                    opened = x().waitForWindow("Mavlet", 0, true);
                return opened.has_value() || hung();
            },
            15000);
        EXPECT_TRUE(opened) << "nothing came of " << row.shown;
        screenshot(where + "-" + row.keys);
        closeWindowsSince(before);
    }

    // Closes every window that came since `before`, as a person closes them:
    // Cancel or Close, else the close box.
    void closeWindowsSince(const std::set<unsigned long>& before) {
        for (int round = 0; round < 4; ++round) {
            expectAnswering();
            std::optional<XWindowInfo> opened;
            for (const XWindowInfo& w : x().windows())
                if (!w.overrideRedirect && !before.count(w.id))
                    opened = w;
            if (!opened)
                return;
            const Screen shown = describe(*opened);
            const Shown* button = nullptr;
            for (const char* caption : {"Cancel", "Close", "No"})
                if (!button)
                    button = shown.button(caption);
            if (button)
                click(*button);
            else
                x().closeWindow(opened->id);
            testdriver::waitUntil(
                [&] {
                    for (const XWindowInfo& w : x().windows())
                        if (w.id == opened->id)
                            return hung();
                    return true;
                },
                15000);
        }
        ADD_FAILURE() << "what the key opened did not close";
    }

    // The main window in form mode: the taxpayer information worksheet
    // under the Federal tab's first page, shown alone, its first field in the
    // field editor.
    void showTheFormInTheMainWindow() {
        clickControl(mainWindow(), FederalTab);
        ASSERT_TRUE(waitForShown([](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" && s.text == "Your Name and Social Security Number";
        })) << pageHeading();
        ASSERT_NO_FATAL_FAILURE(showTheWholeForm());
    }

    // Forms Central with a form of the list open.
    std::optional<XWindowInfo> openInFormsCentral(const std::string& title) {
        const auto central = formsCentralOn(title);
        if (!central)
            return central;
        clickControl(*central, OpenButton);
        EXPECT_TRUE(waitForShown(
            [](const Shown& s) {
                return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
            },
            *central))
            << "the form did not open";
        return central;
    }
};

// The keys of the table that the menus show enabled, pressed on an interview
// page whose field has the focus.
TEST_F(KeysJourney, EveryKeyTheMenusShowWorksFromAnInterviewPage) {
    start();
    openTheReturnForWork();
    clickControl(mainWindow(), FederalTab);
    const auto field =
        waitForShown([](const Shown& s) { return s.kind == "element" && s.klass.starts_with("input:text"); });
    ASSERT_TRUE(field) << describe().texts();
    click(*field);
    const std::map<std::string, bool> shown = keysTheMenusShow();
    for (const auto& [key, enabled] : shown) {
        const bool known = KeysWithoutAWindow.count(key) != 0 ||
                           std::any_of(std::begin(Keys), std::end(Keys),
                                       [&](const KeyCase& row) { return key == row.shown; });
        EXPECT_TRUE(known) << key << " is shown by a menu and has no row here";
    }
    for (const KeyCase& row : Keys) {
        const auto at = shown.find(row.shown);
        ASSERT_NE(at, shown.end()) << row.shown << " is shown by no menu";
        if (at->second)
            ASSERT_NO_FATAL_FAILURE(expectKeyOpens(row, "interview"));
    }
    expectAnswering();
}

// The same keys from a form in the main window, its field in the editor;
// no menu was opened before the keys.
TEST_F(KeysJourney, EveryKeyTheMenusShowWorksFromTheFormView) {
    start();
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(showTheFormInTheMainWindow());
    const std::map<std::string, bool> shown = keysTheMenusShow();
    // The menu bar left as a person leaves it: out of the menus.
    key("Escape");
    const Screen form = describe();
    const Shown* editor = form.control(FieldEditor);
    ASSERT_NE(editor, nullptr);
    click(*editor);
    EXPECT_TRUE(shown.count("Ctrl+E") && shown.at("Ctrl+E")) << "Final Error Check is off in the form view";
    for (const KeyCase& row : Keys) {
        const auto at = shown.find(row.shown);
        ASSERT_NE(at, shown.end()) << row.shown << " is shown by no menu";
        // The first name goes nowhere and comes from nowhere: Jump To Related
        // has nothing to list (Forms Central's journey jumps from line 5).
        if (at->second && std::string(row.shown) != "Ctrl+J")
            ASSERT_NO_FATAL_FAILURE(expectKeyOpens(row, "form-view"));
    }
    expectAnswering();
}

// Help > Search goes to Schedule SE, line 5, in Forms Central: F1 there opens
// the line's help; the keys of the Help menu's entries that Forms Central
// takes open Help Central, Ctrl+J the line's related entries.
TEST_F(KeysJourney, F1OnAFormLineInFormsCentralOpensTheLinesHelp) {
    start();
    openTheReturnForWork();
    const auto central = searchAndGoThere("self-emp", "Self-employment tax", "Schedule SE, Line 5");
    ASSERT_TRUE(central);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible();
        },
        *central))
        << describe(*central).texts();
    screenshot("schedule-se-line-5");

    key("F1");
    const auto help = waitForWindow("Help Central");
    ASSERT_TRUE(help);
    EXPECT_TRUE(waitForShown(
        [](const Shown& s) {
            return s.kind == "element" && s.klass == "h1" &&
                   s.text == "Schedule SE, Line 5: Self-employment tax";
        },
        *help))
        << describe(*help).texts();
    screenshot("line-5-help");
    x().closeWindow(help->id);
    ASSERT_TRUE(waitForWindowGone("Help Central"));

    for (const char* shown : {"Ctrl+K", "Ctrl+T", "Ctrl+L", "Ctrl+J"}) {
        const KeyCase* row = std::find_if(std::begin(Keys), std::end(Keys),
                                          [&](const KeyCase& c) { return std::string(c.shown) == shown; });
        ASSERT_NE(row, std::end(Keys));
        ASSERT_NO_FATAL_FAILURE(expectKeyOpens(*row, "forms-central"));
    }
    expectAnswering();
}

// A whole session: an entry on each page, Next, and at once Ctrl+S (the
// return's file on disk changes and holds the entry), Ctrl+F (Forms Central)
// and F1 (Help Central); on the name, address and filing status pages, the
// last leading to a page with no field to type in. Then the same keys in a
// form's field and in Review Your Entries, where F1 gives the report's
// help and the report is in front again when the window it opened goes.
// The program is left, started again, and the entries are there.
class KeysAfterNextSession : public KeysJourney {
protected:
    std::string returnFile() {
        std::ifstream in(installation().sampleReturn(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Ctrl+S: the file on disk changes, and holds `entry`.
    void expectSaveKeySaves(const std::string& entry, const std::string& where) {
        SCOPED_TRACE("Ctrl+S " + where);
        const std::string before = returnFile();
        key("ctrl+s");
        EXPECT_TRUE(testdriver::waitUntil(
            [&] {
                const std::string now = returnFile();
                return (now != before && now.find(entry) != std::string::npos) || hung();
            },
            20000))
            << "Ctrl+S did not save the return (" << entry << ")";
    }

    // The key opens the window titled `opens`; it is closed again, and the
    // window the key was pressed in is in front once more.
    void expectKeyOpensAndCloses(const std::string& keys, const std::string& opens, const std::string& where,
                                 const std::function<void(const XWindowInfo&)>& look = {}) {
        SCOPED_TRACE(keys + " " + where);
        const XWindowInfo before = x().windows().back();
        key(keys);
        const auto opened = waitForWindow(opens, WaitMs);
        ASSERT_TRUE(opened) << keys << " opened nothing";
        waitForDrawn(*opened);
        if (look)
            look(*opened);
        screenshot(where + "-" + keys);
        x().closeWindow(opened->id);
        ASSERT_TRUE(waitForWindowGone(opens));
        EXPECT_TRUE(
            testdriver::waitUntil([&] { return x().windows().back().id == before.id || hung(); }, WaitMs))
            << "\"" << before.name << "\" is not in front again";
        expectAnswering();
    }

    // The page's field typed into at its end, and Next clicked.
    void appendAndNext(const std::string& field, const std::string& text) {
        const Screen page = describe();
        const Shown* input = page.element(field);
        ASSERT_NE(input, nullptr) << page.texts();
        click(*input);
        key("End");
        type(text);
        pageButton("navbtnright");
    }

    void pressTheThreeKeys(const std::string& entry, const std::string& where) {
        ASSERT_NO_FATAL_FAILURE(expectSaveKeySaves(entry, where));
        ASSERT_NO_FATAL_FAILURE(expectKeyOpensAndCloses("ctrl+f", "Forms Central", where));
        ASSERT_NO_FATAL_FAILURE(expectKeyOpensAndCloses("F1", "Help Central", where));
    }
};

TEST_F(KeysAfterNextSession, SaveFormsAndHelpKeysWorkAfterNextInAFormFieldAndInAReport) {
    start();
    openTheReturnForWork();
    clickControl(mainWindow(), FederalTab);
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == "Your Name and Social Security Number";
    }));

    ASSERT_NO_FATAL_FAILURE(appendAndNext("92.13", " and Painter"));
    ASSERT_EQ(pageHeading(), "Your Address");
    ASSERT_NO_FATAL_FAILURE(pressTheThreeKeys("Engineer and Painter", "address"));
    ASSERT_NO_FATAL_FAILURE(appendAndNext("92.21", "4B"));
    ASSERT_EQ(pageHeading(), "Filing Status");
    ASSERT_NO_FATAL_FAILURE(pressTheThreeKeys("4B", "filing-status"));
    // The dependents page has no field: the keys are pressed with Next
    // clicked and nothing else.
    pageButton("navbtnright");
    ASSERT_EQ(pageHeading(), "Dependents");
    ASSERT_NO_FATAL_FAILURE(pressTheThreeKeys("4B", "dependents"));

    // A field of the form in the main window, changed and left.
    for (int page = 0; page < 3; ++page)
        pageButton("navbtnleft");
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.klass == "h1" && s.text == "Your Name and Social Security Number";
    })) << pageHeading();
    ASSERT_NO_FATAL_FAILURE(showTheWholeForm());
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.visible() && s.text == "John";
    })) << "no field in the form: "
        << describe().texts();
    {
        const Screen form = describe();
        const Shown* editor = form.control(FieldEditor);
        ASSERT_NE(editor, nullptr);
        click(*editor);
    }
    key("End");
    type("ny");
    key("Tab");
    key("shift+Tab");
    ASSERT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == "Johnny";
    })) << describe().texts();
    ASSERT_NO_FATAL_FAILURE(pressTheThreeKeys("Johnny", "form"));

    // Review Your Entries: a click in its pane, then the keys.
    menu({"Reports", "Review Your Entries"});
    const auto report = waitForWindow("Mavlet Report2006", WaitMs, true);
    ASSERT_TRUE(report);
    ASSERT_TRUE(waitForShown(
        [](const Shown& s) { return s.kind == "window" && s.id == std::to_string(FieldEditor); }, *report));
    waitForDrawn(*report);
    // The report's first entry changed there, in its field.
    std::string entry;
    {
        const Screen shown = describe(*report);
        const Shown* editor = shown.control(FieldEditor);
        ASSERT_NE(editor, nullptr);
        entry = editor->text + "s";
        click(*editor);
    }
    key("End");
    type("s");
    key("Tab");
    waitUntilTaken();
    ASSERT_NO_FATAL_FAILURE(expectSaveKeySaves(entry, "report"));
    ASSERT_NO_FATAL_FAILURE(expectKeyOpensAndCloses("ctrl+f", "Forms Central", "report"));
    ASSERT_NO_FATAL_FAILURE(
        expectKeyOpensAndCloses("F1", "Help Central", "report", [&](const XWindowInfo& help) {
            EXPECT_TRUE(waitForShown(
                [](const Shown& s) {
                    return s.kind == "element" && s.klass == "h1" &&
                           s.text.find("Review") != std::string::npos;
                },
                help))
                << "F1 in the report did not give the report's help: " << describe(help).texts();
        }));
    x().closeWindow(report->id);
    ASSERT_TRUE(waitForWindowGone("Mavlet Report2006", WaitMs, true));

    // Left and started again: the entries were saved.
    ASSERT_NO_FATAL_FAILURE(exitSavingAndStartAgain());
    if (describe().button("Start My Return") != nullptr)
        openTheReturnForWork();
    clickControl(mainWindow(), FederalTab);
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.13" && s.text == "Engineer and Painter";
    })) << describe().texts();
    EXPECT_TRUE(waitForShown([](const Shown& s) {
        return s.kind == "element" && s.id == "92.1" && s.text == "Johnnys";
    })) << describe().texts();
    expectAnswering();
}

// File > Exit with an entry not saved: Cancel keeps the program open with
// the entry; No ends it within 5 seconds and leaves the saved file as it was.
class ExitJourney : public KeysJourney {
protected:
    std::string savedReturn() {
        std::ifstream in(installation().sampleReturn(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // File > Exit; the save question's button pressed.
    void exitAnswering(const std::string& answer) {
        menu({"File", "Exit"});
        const auto question = waitForWindow("Mavlet", WaitMs, true);
        ASSERT_TRUE(question) << "no save question";
        ASSERT_TRUE(waitForShown(
            [](const Shown& s) {
                return s.isClass("Static") && s.text == "Do you want to save existing return?";
            },
            *question))
            << describe(*question).texts();
        screenshot("question-" + answer);
        clickButton(*question, answer);
    }

    // The main window goes within 5 seconds of the answer, and with it the
    // program. The program itself ends at once; the test build's leak check
    // at the end of the process then takes a few seconds more on a busy
    // machine, which the second, longer bound waits for.
    // `main` is the main window as it was before the answer.
    void expectTheProgramEnds(const XWindowInfo& main) {
        std::optional<XWindowInfo> left;
        testdriver::waitUntil(
            [&] {
                left.reset();
                for (const XWindowInfo& w : x().windows())
                    if (w.id == main.id)
                        left = w;
                return !left.has_value();
            },
            5000);
        if (left) {
            screenshot("still-running");
            ADD_FAILURE() << "the program did not end; its main window reads \"" << left->name << "\" (was \""
                          << main.name << "\")";
            return;
        }
        EXPECT_TRUE(testdriver::waitUntil([&] { return !program().running(); }, 60000))
            << "the main window went, the program did not end";
        const auto ended = program().wait(1000);
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
    }
};

TEST_F(ExitJourney, CancelStaysAndNoEndsTheProgramWithoutSaving) {
    start();
    const std::string saved = savedReturn();
    ASSERT_FALSE(saved.empty());
    openTheReturnForWork();
    ASSERT_NO_FATAL_FAILURE(showTheFormInTheMainWindow());
    // The first name changed in the form and taken ("John" becomes "Johns").
    const Screen form = describe();
    const Shown* editor = form.control(FieldEditor);
    ASSERT_NE(editor, nullptr);
    const std::string name = editor->text;
    click(*editor);
    key("End");
    type("s");
    key("Tab");
    ASSERT_TRUE(waitForShown([&](const Shown& s) { return s.text == name + "s"; })) << describe().texts();

    ASSERT_NO_FATAL_FAILURE(exitAnswering("Cancel"));
    ASSERT_TRUE(waitForWindowGone("Mavlet", WaitMs, true));
    EXPECT_TRUE(program().running()) << "Cancel ended the program";
    expectAnswering();
    EXPECT_TRUE(waitForWindow("sample - Mavlet 2006", 5000, true)) << "another return was opened";

    const XWindowInfo main = mainWindow();
    ASSERT_NO_FATAL_FAILURE(exitAnswering("No"));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnds(main));
    EXPECT_EQ(savedReturn(), saved) << "No saved the return";
}

class ExitVariantsJourney;

// How the return being worked on came to be open, each after a second
// household's return was saved (so that the recent returns list another
// return), and how Exit is chosen: with the mouse, or with Alt+F and X.
struct ExitCase {
    const char* name;
    void (ExitVariantsJourney::*cameAbout)();
    bool byKeyboard;
};

class ExitVariantsJourney : public ExitJourney, public ::testing::WithParamInterface<ExitCase> {
public:
    void sampleFromTheRecentList() {
        ASSERT_NO_FATAL_FAILURE(saveAnotherHousehold());
        menu({"File", "2 C:\\...\\Mavlet\\samples\\sample.m06"});
        ASSERT_TRUE(waitForWindow("sample - Mavlet 2006", WaitMs, true));
        ASSERT_NO_FATAL_FAILURE(workOnTheForm());
    }

    void sampleFromFileOpen() {
        ASSERT_NO_FATAL_FAILURE(saveAnotherHousehold());
        menu({"File", "Open Saved Return..."});
        ASSERT_TRUE(waitForWindow("Open Tax Return"));
        type("C:\\Program Files\\Mavlet\\samples\\sample.m06");
        key("Return");
        ASSERT_TRUE(waitForWindow("sample - Mavlet 2006", WaitMs, true));
        ASSERT_NO_FATAL_FAILURE(workOnTheForm());
    }

    void aNewReturn() {
        ASSERT_NO_FATAL_FAILURE(saveAnotherHousehold());
        menu({"File", "Create New Return"});
        ASSERT_TRUE(waitForWindow("Untitled - Mavlet 2006", WaitMs, true));
        ASSERT_NO_FATAL_FAILURE(workOnTheForm());
    }

    void theSavedAsReturn() { ASSERT_NO_FATAL_FAILURE(saveAnotherHousehold()); }

protected:
    // The field in the editor typed over and the entry taken; the editor is
    // back on the field afterwards.
    void changeTheFieldInTheEditor(const std::string& text) {
        const Screen form = describe();
        const Shown* editor = form.control(FieldEditor);
        ASSERT_NE(editor, nullptr);
        click(*editor);
        key("End");
        key("shift+Home");
        type(text);
        key("Tab");
        key("shift+Tab");
        ASSERT_TRUE(waitForShown([&](const Shown& s) {
            return s.kind == "window" && s.id == std::to_string(FieldEditor) && s.text == text;
        })) << describe().texts();
    }

    // File > Save As..., the name typed; the main window's title names it.
    void saveAs(const std::string& name) {
        menu({"File", "Save As..."});
        ASSERT_TRUE(waitForWindow("Save", WaitMs));
        type(name);
        key("Return");
        ASSERT_TRUE(waitForWindow(name + " - Mavlet 2006", WaitMs, true));
    }

    // Another household's return saved from the sample: the recent returns
    // list it first, the sample second.
    void saveAnotherHousehold() {
        openTheReturnForWork();
        ASSERT_NO_FATAL_FAILURE(showTheFormInTheMainWindow());
        ASSERT_NO_FATAL_FAILURE(changeTheFieldInTheEditor("Maria"));
        ASSERT_NO_FATAL_FAILURE(saveAs("Household2"));
    }

    // The main window's form, its first field in the editor, on whatever
    // page the return opened.
    void workOnTheForm() {
        if (describe().button("Start My Return") != nullptr)
            openTheReturnForWork();
        ASSERT_NO_FATAL_FAILURE(showTheFormInTheMainWindow());
    }

    // Every return file under the installation, by path, with its bytes.
    std::map<std::string, std::string> returnFiles() {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(installation().root()))
            if (entry.is_regular_file() && entry.path().extension() == ".m06") {
                std::ifstream in(entry.path(), std::ios::binary);
                files[entry.path().string()] =
                    std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            }
        return files;
    }
};

const ExitCase ExitCases[] = {
    {"SampleFromTheRecentList", &ExitVariantsJourney::sampleFromTheRecentList, false},
    {"SampleFromFileOpen", &ExitVariantsJourney::sampleFromFileOpen, false},
    {"ANewReturn", &ExitVariantsJourney::aNewReturn, false},
    {"TheSavedAsReturn", &ExitVariantsJourney::theSavedAsReturn, false},
    {"TheSavedAsReturnByKeyboard", &ExitVariantsJourney::theSavedAsReturn, true},
};

TEST_P(ExitVariantsJourney, NoEndsTheProgramAndLeavesEveryReturnFileAsItWas) {
    start();
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().cameAbout)());
    // The entry of a household that is not saved.
    ASSERT_NO_FATAL_FAILURE(changeTheFieldInTheEditor("Rosa"));
    const std::map<std::string, std::string> before = returnFiles();
    ASSERT_FALSE(before.empty());
    const XWindowInfo main = mainWindow();

    if (GetParam().byKeyboard) {
        key("alt+f");
        ASSERT_EQ(waitForMenus(1).size(), 1u);
        key("x");
    } else {
        menu({"File", "Exit"});
    }
    const auto question = waitForWindow("Mavlet", WaitMs, true);
    ASSERT_TRUE(question) << "no save question";
    EXPECT_TRUE(describe(*question).withText("window", "Do you want to save existing return?"))
        << describe(*question).texts();
    screenshot("question");
    clickButton(*question, "No");
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnds(main));
    EXPECT_EQ(returnFiles(), before) << "No saved a return";
}

INSTANTIATE_TEST_SUITE_P(Returns, ExitVariantsJourney, ::testing::ValuesIn(ExitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

} // namespace
} // namespace journeys
