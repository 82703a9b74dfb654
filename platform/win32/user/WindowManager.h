#pragma once

// The in-process window manager's state: classes, windows, the queue,
// focus, capture, timers. Internal to the window system; other code uses the
// Win32 functions of WinUser.h and the hooks of UserHooks.h.

#include "platform/win32/gdi/Region.h"
#include "platform/win32/user/UserTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace win32::user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool system = false; // one of the platform's own classes: survives a reset
};

struct ScrollBarState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
};

// What a dialog window carries beyond a plain window.
struct DialogState {
    DLGPROC proc = nullptr;
    LONG_PTR msgResult = 0;
    LONG_PTR user = 0;
    HFONT font = nullptr;
    bool ownsFont = false;
    SIZE baseUnits{4, 8};
    HWND focusControl = nullptr; // the control to give the focus back to
    int defId = 0;               // the default button's id (DM_GETDEFID)
    bool ended = false;
    INT_PTR result = 0;
    int modalDepth = 0; // modal loops running on this dialog
    std::string templateName;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0; // a child's control id
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    HWND parent = nullptr; // NULL for a top-level window
    HWND owner = nullptr;
    std::vector<HWND> children; // z-order, top first
    std::string text;
    RECT rect{};       // window rectangle: parent client coordinates, screen for a top-level window
    RECT clientRect{}; // client rectangle in the same coordinates
    LONG_PTR userData = 0;
    std::vector<std::uint8_t> extra;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
    ScrollBarState scroll[2]; // SB_HORZ, SB_VERT

    gdi::Region update; // client coordinates
    bool erasePending = false;
    bool redraw = true; // WM_SETREDRAW
    bool frameDirty = true;

    bool minimized = false;
    bool maximized = false;
    RECT normalRect{};
    bool hiddenWithOwner = false;

    bool created = false; // WM_CREATE answered
    bool destroying = false;
    int ncButtonPressed = 0; // the caption box pressed (HTCLOSE, HTMINBUTTON, HTMAXBUTTON), 0 for none

    cairo_surface_t* surface = nullptr; // top-level windows only
    std::unique_ptr<DialogState> dialog;
};

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT interval;
    TIMERPROC proc;
    std::uint64_t due;
};

struct InputEvent {
    MSG msg;
    std::uint8_t keyState[256]; // the keyboard when the event happened
    // The character a key types, when the keyboard that sent it said so
    // (-1: none); NotGiven lets the US layout decide.
    static constexpr int NotGiven = -2;
    int character = NotGiven;
};

class WindowManager {
public:
    // The one instance; a test session resets it.
    static WindowManager& instance();

    Window* find(HWND hwnd);
    Window& add(std::unique_ptr<Window> window);
    void remove(HWND hwnd);
    HWND newHandle();
    const std::map<HWND, std::unique_ptr<Window>>& windows() const { return m_windows; }

    std::shared_ptr<WindowClass> findClass(const std::string& name, HINSTANCE instance) const;

    std::vector<std::shared_ptr<WindowClass>> classes;
    std::vector<HWND> topLevel; // z-order, top first

    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    bool quitPosted = false;
    int quitCode = 0;

    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7FFF0000;

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND lastActivePopup = nullptr;
    // The top-level windows in the order they were last active, the latest
    // first: where the person goes back to when a window goes.
    std::vector<HWND> activations;
    HCURSOR cursor = nullptr;
    POINT cursorPos{0, 0};
    bool altAlone = false; // Alt is down and no other key went down since
    // The key message taken last and the character its keyboard gave.
    MSG typedKey{};
    int typedCharacter = InputEvent::NotGiven;
    std::uint8_t keyState[256]{};      // as of the message being processed
    std::uint8_t asyncKeyState[256]{}; // as of the latest input

    // The last press, for double clicks.
    struct Press {
        HWND hwnd = nullptr;
        UINT message = 0;
        std::uint64_t time = 0;
        POINT pt{};
        bool wasDouble = false;
    } lastPress;

    void reset();

private:
    std::map<HWND, std::unique_ptr<Window>> m_windows;
    Window m_desktop;
    std::uintptr_t m_nextHandle = 0x10000;
};

WindowManager& wm();

// The root window: its rectangle is the screen; top-level windows made with it
// as their parent have none.
HWND desktopHandle();
bool isDesktop(HWND hwnd);

// Frees the windows that died while window procedures were running; safe only
// when none is running.
void flushDeadWindows();
int callDepth();

// Small helpers shared by the parts of the window system.
Window* window(HWND hwnd);        // NULL for a dead handle (last error set)
bool isTopLevel(const Window& w); // no WS_CHILD
HWND topLevelOf(HWND hwnd);
// Whether the owner owns the window, itself or through a window it owns (a
// message box of a modeless dialog of the main window).
bool isOwnedBy(HWND hwnd, HWND owner);
POINT clientOrigin(const Window& w); // the client's (0, 0) in screen coordinates
POINT windowOrigin(const Window& w); // the window's (0, 0) in screen coordinates
RECT screenRect(const Window& w);
bool isVisible(const Window& w);       // own flag and every ancestor's
bool isEnabledTree(const Window& w);   // own and every ancestor's enabled flag
RECT nonClientInsets(const Window& w); // widths of the frame on each side
int frameWidth(const Window& w);       // the border alone: 4 sizing, 3 dialog, 1 plain, else 0
// A top-level window goes to the top of its band (topmost windows above the others).
void placeOnTop(HWND hwnd);
LRESULT callWindow(Window& w, UINT msg, WPARAM wParam, LPARAM lParam);
std::uint64_t now();

// Painting helpers.
gdi::Region visibleArea(const Window& w, bool client);               // screen coordinates
void invalidateTree(Window& w, const gdi::Region& area, bool erase); // client coordinates of w
void invalidateFrame(Window& w);
void invalidateAll(Window& w); // the whole window and every visible descendant
void paintFrame(Window& w);
void present(Window& top, const RECT& area);
cairo_surface_t* surfaceOf(Window& top);
void releaseSurface(Window& w);

// Focus and activation helpers.
void activate(HWND hwnd, UINT how);
void activateNextAfter(HWND closing);
void releaseCaptureOf(HWND hwnd);
void killTimersOf(HWND hwnd);
void dropPostedFor(HWND hwnd);

// The scroll bars' part of the non-client frame.
bool scrollBarShown(const Window& w, int bar);

} // namespace win32::user
