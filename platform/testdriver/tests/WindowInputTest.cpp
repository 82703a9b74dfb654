// Keyboard and pointer input as a user gives it: where the messages go, what
// they carry, activation and focus, capture, double clicks, the cursor.

#include "platform/testdriver/Input.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace testdriver;
using Ids = std::vector<UINT>;

// Simulates keyboard and mouse input on a small window tree and checks, through MessageSpy, which
// window gets which messages and with what parameters. SetUp builds the tree that every test
// starts from: a frame holds a panel, which holds a button and a text window. Both window classes
// share recordingProc, which leaves the Shift state of the latest WM_KEYDOWN in a global that the
// key test reads back. Tests make or clear a spy just before the input they check, so that earlier
// messages are not counted.
SHORT shiftSeenByKeyDown = 0;

LRESULT recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // GetKeyState answers for the moment of the message being handled, so it has to be asked here;
    // once pressKey returns, Shift is up again. A held key sets the high bit, which makes the
    // SHORT negative.
    if (msg == WM_KEYDOWN)
        shiftSeenByKeyDown = GetKeyState(VK_SHIFT);
    // The default processing does part of the tested work: it sets the class cursor on
    // WM_SETCURSOR and passes WM_CONTEXTMENU to the parent.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class WindowInputTest : public SessionTest {
protected:
    void SetUp() override {
        registerClass("Clicky", CS_DBLCLKS, IDC_ARROW);
        registerClass("Single", 0, IDC_IBEAM);
        frame = CreateWindowExA(0, "Clicky", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
        panel = child(frame, "Clicky", {10, 10, 210, 160}, 1);
        button = child(panel, "Clicky", {20, 20, 80, 50}, 2);
        text = child(panel, "Single", {100, 20, 180, 50}, 3);
        runUntilIdle();
    }

    static void registerClass(const char* name, UINT style, LPCSTR cursor) {
        WNDCLASSA wc{style,   recordingProc, 0,   0, nullptr, nullptr, LoadCursorA(nullptr, cursor),
                     nullptr, nullptr,       name};
        ASSERT_NE(RegisterClassA(&wc), 0);
    }

    static HWND child(HWND parent, const char* cls, RECT r, int id) {
        return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }

    HWND frame = nullptr, panel = nullptr, button = nullptr, text = nullptr;
};

TEST_F(WindowInputTest, APressGoesToTheDeepestWindowAndItsAncestorsHearOfIt) {
    HWND other = CreateWindowExA(0, "Clicky", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 50, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    // The newer window must be active first, or the click would prove nothing about activating the
    // frame.
    ASSERT_EQ(activeWindow(), other);
    MessageSpy spy(button);
    MessageSpy ancestors(frame, true);
    click(button, POINT{5, 6}, MouseButton::Left, Shift);

    EXPECT_EQ(activeWindow(), frame);
    EXPECT_EQ(spy.ids({WM_SETCURSOR, WM_MOUSEMOVE, WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (Ids{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_SETCURSOR,
                   WM_LBUTTONUP}));
    auto down = spy.of(WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(down[0].lParam, MAKELPARAM(5, 6));
    auto notes = ancestors.of(WM_PARENTNOTIFY);
    // Both ancestors are told, the nearest first, each with the point in its own client area: (5,
    // 6) plus the button's (20, 20) is (25, 26), and plus the panel's (10, 10) is (35, 36).
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].hwnd, panel);
    EXPECT_EQ(notes[0].lParam, MAKELPARAM(25, 26)); // the point in the panel's client coordinates
    EXPECT_EQ(notes[1].hwnd, frame);
    EXPECT_EQ(notes[1].lParam, MAKELPARAM(35, 36));
    // The mask gives the state after the event, so the left button is in it on the press and gone
    // on the release.
    EXPECT_EQ(spy.of(WM_LBUTTONUP)[0].wParam, MK_SHIFT);
}

TEST_F(WindowInputTest, DoubleClicksComeOnlyToClassesThatAskAndOnlyInTime) {
    MessageSpy spy(nullptr);
    doubleClick(button);
    doubleClick(text);
    EXPECT_EQ(spy.ids({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (Ids{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    spy.clear();
    click(button);
    advanceClock(600);
    click(button);
    EXPECT_EQ(spy.count(WM_LBUTTONDBLCLK), 0);
}

TEST_F(WindowInputTest, KeysGoToTheFocusWithTheirFlagsAndTheStateAtTheirTime) {
    SetFocus(text);
    MessageSpy spy(text);
    struct Case {
        bool extended;
        bool repeat;
        WORD flags;
    };
    // The high word of lParam has the scan code in its low byte and the extended-key flag at
    // 0x100, so 0x11C is 0x1C with that flag.
    const Case cases[] = {{false, false, 0x1C}, {true, false, 0x11C}};
    for (const Case& c : cases) {
        spy.clear();
        pressKey(VK_RETURN, NoModifiers, c.extended);
        ASSERT_EQ(spy.of(WM_KEYDOWN).size(), 1u);
        EXPECT_EQ(HIWORD(spy.of(WM_KEYDOWN)[0].lParam), c.flags);
        // A release adds 0x8000 for the transition and 0x4000 because the key was down before.
        EXPECT_EQ(HIWORD(spy.of(WM_KEYUP)[0].lParam), c.flags | 0xC000);
    }
    spy.clear();
    keyDown(VK_RETURN);
    keyDown(VK_RETURN, false, true);
    keyUp(VK_RETURN);
    EXPECT_EQ(HIWORD(spy.of(WM_KEYDOWN)[1].lParam), 0x401C);

    // Shift sends a WM_KEYDOWN of its own, but X comes after it and overwrites the recorded state
    // while Shift is still held.
    pressKey('X', Shift);
    EXPECT_LT(shiftSeenByKeyDown, 0);
    pressKey('X');
    EXPECT_GE(shiftSeenByKeyDown, 0);

    spy.clear();
    pressKey(VK_F4, Alt);
    EXPECT_EQ(spy.ids({WM_KEYDOWN, WM_SYSKEYDOWN}), (Ids{WM_SYSKEYDOWN, WM_SYSKEYDOWN}));
}

TEST_F(WindowInputTest, TypingTranslatesKeysIntoCharacters) {
    SetFocus(text);
    MessageSpy spy(text);
    type("Ab1!\n");
    std::string chars;
    for (const auto& e : spy.of(WM_CHAR))
        chars += static_cast<char>(e.wParam);
    EXPECT_EQ(chars, "Ab1!\r");
    spy.clear();
    pressKey('C', Control);
    ASSERT_EQ(spy.of(WM_CHAR).size(), 1u);
    // Control with a letter gives its place in the alphabet: 'C' is 0x43, less 0x40 is 3.
    EXPECT_EQ(spy.of(WM_CHAR)[0].wParam, 3u);
}

TEST_F(WindowInputTest, FocusMovesWithKillBeforeSetAndLeavesWhatIsDisabled) {
    SetFocus(button);
    MessageSpy spy(nullptr);
    SetFocus(text);
    ASSERT_EQ(spy.ids({WM_KILLFOCUS, WM_SETFOCUS}), (Ids{WM_KILLFOCUS, WM_SETFOCUS}));
    EXPECT_EQ(spy.of(WM_KILLFOCUS)[0].hwnd, button);
    EXPECT_EQ(reinterpret_cast<HWND>(spy.of(WM_KILLFOCUS)[0].wParam), text);
    EXPECT_EQ(reinterpret_cast<HWND>(spy.of(WM_SETFOCUS)[0].wParam), button);

    spy.clear();
    // EnableWindow returns whether the window was disabled before, hence FALSE here and TRUE when
    // the panel is enabled again. Disabling the panel also takes the focus from the text window
    // inside it, before WM_ENABLE is sent.
    EXPECT_FALSE(EnableWindow(panel, FALSE));
    EXPECT_EQ(focusWindow(), nullptr);
    EXPECT_EQ(spy.ids({WM_KILLFOCUS, WM_ENABLE}), (Ids{WM_KILLFOCUS, WM_ENABLE}));
    EXPECT_TRUE(EnableWindow(panel, TRUE));

    // A user cannot reach a disabled or hidden window.
    EnableWindow(button, FALSE);
    EXPECT_NONFATAL_FAILURE(click(button), "disabled");
    ShowWindow(text, SW_HIDE);
    EXPECT_NONFATAL_FAILURE(click(text), "hidden");
}

// A window inside a disabled one cannot take the keyboard: the focus stays
// where the keys still reach, and they do.
TEST_F(WindowInputTest, TheFocusDoesNotGoIntoADisabledWindow) {
    SetFocus(button);
    EnableWindow(panel, FALSE);
    SetFocus(button); // back where it was: refused, as is a window inside
    EXPECT_EQ(SetFocus(text), nullptr);
    EXPECT_EQ(focusWindow(), nullptr);
    // Without a focus window, a null result could also mean that there was no previous one. Once
    // the frame has the focus, null can only mean that the call was refused.
    SetFocus(frame);
    EXPECT_EQ(SetFocus(text), nullptr);
    EXPECT_EQ(focusWindow(), frame);
    MessageSpy spy(frame);
    pressKey('S', Control);
    EXPECT_EQ(spy.ids({WM_KEYDOWN}), (Ids{WM_KEYDOWN, WM_KEYDOWN}));
    EnableWindow(panel, TRUE);
    EXPECT_EQ(SetFocus(text), frame);
    EXPECT_EQ(focusWindow(), text);
}

TEST_F(WindowInputTest, CaptureTakesThePointerWhereverItGoes) {
    MessageSpy spy(button);
    SetCapture(button);
    moveMouseToScreen({0, 0});
    ASSERT_EQ(spy.of(WM_MOUSEMOVE).size(), 1u);
    POINT origin{0, 0};
    ClientToScreen(button, &origin);
    // Screen (0, 0) lies up and left of the button, so its client coordinates are negative. The
    // casts keep them as 16-bit two's complement, the form in which lParam packs them.
    EXPECT_EQ(spy.of(WM_MOUSEMOVE)[0].lParam, MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(-origin.x)),
                                                         static_cast<WORD>(static_cast<SHORT>(-origin.y))));
    ReleaseCapture();
    EXPECT_EQ(spy.count(WM_CAPTURECHANGED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowInputTest, ARightReleaseAsksForAContextMenuUpTheTree) {
    MessageSpy spy(nullptr);
    click(button, POINT{4, 4}, MouseButton::Right);
    auto menus = spy.of(WM_CONTEXTMENU);
    ASSERT_EQ(menus.size(), 3u); // the button, then its parent and the frame by default processing
    EXPECT_EQ(menus[0].hwnd, button);
    EXPECT_EQ(menus[2].hwnd, frame);
    POINT screen{4, 4};
    ClientToScreen(button, &screen);
    EXPECT_EQ(menus[2].lParam, MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(reinterpret_cast<HWND>(menus[2].wParam), button);
}

TEST_F(WindowInputTest, ADragMovesWithItsButtonHeld) {
    MessageSpy spy(panel);
    // Both points lie below the two children, which end at y = 50, so the panel itself gets the
    // messages. The two steps follow a first move to the start, made before the button goes down,
    // which makes three moves.
    drag(panel, POINT{150, 100}, POINT{190, 140}, MouseButton::Middle, 2);
    auto moves = spy.of(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].wParam, 0u);
    EXPECT_EQ(moves[1].wParam, MK_MBUTTON);
    EXPECT_EQ(moves[2].lParam, MAKELPARAM(190, 140));
    EXPECT_EQ(spy.ids({WM_MBUTTONDOWN, WM_MBUTTONUP}), (Ids{WM_MBUTTONDOWN, WM_MBUTTONUP}));
}

TEST_F(WindowInputTest, ThePointerTakesTheCursorOfTheClassUnderIt) {
    moveMouse(text);
    EXPECT_EQ(cursorName(), "ibeam");
    moveMouse(button);
    EXPECT_EQ(cursorName(), "arrow");
    // The frame starts at (50, 50), so no window covers the screen's corner.
    EXPECT_EQ(WindowFromPoint(POINT{0, 0}), nullptr);
}

} // namespace
