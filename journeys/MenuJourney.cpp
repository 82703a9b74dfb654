// Every entry of every menu of the main window, chosen with the pointer as
// a person chooses it; whatever it opens is closed again (Cancel, Close,
// No or OK, else the window's close box), and the main window answers
// afterwards. Web pages the Help menu opens go to a stand-in of the
// desktop's opener that only notes the address.

#include "journeys/Journey.h"

#include <fstream>
#include <set>

#include <sys/stat.h>

namespace journeys {
namespace {

// Entries left for journeys of their own: a new return replaces the one
// the other entries work on, and Exit ends the program (the File menu's
// journey ends with it).
const std::set<std::string> Skipped = {"Create New Return", "Exit"};

class MenuJourney : public Journey {
protected:
    // The program with the return open for work (the first page shows no
    // return: most commands are off there), web pages and the desktop's
    // calculator going to stand-ins.
    void startForMenus() {
        const auto bin = installation().root() / "bin";
        std::filesystem::create_directories(bin);
        const auto opened = installation().root() / "opened.txt";
        for (const char* program : {"xdg-open", "gnome-calculator"}) {
            std::ofstream script(bin / program);
            script << "#!/bin/sh\necho " << program << " \"$@\" >> '" << opened.string() << "'\n";
        }
        for (const char* program : {"xdg-open", "gnome-calculator"})
            chmod((bin / program).c_str(), 0755);
        const char* path = std::getenv("PATH");
        start({}, {{"PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin")}});
        openTheReturnForWork();
    }

    std::set<unsigned long> windowIds() {
        std::set<unsigned long> ids;
        for (const XWindowInfo& w : x().windows())
            if (!w.overrideRedirect)
                ids.insert(w.id);
        return ids;
    }
    // The windows shown, with their titles and places (for failure messages).
    std::string windowsShown() {
        std::string shown;
        for (const XWindowInfo& w : x().windows())
            if (!w.overrideRedirect)
                shown += "\n  " + std::to_string(w.id) + " \"" + w.name + "\" " + w.klass + " at " +
                         std::to_string(w.x) + "," + std::to_string(w.y) + " " + std::to_string(w.width) +
                         "x" + std::to_string(w.height);
        return shown;
    }

    // The entries of a menu as the program shows them, the menu closed again.
    std::vector<Shown> entries(const std::vector<std::string>& path) {
        menu(path);
        std::vector<Shown> found;
        const auto popups = waitForMenus(path.size());
        if (popups.size() == path.size()) {
            const Screen menu = describe(popups.back());
            for (const Shown& s : menu.all())
                if (s.kind == "menuitem")
                    found.push_back(s);
        }
        for (std::size_t i = 0; i < path.size() + 1; ++i)
            key("Escape");
        waitForMenus(0);
        return found;
    }

    // Closes what the entry opened, window by window, as a person would.
    void closeWhatOpened(const std::set<unsigned long>& before, const std::string& entry) {
        for (int round = 0; round < 6; ++round) {
            // What the entry opens shows once the program has taken the command in.
            waitUntilTaken();
            expectAnswering();
            std::optional<XWindowInfo> opened;
            for (const XWindowInfo& w : x().windows())
                if (!w.overrideRedirect && !before.count(w.id))
                    opened = w;
            if (!opened)
                return;
            if (opened->klass == "Mavlet") {
                // Its buttons are read once it has come up whole: a dialog
                // shows before its controls are drawn.
                waitForDrawn(*opened);
                screenshot(entry + "-" + std::to_string(round));
                const Screen shown = describe(*opened);
                const Shown* button = nullptr;
                // What the entry opened is cancelled; a question that comes of
                // cancelling it (leave the wizard?) is answered yes.
                const std::vector<const char*> first = {"Cancel", "Close", "No", "OK", "Skip Update"};
                const std::vector<const char*> later = {"Yes", "Cancel", "Close", "No", "OK"};
                for (const char* caption : round == 0 ? first : later)
                    if (!button)
                        button = shown.button(caption);
                if (!button)
                    button = shown.find([](const Shown& s) {
                        return s.kind == "window" && s.isClass("Button") &&
                               s.text.find("cl") != std::string::npos &&
                               s.text.find("btn") != std::string::npos && s.enabled();
                    });
                if (button)
                    click(*button);
                else
                    x().closeWindow(opened->id);
            } else {
                screenshot(entry + "-" + std::to_string(round));
                x().closeWindow(opened->id);
            }
            testdriver::waitUntil(
                [&] {
                    for (const XWindowInfo& w : x().windows())
                        if (w.id == opened->id)
                            return hung();
                    return true;
                },
                15000);
            ASSERT_FALSE(hung());
        }
        ADD_FAILURE() << "what \"" << entry << "\" opened did not close";
    }

    // Chooses every enabled entry of a bar menu (and of its sub-menus).
    void chooseEverything(const std::string& bar) {
        std::vector<std::vector<std::string>> paths;
        for (const Shown& entry : entries({bar})) {
            if (Skipped.count(entry.text) || !entry.enabled())
                continue;
            if (entry.klass == "popup") {
                for (const Shown& sub : entries({bar, entry.text}))
                    if (sub.enabled() && sub.klass != "popup")
                        paths.push_back({bar, entry.text, sub.text});
                continue;
            }
            paths.push_back({bar, entry.text});
        }
        ASSERT_FALSE(paths.empty()) << "the " << bar << " menu has no enabled entry";
        const std::set<unsigned long> start = windowIds();
        std::string previous = "the start";
        for (const auto& path : paths) {
            SCOPED_TRACE(path.back());
            // A window may show after the program took the command in (a
            // page it loads while idle): it is closed as it comes, before the
            // next entry.
            ASSERT_NO_FATAL_FAILURE(closeWhatOpened(start, "after " + previous));
            const std::set<unsigned long> before = windowIds();
            ASSERT_NO_FATAL_FAILURE(menu(path));
            ASSERT_NO_FATAL_FAILURE(closeWhatOpened(before, path.back()));
            // Every window it opened is closed again, and none of those open
            // before went.
            for (const unsigned long window : before)
                EXPECT_EQ(windowIds().count(window), 1u)
                    << "the window " << window << " went; the windows shown:" << windowsShown();
            previous = path.back();
        }
        ASSERT_NO_FATAL_FAILURE(closeWhatOpened(start, "after " + previous));
        EXPECT_EQ(windowIds(), start) << "the windows shown:" << windowsShown();
        expectAnswering();
    }
};

#define MENU_JOURNEY(Bar)                                                                                    \
    class Bar##MenuJourney : public MenuJourney {};                                                          \
    TEST_F(Bar##MenuJourney, EveryEntryOpensAndClosesAndTheMainWindowAnswers) {                              \
        startForMenus();                                                                                     \
        chooseEverything(#Bar);                                                                              \
    }

MENU_JOURNEY(Edit)
MENU_JOURNEY(Forms)
MENU_JOURNEY(Reports)
MENU_JOURNEY(Tools)
MENU_JOURNEY(Help)

// The File menu, then Exit: the program asks about the changes and ends.
class FileMenuJourney : public MenuJourney {};
TEST_F(FileMenuJourney, EveryEntryOpensAndClosesThenExitEndsTheProgram) {
    startForMenus();
    chooseEverything("File");
    menu({"File", "Exit"});
    // The program ends, or first asks about the changes (answered No).
    std::optional<XWindowInfo> question;
    ASSERT_TRUE(testdriver::waitUntil(
        [&] {
            question = x().waitForWindow("Mavlet", 0, true);
            return question || !program().running() || hung();
        },
        30000))
        << "Exit neither ended the program nor asked about the changes within 30 s";
    if (question)
        clickButton(*question, "No");
    const auto ended = program().wait(30000);
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
}

} // namespace
} // namespace journeys
