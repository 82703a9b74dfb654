#pragma once

// Menus as a user works them: reading a window's menu bar, choosing a
// command from it by the texts of the entries on the way, and answering the
// pop-up menus the program tracks. Including this header installs, for the
// whole test program, pop-up menus that take the scripted answers below and
// fail the test at once when there is none, and a fresh set of mouse hooks
// for each test. The actions need a test session; each ends by running the
// program until it is idle.

#include "platform/win32/user/UserTypes.h"

#include <string>
#include <vector>

namespace testdriver {

struct MenuItem {
    std::string text; // as stored, "&" and "\t" kept
    UINT id = 0;      // 0 for a separator, -1 for a pop-up
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItem> items; // a pop-up's entries
};

// The entries of a menu, pop-ups with theirs.
std::vector<MenuItem> readMenu(HMENU menu);
// A window's menu bar; empty when it has none.
std::vector<MenuItem> menuBar(HWND hwnd);

// An entry's text as a user reads it: without "&" and the key after "\t".
std::string shownText(const std::string& text);

// Chooses a command of the window's menu bar, the path naming the entries
// from the bar down, each by its text as stored or as shown ("File", "Exit").
// As a user opens the menus the window gets WM_INITMENU, then
// WM_INITMENUPOPUP for each pop-up; the command is posted (WM_COMMAND) and
// the program runs until idle. Choosing an entry that does not exist, is a
// pop-up or is grey, or a window the user cannot reach, fails the test.
void chooseMenu(HWND hwnd, const std::vector<std::string>& path);

// Opens the menus on the path without choosing anything, as a user looks at
// an entry: the answer is the entry's state once the program updated it.
MenuItem lookAtMenu(HWND hwnd, const std::vector<std::string>& path);

// The next pop-up menu the program tracks is answered with a command (an
// enabled entry of it) or dismissed (0). A pop-up with no answer, or whose
// answer is not an enabled entry, fails the test and is dismissed; answers
// still unused when the session ends fail it too.
void answerPopupMenu(UINT command);

// The pop-up menus tracked so far in this session: owner, where, the flags,
// the entries with their states when the menu opened, and the answer.
struct PopupMenuRecord {
    HWND owner = nullptr;
    POINT at{};
    UINT flags = 0;
    std::vector<MenuItem> items;
    UINT answer = 0;
};
const std::vector<PopupMenuRecord>& popupMenus();

bool installMenuDriver();
inline const bool menuDriverInstalled = installMenuDriver();

} // namespace testdriver
