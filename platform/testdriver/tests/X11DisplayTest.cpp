// The window system on an X server of the test's own: windows become X
// windows where the program places them, with their titles, owners and
// icons; the clicks, keys and wheel a person gives the X server reach the
// windows as Windows messages; the close request of the window manager closes; the clipboard
// is the desktop's.

#include "platform/win32/user/X11Display.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/WindowSession.h"
#include "platform/testdriver/XvfbSession.h"
#include "platform/win32/gdi/Icons.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/Clipboard.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testdriver::XvfbSession;

std::vector<UINT> messagesSeen;
std::vector<std::pair<UINT, WPARAM>> clicksSeen;
std::vector<HWND> windowsPressed;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_MOUSEWHEEL || msg == WM_CLOSE ||
        msg == WM_RBUTTONDOWN)
        clicksSeen.emplace_back(msg, wParam);
    if (msg == WM_LBUTTONDOWN)
        windowsPressed.push_back(hwnd);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Answers WM_PAINT by filling the client area in one colour.
void paintClient(HWND hwnd, COLORREF colour) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
}

// A window that paints its client area in one colour, set by the test.
COLORREF paintedColour = RGB(0, 0, 0);

LRESULT CALLBACK paintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        paintClient(hwnd, paintedColour);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Windows that paint their client area each in a colour of its own.
std::map<HWND, COLORREF> windowColours;

LRESULT CALLBACK colouredProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        paintClient(hwnd, windowColours[hwnd]);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The class of those windows, with no colours given yet.
void registerColouredClass() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = colouredProc;
    cls.lpszClassName = "Coloured";
    RegisterClassA(&cls);
    windowColours.clear();
}

class X11DisplayTest : public testdriver::SessionTest {
protected:
    // How long a wait for the X server or the window system waits: what a
    // machine loaded to three times its cores needs; a wait that is met
    // returns at once.
    static constexpr int WaitMs = 60000;

    void SetUp() override {
        if (!XvfbSession::installed())
            GTEST_SKIP() << "Xvfb is not installed: scripts/install-deps installs it";
        ASSERT_TRUE(m_x.available()) << m_x.problem();
        std::string error;
        auto driver = win32::user::openX11Display(m_x.displayName().c_str(), &error);
        ASSERT_NE(driver, nullptr) << error;
        win32::user::setDisplayDriver(std::move(driver));
        clicksSeen.clear();
        windowsPressed.clear();
        WNDCLASSA cls{};
        cls.style = CS_DBLCLKS;
        cls.lpfnWndProc = recordingProc;
        cls.lpszClassName = "Recording";
        cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassA(&cls);
    }
    void TearDown() override {
        win32::user::resetWindowSystem();
        win32::user::setDisplayDriver(nullptr);
    }

    // Pumps the program's messages until the condition holds (a minute at
    // most: the X server keeps up slowly on a busy machine).
    static bool pumpUntil(const std::function<bool()>& condition) {
        return testdriver::waitUntil(
            [&] {
                win32::user::pumpUntilIdle();
                return condition();
            },
            WaitMs);
    }

    HWND showFrame(const char* title, int x, int y, int width, int height, HWND owner = nullptr) {
        HWND frame = CreateWindowExA(0, "Recording", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width,
                                     height, owner, nullptr, nullptr, nullptr);
        UpdateWindow(frame);
        win32::user::pumpUntilIdle();
        return frame;
    }

    // Runs the program's own loop until WM_QUIT while `person` works on the
    // display from a thread of its own, with no scripted answers and no test
    // driver waiting in between, as when nobody tests the program. Whatever
    // goes wrong, the person makes the run end: Escape leaves a menu or a
    // dialog, the close request ends the window named `window`.
    void runWhile(const std::string& window, const std::function<void()>& person) {
        std::atomic<bool> ended{false};
        std::thread working([&] {
            person();
            if (testdriver::waitUntil([&] { return ended.load(); }, WaitMs))
                return;
            m_x.key("Escape");
            m_x.key("Escape");
            if (const auto shown = m_x.waitForWindow(window, 1000))
                sendCloseRequest(shown->id);
            else
                for (const auto& popup : m_x.waitForPopups(1, 1000))
                    sendCloseRequest(popup.id);
        });
        win32::user::ModalHandler* modals = win32::user::setModalHandler(nullptr);
        win32::user::WaitHandler waiting = win32::user::setWaitHandler({});
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0))
            win32::user::processMessage(msg);
        ended = true;
        win32::user::setWaitHandler(std::move(waiting));
        win32::user::setModalHandler(modals);
        working.join();
    }

    void sendCloseRequest(unsigned long window) {
        Display* display = XOpenDisplay(m_x.displayName().c_str());
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        XSendEvent(display, window, False, NoEventMask, &close);
        XCloseDisplay(display);
    }

    // Pumps the program's messages until every pixel of the screen's area
    // shows the colour (10 s at most).
    bool screenShows(const RECT& area, COLORREF colour);

    // Input that did not reach the server fails the test, saying why.
    static void sent(const testdriver::InputSent& input) { EXPECT_TRUE(input) << input.problem; }

    XvfbSession m_x{800, 600};
};

TEST_F(X11DisplayTest, ATopLevelWindowIsAnXWindowWhereThePlatformPutsIt) {
    showFrame("Placed Frame", 40, 30, 300, 200);
    const auto window = m_x.waitForWindow("Placed Frame");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->x, 40);
    EXPECT_EQ(window->y, 30);
    EXPECT_EQ(window->width, 300);
    EXPECT_EQ(window->height, 200);
    EXPECT_EQ(window->klass, "Mavlet");
    EXPECT_FALSE(window->overrideRedirect);

    // A pop-up without a caption is the program's to place.
    HWND tip = CreateWindowExA(WS_EX_TOPMOST, "Recording", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 120,
                               50, 20, nullptr, nullptr, nullptr, nullptr);
    UpdateWindow(tip);
    const auto popups = m_x.waitForPopups(1);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].x, 100);
    EXPECT_EQ(popups[0].y, 120);
}

TEST_F(X11DisplayTest, MovesSizesTitlesAndHidingFollowTheWindow) {
    HWND frame = showFrame("Before", 10, 10, 200, 150);
    ASSERT_TRUE(m_x.waitForWindow("Before"));
    MoveWindow(frame, 60, 50, 320, 240, TRUE);
    SetWindowTextA(frame, "After \xE9t\xE9"); // Windows-1252 "été"
    win32::user::pumpUntilIdle();
    auto window = m_x.waitForWindow("After \xC3\xA9t\xC3\xA9"); // shown in UTF-8
    ASSERT_TRUE(window);
    EXPECT_TRUE(testdriver::waitUntil(
        [&] {
            window = m_x.waitForWindow("After", 100);
            return window && window->x == 60 && window->width == 320;
        },
        WaitMs));
    ShowWindow(frame, SW_MINIMIZE);
    EXPECT_TRUE(m_x.waitForWindowGone("After")) << "no window manager: a minimised window leaves the screen";
    ShowWindow(frame, SW_RESTORE);
    EXPECT_TRUE(m_x.waitForWindow("After"));
    ShowWindow(frame, SW_HIDE);
    EXPECT_TRUE(m_x.waitForWindowGone("After"));
}

TEST_F(X11DisplayTest, ClicksDoubleClicksAndTheWheelReachTheWindowUnderThePointer) {
    HWND frame = showFrame("Clicks", 0, 0, 300, 200);
    ASSERT_TRUE(m_x.waitForWindow("Clicks"));
    RECT client;
    GetClientRect(frame, &client);
    POINT inside{50, 50};
    ClientToScreen(frame, &inside);
    sent(m_x.movePointer(inside.x, inside.y));
    sent(m_x.clickButton(1));
    sent(m_x.clickButton(1));
    sent(m_x.clickButton(4));
    sent(m_x.clickButton(3));
    ASSERT_TRUE(pumpUntil([] { return clicksSeen.size() >= 4; }));
    EXPECT_EQ(clicksSeen[0].first, WM_LBUTTONDOWN);
    EXPECT_EQ(clicksSeen[1].first, WM_LBUTTONDBLCLK) << "the second press within the double-click time";
    EXPECT_EQ(clicksSeen[2].first, WM_MOUSEWHEEL);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(clicksSeen[2].second)), WHEEL_DELTA);
    EXPECT_EQ(clicksSeen[3].first, WM_RBUTTONDOWN);
}

// A window manager or a task bar raises a window the program had below
// another: the next click goes to the window the screen shows, which then
// stays on top.
TEST_F(X11DisplayTest, AClickGoesToTheWindowThatAnotherProgramRaised) {
    HWND below = showFrame("Below", 0, 0, 300, 200);
    HWND above = showFrame("Above", 100, 60, 300, 200);
    const auto shown = m_x.waitForWindow("Below");
    ASSERT_TRUE(shown);
    ASSERT_TRUE(m_x.waitForWindow("Above"));
    sent(m_x.raiseWindow(shown->id));
    // In both windows: where "Above" covered "Below" until the raise.
    m_x.click(150, 120);
    ASSERT_TRUE(pumpUntil([] { return !windowsPressed.empty(); }));
    EXPECT_EQ(windowsPressed.front(), below);
    m_x.click(200, 180);
    ASSERT_TRUE(pumpUntil([] { return windowsPressed.size() >= 2; }));
    EXPECT_EQ(windowsPressed.back(), below) << "the window raised went below again";
    EXPECT_NE(windowsPressed.back(), above);
}

TEST_F(X11DisplayTest, TypingReachesTheEditBoxWithTheFocusInWindows1252) {
    HWND frame = showFrame("Typing", 0, 0, 300, 120);
    HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 22, frame,
                                reinterpret_cast<HMENU>(100), nullptr, nullptr);
    SetFocus(edit);
    ASSERT_TRUE(m_x.waitForWindow("Typing"));
    // Capitals and "%" are typed with Shift; the server's keyboard has no
    // key for "é" and "€": each gets a spare key code.
    sent(m_x.type("Wages 60,450 %"));
    sent(m_x.key("BackSpace"));
    sent(m_x.key("BackSpace"));
    sent(m_x.key("BackSpace"));
    sent(m_x.type("1 \xC3\xA9 \xE2\x82\xAC")); // "1 é €" in UTF-8
    char text[64] = "";
    EXPECT_TRUE(pumpUntil([&] {
        GetWindowTextA(edit, text, sizeof text);
        return std::strcmp(text, "Wages 60,451 \xE9 \x80") == 0;
    })) << text;
}

// Keys by their X names, modifiers first: Shift+Home selects back to the
// start, Ctrl+X cuts and Ctrl+V pastes.
TEST_F(X11DisplayTest, KeysByTheirNamesWithModifiersReachTheEditBox) {
    HWND frame = showFrame("Keys", 0, 0, 300, 120);
    HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 22, frame,
                                reinterpret_cast<HMENU>(100), nullptr, nullptr);
    SetFocus(edit);
    ASSERT_TRUE(m_x.waitForWindow("Keys"));
    sent(m_x.type("Interest"));
    sent(m_x.key("shift+Home"));
    sent(m_x.key("ctrl+x"));
    sent(m_x.type("Dividends"));
    sent(m_x.key("Left"));
    sent(m_x.key("ctrl+v"));
    char text[64] = "";
    EXPECT_TRUE(pumpUntil([&] {
        GetWindowTextA(edit, text, sizeof text);
        return std::strcmp(text, "DividendInterests") == 0;
    })) << text;
}

// Input that cannot go says why, and what goes after it still goes.
TEST_F(X11DisplayTest, InputTheServerCannotTakeSaysWhy) {
    const testdriver::InputSent unknown = m_x.key("ctrl+Nowhere");
    EXPECT_FALSE(unknown);
    EXPECT_EQ(unknown.problem, "no key is named \"Nowhere\"");
    const testdriver::InputSent refused = m_x.raiseWindow(0x7FFFFF);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.problem.starts_with("the X server refused it: BadWindow")) << refused.problem;
    sent(m_x.click(10, 10));
}

// What the program refuses with a beep rings the display's bell: keys
// typed into a read-only edit box.
TEST_F(X11DisplayTest, ABeepRingsTheDisplaysBell) {
    HWND frame = showFrame("Beeping", 0, 0, 300, 120);
    HWND edit = CreateWindowExA(0, "Edit", "kept", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY, 10, 10,
                                200, 22, frame, reinterpret_cast<HMENU>(100), nullptr, nullptr);
    SetFocus(edit);
    ASSERT_TRUE(m_x.waitForWindow("Beeping"));
    m_x.listenForBells();
    ASSERT_EQ(m_x.bellsRung(), 0) << "the X server tells no bells (XKB)";
    m_x.type("ab");
    EXPECT_TRUE(pumpUntil([&] { return m_x.bellsRung() >= 2; })) << m_x.bellsRung() << " bells";
    char text[16] = "";
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "kept");
}

TEST_F(X11DisplayTest, TheWindowManagersCloseRequestClosesTheWindow) {
    HWND frame = showFrame("Closing", 0, 0, 200, 100);
    const auto window = m_x.waitForWindow("Closing");
    ASSERT_TRUE(window);
    Display* display = XOpenDisplay(m_x.displayName().c_str());
    ASSERT_NE(display, nullptr);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window->id;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window->id, False, NoEventMask, &close);
    XFlush(display);
    XCloseDisplay(display);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(frame); }));
    ASSERT_FALSE(clicksSeen.empty());
    EXPECT_EQ(clicksSeen.back().first, static_cast<UINT>(WM_CLOSE));
    EXPECT_TRUE(m_x.waitForWindowGone("Closing"));
}

TEST_F(X11DisplayTest, OwnersModalityAndTheIconAreTheWindowManagers) {
    HWND owner = showFrame("Owner", 0, 0, 300, 200);
    const std::uint32_t red[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    SendMessageA(owner, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(win32::gdi::createIcon(2, 2, red)));
    ShowWindow(owner, SW_HIDE);
    ShowWindow(owner, SW_SHOW);
    showFrame("Owned", 20, 20, 200, 100, owner);
    // A dialog shown while its owner waits for it is modal.
    EnableWindow(owner, FALSE);
    HWND dialog = CreateWindowExA(0, "Recording", "Waited For", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40,
                                  120, 60, owner, nullptr, nullptr, nullptr);
    UpdateWindow(dialog);
    win32::user::pumpUntilIdle();
    const auto ownerWindow = m_x.waitForWindow("Owner");
    const auto ownedWindow = m_x.waitForWindow("Owned");
    const auto dialogWindow = m_x.waitForWindow("Waited For");
    ASSERT_TRUE(ownerWindow && ownedWindow && dialogWindow);
    Display* display = XOpenDisplay(m_x.displayName().c_str());
    Window transientFor = 0;
    XGetTransientForHint(display, ownedWindow->id, &transientFor);
    EXPECT_EQ(transientFor, ownerWindow->id);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, ownerWindow->id, XInternAtom(display, "_NET_WM_ICON", False), 0, 16, False,
                       XA_CARDINAL, &type, &format, &count, &after, &data);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(count, 6u);
    const auto* icon = reinterpret_cast<const unsigned long*>(data);
    EXPECT_EQ(icon[0], 2u);
    EXPECT_EQ(icon[1], 2u);
    EXPECT_EQ(icon[2] & 0xFFFFFFFFu, 0xFFFF0000u) << "opaque red, as ARGB";
    XFree(data);
    data = nullptr;
    XGetWindowProperty(display, dialogWindow->id, XInternAtom(display, "_NET_WM_STATE", False), 0, 4, False,
                       XA_ATOM, &type, &format, &count, &after, &data);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(reinterpret_cast<const Atom*>(data)[0], XInternAtom(display, "_NET_WM_STATE_MODAL", False));
    XFree(data);
    data = nullptr;
    XGetWindowProperty(display, ownedWindow->id, XInternAtom(display, "_NET_WM_STATE", False), 0, 4, False,
                       XA_ATOM, &type, &format, &count, &after, &data);
    EXPECT_EQ(count, 0u) << "a window shown beside its owner is not modal";
    if (data)
        XFree(data);
    XCloseDisplay(display);
}

// Another X program's clipboard text is the program's to paste, and what
// the program copies another program can paste.
// A picture its owner shows while the owner is still being made (the
// start's splash) stays over the owner once the owner shows.
TEST_F(X11DisplayTest, AnOwnedPopUpShownBeforeItsOwnerStaysOverIt) {
    HWND owner = CreateWindowExA(0, "Recording", "Late Owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND picture = CreateWindowExA(0, "Recording", "", WS_POPUP | WS_VISIBLE, 100, 100, 120, 80, owner,
                                   nullptr, nullptr, nullptr);
    UpdateWindow(picture);
    win32::user::pumpUntilIdle();
    ASSERT_EQ(m_x.waitForPopups(1).size(), 1u);
    ShowWindow(owner, SW_SHOW);
    UpdateWindow(owner);
    win32::user::pumpUntilIdle();
    ASSERT_TRUE(m_x.waitForWindow("Late Owner"));
    const std::vector<testdriver::XWindowInfo> windows = m_x.windows(); // bottom first
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].name, "Late Owner");
    EXPECT_EQ(windows[1].width, 120) << "the picture is on top";
    DestroyWindow(owner);
}

// The screen stacks a message box of a window the main window owns above
// both when the main window is raised.
TEST_F(X11DisplayTest, RaisingTheMainWindowKeepsTheMessageBoxOfItsOwnedWindowOnTop) {
    HWND main = showFrame("Main Frame", 0, 0, 600, 400);
    HWND waiting = showFrame("Waiting", 100, 100, 300, 120, main);
    HWND box = showFrame("Box", 150, 120, 200, 80, waiting);
    win32::user::pumpUntilIdle();
    ASSERT_TRUE(m_x.waitForWindow("Box"));
    SetActiveWindow(main);
    win32::user::pumpUntilIdle();
    std::vector<std::string> names;
    ASSERT_TRUE(pumpUntil([&] {
        names.clear();
        for (const testdriver::XWindowInfo& window : m_x.windows()) // bottom first
            names.push_back(window.name);
        return names == std::vector<std::string>{"Main Frame", "Waiting", "Box"};
    })) << ::testing::PrintToString(names);
    DestroyWindow(box);
    DestroyWindow(main);
}

TEST_F(X11DisplayTest, TheClipboardIsExchangedWithOtherXPrograms) {
    HWND frame = showFrame("Clipboard", 0, 0, 200, 100);
    ASSERT_TRUE(m_x.waitForWindow("Clipboard"));
    Display* other = XOpenDisplay(m_x.displayName().c_str());
    ASSERT_NE(other, nullptr);
    const Atom clipboard = XInternAtom(other, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(other, "UTF8_STRING", False);
    Window otherWindow = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);

    // The program copies; the other program asks for the text.
    ASSERT_TRUE(win32::user::writeClipboardText(frame, "Refund \x80 436"));
    win32::user::pumpUntilIdle();
    const Atom property = XInternAtom(other, "PASTED", False);
    XConvertSelection(other, clipboard, utf8, property, otherWindow, CurrentTime);
    XFlush(other);
    XEvent event{};
    ASSERT_TRUE(
        pumpUntil([&] { return XCheckTypedWindowEvent(other, otherWindow, SelectionNotify, &event); }));
    ASSERT_EQ(event.xselection.property, property);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(other, otherWindow, property, 0, 1024, True, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "Refund \xE2\x82\xAC 436");
    XFree(data);

    // The other program copies; the program pastes its text.
    XSetSelectionOwner(other, clipboard, otherWindow, CurrentTime);
    // Synced, not only flushed: the server takes the two connections' requests
    // in its own order, and the program must ask after the other owns it.
    XSync(other, False);
    std::optional<std::string> pasted;
    std::thread answering([&] {
        // The other program answers the program's request from its own loop.
        XEvent request{};
        if (!testdriver::waitUntil(
                [&] { return XCheckTypedWindowEvent(other, otherWindow, SelectionRequest, &request); },
                WaitMs))
            return;
        const std::string text = "Wages 60,450 \xE2\x82\xAC";
        XChangeProperty(other, request.xselectionrequest.requestor, request.xselectionrequest.property, utf8,
                        8, PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.xselectionrequest.requestor;
        reply.xselection.selection = request.xselectionrequest.selection;
        reply.xselection.target = request.xselectionrequest.target;
        reply.xselection.property = request.xselectionrequest.property;
        reply.xselection.time = request.xselectionrequest.time;
        XSendEvent(other, request.xselectionrequest.requestor, False, NoEventMask, &reply);
        XFlush(other);
    });
    pasted = win32::user::readClipboardText(frame);
    answering.join();
    EXPECT_EQ(pasted, std::optional<std::string>("Wages 60,450 \x80"));
    XDestroyWindow(other, otherWindow);
    XCloseDisplay(other);
}

// ------------------------------------------------------------ menus and dialogs

constexpr WORD WagesCommand = 500;
constexpr int WagesEdit = 10;
std::string wagesEntered;

constexpr MENUITEMTEMPLATE entryItems[] = {{MF_STRING, 400, "&Name...", nullptr, 0},
                                           {MF_STRING, WagesCommand, "&Wages...\tCtrl+W", nullptr, 0}};
constexpr MENUITEMTEMPLATE barItems[] = {{MF_POPUP, 0, "&Entries", entryItems, 2}};
constexpr MENUTEMPLATE entriesMenu{barItems, 1};

const DLGITEMTEMPLATE wagesItems[] = {
    {"Static", 11, "Wages:", WS_VISIBLE, 0, 8, 10, 40, 10},
    {"Edit", WagesEdit, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 50, 8, 80, 12},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 30, 30, 40, 14},
    {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP, 0, 80, 30, 40, 14}};
const DLGTEMPLATE wagesDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                              0,
                              0,
                              0,
                              150,
                              52,
                              "Enter Wages",
                              "MS Sans Serif",
                              8,
                              wagesItems,
                              4};

INT_PTR CALLBACK wagesProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char text[64] = "";
        GetDlgItemTextA(dialog, WagesEdit, text, sizeof text);
        wagesEntered = text;
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

LRESULT CALLBACK entriesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY)
        PostQuitMessage(1);
    if (msg == WM_COMMAND && LOWORD(wParam) == WagesCommand) {
        DialogBoxIndirectParamA(nullptr, &wagesDialog, hwnd, wagesProc, 0);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A person opens the menu with a click, chooses the command, and types into
// the dialog it opens, with nothing but the X server's input: the program
// runs its own loops meanwhile, as it does when nobody tests it.
TEST_F(X11DisplayTest, AMenuCommandOpensADialogWhoseEditBoxTakesTheTyping) {
    win32::registerResource(nullptr, RT_MENU, MAKEINTRESOURCE(900), &entriesMenu, sizeof entriesMenu);
    WNDCLASSA cls{};
    cls.lpfnWndProc = entriesProc;
    cls.lpszClassName = "Entries";
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&cls);
    HWND frame = CreateWindowExA(0, "Entries", "Entries", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                 nullptr, LoadMenuA(nullptr, MAKEINTRESOURCE(900)), nullptr, nullptr);
    UpdateWindow(frame);
    win32::user::pumpUntilIdle();
    wagesEntered.clear();

    runWhile("Entries", [this] {
        if (!m_x.waitForWindow("Entries"))
            return;
        m_x.click(20, 4 + 19 + 9); // "Entries" on the menu bar
        const auto menu = m_x.waitForPopups(1);
        if (menu.size() != 1)
            return;
        m_x.click(menu[0].x + 30, menu[0].y + 2 + 19 + 9); // "Wages...", the second entry
        if (!m_x.waitForWindow("Enter Wages"))
            return;
        m_x.type("60450");
        m_x.key("Return");
    });
    EXPECT_EQ(wagesEntered, "60450");
    EXPECT_TRUE(m_x.waitForWindowGone("Enter Wages"));
}

// ------------------------------------------------------------ scroll bars

std::vector<std::pair<UINT, int>> scrolled; // code and position

LRESULT CALLBACK scrollingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY)
        PostQuitMessage(1);
    if (msg == WM_VSCROLL) {
        scrolled.emplace_back(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
        if (LOWORD(wParam) == SB_THUMBPOSITION)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The arrows scroll a line, the wheel three, the thumb dragged to the bar's
// end goes to the last position.
TEST_F(X11DisplayTest, TheScrollBarAndTheWheelScrollTheWindow) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = scrollingProc;
    cls.lpszClassName = "Scrolling";
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&cls);
    HWND frame = CreateWindowExA(0, "Scrolling", "Scrolling", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_VISIBLE,
                                 0, 0, 200, 216, nullptr, nullptr, nullptr, nullptr);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SetScrollInfo(frame, SB_VERT, &info, TRUE);
    UpdateWindow(frame);
    win32::user::pumpUntilIdle();
    scrolled.clear();
    // The bar is 16 pixels wide at the right, inside the border: x 183 to 198, y 1 to 214.
    runWhile("Scrolling", [this] {
        if (m_x.waitForPopups(1).size() != 1)
            return;
        m_x.click(190, 210); // the lower arrow
        sent(m_x.movePointer(100, 100));
        sent(m_x.clickButton(5));
        sent(m_x.movePointer(190, 25));
        sent(m_x.pressButton(1));
        sent(m_x.movePointer(190, 120));
        sent(m_x.movePointer(190, 300));
        sent(m_x.releaseButton(1));
    });
    ASSERT_GE(scrolled.size(), 7u);
    EXPECT_EQ(scrolled[0].first, static_cast<UINT>(SB_LINEDOWN));
    EXPECT_EQ(scrolled[1].first, static_cast<UINT>(SB_ENDSCROLL));
    for (int line = 2; line < 5; ++line)
        EXPECT_EQ(scrolled[static_cast<std::size_t>(line)].first, static_cast<UINT>(SB_LINEDOWN)) << line;
    EXPECT_EQ(scrolled[5].first, static_cast<UINT>(SB_ENDSCROLL));
    // The X server may fold the drag's motions into one; whatever arrives
    // before the release is tracking.
    for (std::size_t i = 6; i + 2 < scrolled.size(); ++i)
        EXPECT_EQ(scrolled[i].first, static_cast<UINT>(SB_THUMBTRACK)) << i;
    const auto& released = scrolled[scrolled.size() - 2];
    EXPECT_EQ(released.first, static_cast<UINT>(SB_THUMBPOSITION));
    EXPECT_EQ(released.second, 91) << "the last position a page of 10 leaves";
    EXPECT_EQ(scrolled.back().first, static_cast<UINT>(SB_ENDSCROLL));
}

// How many pixels of the screen's area show the colour.
int pixelsOfColour(cairo_surface_t* screen, const RECT& area, COLORREF colour) {
    cairo_surface_flush(screen);
    const unsigned char* data = cairo_image_surface_get_data(screen);
    const int stride = cairo_image_surface_get_stride(screen);
    const std::uint32_t wanted =
        (std::uint32_t{GetRValue(colour)} << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if ((reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF) == wanted)
                ++count;
    return count;
}

bool X11DisplayTest::screenShows(const RECT& area, COLORREF colour) {
    return pumpUntil([&] {
        cairo_surface_t* screen = m_x.screenshot();
        if (screen == nullptr)
            return false;
        const int count = pixelsOfColour(screen, area, colour);
        cairo_surface_destroy(screen);
        return count == (area.right - area.left) * (area.bottom - area.top);
    });
}

// Each frame reaches the screen whole, also after the window changed size
// and got a new image, and after many frames in a row.
TEST_F(X11DisplayTest, TheScreenShowsEveryFrameTheWindowPaints) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = paintingProc;
    cls.lpszClassName = "Painting";
    RegisterClassA(&cls);
    paintedColour = RGB(200, 30, 40);
    HWND window = CreateWindowExA(0, "Painting", "", WS_POPUP | WS_VISIBLE, 50, 60, 200, 150, nullptr,
                                  nullptr, nullptr, nullptr);
    UpdateWindow(window);
    EXPECT_TRUE(screenShows(RECT{50, 60, 250, 210}, RGB(200, 30, 40)));

    paintedColour = RGB(20, 180, 90);
    SetWindowPos(window, nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER);
    UpdateWindow(window);
    EXPECT_TRUE(screenShows(RECT{50, 60, 470, 390}, RGB(20, 180, 90)));

    for (int frame = 0; frame < 20; ++frame) {
        paintedColour = RGB(frame * 10, 255 - frame * 10, 128);
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
    EXPECT_TRUE(screenShows(RECT{50, 60, 470, 390}, RGB(190, 65, 128)));
    DestroyWindow(window);
}

// A picture of a rectangle of the screen holds the pixels the whole
// screen's picture holds there; a rectangle past the screen's edge has none.
TEST_F(X11DisplayTest, APictureOfARectangleHoldsTheScreensPixelsThere) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = paintingProc;
    cls.lpszClassName = "Painting";
    RegisterClassA(&cls);
    paintedColour = RGB(200, 30, 40);
    HWND window = CreateWindowExA(0, "Painting", "", WS_POPUP | WS_VISIBLE, 50, 60, 200, 150, nullptr,
                                  nullptr, nullptr, nullptr);
    UpdateWindow(window);
    ASSERT_TRUE(screenShows(RECT{50, 60, 250, 210}, RGB(200, 30, 40)));

    cairo_surface_t* whole = m_x.screenshot();
    cairo_surface_t* part = m_x.screenshot(40, 50, 220, 170);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(whole), 800);
    EXPECT_EQ(cairo_image_surface_get_height(whole), 600);
    EXPECT_EQ(cairo_image_surface_get_width(part), 220);
    EXPECT_EQ(cairo_image_surface_get_height(part), 170);
    EXPECT_EQ(testdriver::differingPixels(part, 0, 0, whole, 40, 50, 220, 170), 0);
    // The window's colour inside, the screen's ground around it.
    EXPECT_EQ(pixelsOfColour(part, RECT{10, 10, 210, 160}, RGB(200, 30, 40)), 200 * 150);
    EXPECT_EQ(pixelsOfColour(part, RECT{0, 0, 220, 10}, RGB(200, 30, 40)), 0);
    cairo_surface_destroy(part);
    cairo_surface_destroy(whole);

    for (const RECT past : {RECT{700, 500, 900, 650}, RECT{-10, 0, 100, 100}})
        EXPECT_EQ(m_x.screenshot(past.left, past.top, past.right - past.left, past.bottom - past.top),
                  nullptr)
            << past.left << "," << past.top;
    DestroyWindow(window);
}

// The main window's image is made from memory set aside as the display
// opens, a screen's worth and the borders of a maximised frame, until the
// program first waits for input. Whichever window takes it (the first, as
// large as the screen and past it), or not (a small one, a second such
// frame, one larger still), each shows every pixel of its own frames, and
// none shows another's.
TEST_F(X11DisplayTest, WindowsOfEverySizeAroundTheScreensShowTheirOwnFramesWhole) {
    registerColouredClass();
    struct Case {
        const char* what;
        RECT at;
        COLORREF colour;
    };
    // The part of a window the 800 x 600 screen shows.
    const auto onScreen = [](const RECT& at) {
        return RECT{std::max<LONG>(at.left, 0), std::max<LONG>(at.top, 0), std::min<LONG>(at.right, 800),
                    std::min<LONG>(at.bottom, 600)};
    };
    const Case cases[] = {{"a maximised frame", {-4, -4, 804, 604}, RGB(20, 180, 90)},
                          {"a small window", {50, 60, 250, 210}, RGB(200, 30, 40)},
                          {"a second maximised frame", {-4, -4, 804, 604}, RGB(30, 60, 220)},
                          {"a window larger still", {-60, -40, 900, 700}, RGB(240, 200, 10)}};
    std::vector<HWND> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND window =
            CreateWindowExA(0, "Coloured", "", WS_POPUP, c.at.left, c.at.top, c.at.right - c.at.left,
                            c.at.bottom - c.at.top, nullptr, nullptr, nullptr, nullptr);
        windowColours[window] = c.colour;
        ShowWindow(window, SW_SHOWNA);
        UpdateWindow(window);
        EXPECT_TRUE(screenShows(onScreen(c.at), c.colour));
        shown.push_back(window);
    }
    // Each window below shows its own pixels again as the one above goes.
    for (std::size_t i = shown.size() - 1; i > 0; --i) {
        SCOPED_TRACE(cases[i - 1].what);
        DestroyWindow(shown[i]);
        EXPECT_TRUE(screenShows(onScreen(cases[i - 1].at), cases[i - 1].colour));
    }
    DestroyWindow(shown.front());
}

// A hidden window a DC is asked of (a tip measuring its font before it is
// ever shown) has no window on the server: the DC draws nothing anyone
// could see. Its window comes when it first shows, painted.
TEST_F(X11DisplayTest, AHiddenWindowsDCMakesNoWindowOnTheServerUntilItShows) {
    registerColouredClass();
    // Every window the program has on the server, mapped or not.
    const auto serverWindows = [this] {
        Display* display = XOpenDisplay(m_x.displayName().c_str());
        ::Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(display, root, &root, &parent, &children, &count);
        if (children != nullptr)
            XFree(children);
        XCloseDisplay(display);
        return count;
    };
    HWND owner = showFrame("Tip Owner", 0, 0, 400, 300);
    ASSERT_TRUE(m_x.waitForWindow("Tip Owner"));
    const unsigned int before = serverWindows();

    HWND tip = CreateWindowExA(WS_EX_TOPMOST, "Coloured", "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, owner,
                               nullptr, nullptr, nullptr);
    windowColours[tip] = RGB(255, 255, 204);
    HDC dc = GetDC(tip);
    ASSERT_NE(dc, nullptr);
    TEXTMETRICA metrics{};
    EXPECT_TRUE(GetTextMetricsA(dc, &metrics));
    EXPECT_GT(metrics.tmHeight, 0);
    RECT all{0, 0, 10, 10};
    EXPECT_NE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(ReleaseDC(tip, dc), 1);
    // A window shown after it: once the server shows that one, it has done
    // all the program asked before.
    HWND marker = CreateWindowExA(0, "Recording", "", WS_POPUP | WS_VISIBLE, 500, 400, 40, 30, nullptr,
                                  nullptr, nullptr, nullptr);
    UpdateWindow(marker);
    win32::user::pumpUntilIdle();
    ASSERT_EQ(m_x.waitForPopups(1).size(), 1u);
    EXPECT_EQ(serverWindows(), before + 1) << "only the marker is new on the server";

    SetWindowPos(tip, nullptr, 100, 80, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(tip);
    EXPECT_EQ(m_x.waitForPopups(2).size(), 2u);
    EXPECT_TRUE(screenShows(RECT{102, 82, 218, 118}, RGB(255, 255, 204)));
    DestroyWindow(marker);
    DestroyWindow(owner);
}

} // namespace
