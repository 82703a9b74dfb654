#pragma once

// Finding and inspecting windows as a test sees them, and what the program
// left behind.

#include "platform/testdriver/WindowSession.h"
#include "platform/win32/user/UserTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win32::gdi {
class Journal;
}

namespace testdriver {

// Empty fields match anything. The class name compares without regard to
// case; `title` must equal the window text, `titleContains` be part of it.
// With a parent, only its descendants are searched; with topLevelOnly only
// top-level windows.
struct WindowQuery {
    std::string className;
    std::string title;
    std::string titleContains;
    std::optional<int> id;
    HWND parent = nullptr;
    bool topLevelOnly = false;
    bool visibleOnly = false;
};

// The first match in z-order (top-level windows first, then depth first),
// or NULL; findAll answers every match.
HWND findWindow(const WindowQuery& query);
std::vector<HWND> findAll(const WindowQuery& query);
// A descendant of `parent` with the control id.
HWND findControl(HWND parent, int id);

HWND focusWindow();
HWND activeWindow();
std::vector<HWND> topLevelWindows();
std::vector<HWND> childrenOf(HWND hwnd); // z-order, top first

struct WindowInfo {
    std::string className;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    RECT windowRect{}; // screen coordinates
    RECT clientRect{}; // screen coordinates
    bool visible = false;
    bool enabled = false;
    HWND parent = nullptr;
    HWND owner = nullptr;
    int zOrder = -1; // position among its siblings, 0 at the top
    HFONT font = nullptr;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
};
WindowInfo inspect(HWND hwnd);

// A journal of every DC made for the window from now on, paint DCs included.
std::shared_ptr<win32::gdi::Journal> journalWindow(HWND hwnd);

// The pointer's shape: "arrow", "ibeam", "wait" or a cursor resource's name.
std::string cursorName();

// The beeps asked for in this test (MessageBeep's types).
std::vector<UINT> beeps();

// What the program left behind: windows other than `expected` (and their
// descendants), timers, window DCs not released. One line each; empty when
// nothing leaked.
std::vector<std::string> windowLeaks(const std::vector<HWND>& expected = {});

} // namespace testdriver
