// Accelerator keys translated into commands of a window's menu, and the
// mouse hook chain.

#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/Hooks.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace testdriver;

// Command 51 and 52 tie the tables together: the accelerators below send the same ids as these
// entries, so a translated key can be checked against its entry's state. The text after the tab is
// only the shown label; the key itself comes from the accelerator table.
constexpr MENUITEMTEMPLATE editMenu[] = {
    {MF_STRING, 51, "&Copy\tCtrl+C", nullptr, 0},
    {MF_STRING, 52, "&Paste\tCtrl+V", nullptr, 0},
};
// The trailing 2 is the length of editMenu and has to follow it when entries are added or removed.
constexpr MENUITEMTEMPLATE bar[] = {{MF_POPUP, 0, "&Edit", editMenu, 2}};
constexpr MENUTEMPLATE menuTemplate{bar, 1};

constexpr BYTE Key = FVIRTKEY | FNOINVERT;
// Flags must match the held modifiers exactly. 52 is reachable by two keys, while 60 and 61 have
// no menu entry, so they show the path that involves no menu.
constexpr ACCEL table[] = {
    {Key | FCONTROL, 'C', 51},
    {Key | FCONTROL, 'V', 52},
    {Key | FSHIFT, VK_INSERT, 52},
    {Key, VK_F1, 60}, // not on the menu
    {Key | FCONTROL | FSHIFT | FALT, 'F', 61},
};

struct Command {
    UINT id;
    WORD code;
};
std::vector<Command> commands;
// Read by frameProc only while a popup is being initialised, so a change takes effect at the next
// WM_INITMENUPOPUP and not at once.
bool greyPaste = false;

LRESULT frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The low word is the command id, the high word its source: 1 for an accelerator, 0 for a menu
    // choice.
    if (msg == WM_COMMAND)
        commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    if (msg == WM_INITMENUPOPUP)
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), 52,
                       MF_BYCOMMAND | (greyPaste ? MF_GRAYED : MF_ENABLED));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class AcceleratorsTest : public SessionTest {
protected:
    void SetUp() override {
        // The window procedure is a plain function and reports through globals, so what an earlier
        // test left there has to go before the window exists.
        commands.clear();
        greyPaste = false;
        // Both resources must be registered before the loads below look them up; they can share id
        // 5 because their types differ.
        win32::registerResource(nullptr, RT_MENU, MAKEINTRESOURCE(5), &menuTemplate, sizeof menuTemplate);
        win32::registerResource(nullptr, RT_ACCELERATOR, MAKEINTRESOURCE(5), table, sizeof table);
        WNDCLASSA wc{0, frameProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "AccelFrame"};
        RegisterClassA(&wc);
        frame = CreateWindowExA(0, "AccelFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                nullptr, LoadMenuA(nullptr, MAKEINTRESOURCE(5)), nullptr, nullptr);
        accelerators = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(5));
        runUntilIdle();
    }

    HWND frame = nullptr;
    HACCEL accelerators = nullptr;
};

TEST_F(AcceleratorsTest, KeysWithExactlyTheirModifiersSendTheirCommands) {
    ASSERT_NE(accelerators, nullptr);
    // Loading the same resource again yields the same handle, not a second table.
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(5)), accelerators);
    std::vector<UINT> keysLeft;
    // Stands where a program's message loop would call TranslateAccelerator. It captures keysLeft
    // by reference, so that vector is declared first and outlives the filter.
    win32::user::ScopedMessageFilter translate([&](MSG& msg) {
        if (TranslateAcceleratorA(frame, accelerators, &msg))
            return true;
        // Reached only by keys no accelerator took; a key pressed with Alt arrives as
        // WM_SYSKEYDOWN, hence both messages.
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
            keysLeft.push_back(static_cast<UINT>(msg.wParam));
        return false;
    });
    pressKey('C', Control);
    pressKey(VK_INSERT, Shift);
    pressKey(VK_F1);
    pressKey('F', Control | Shift | Alt);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].id, 51u);
    EXPECT_EQ(commands[0].code, 1); // an accelerator
    EXPECT_EQ(commands[1].id, 52u);
    EXPECT_EQ(commands[2].id, 60u);
    EXPECT_EQ(commands[3].id, 61u);

    commands.clear();
    pressKey('C');                  // no Ctrl
    pressKey('C', Control | Shift); // an extra modifier
    pressKey('F', Control | Shift); // one short
    EXPECT_TRUE(commands.empty());
    // The two presses just above; the earlier Ctrl+C was translated and never got into keysLeft.
    EXPECT_EQ(std::count(keysLeft.begin(), keysLeft.end(), UINT{'C'}), 2);
}

// As a user opening the menu to the entry: the window may grey it first,
// and then the key is not the menu's and goes on to the window with the
// focus, as a key no entry shows.
TEST_F(AcceleratorsTest, AKeyForAMenuEntryOpensTheMenuFirstAndAGreyEntryLeavesTheKeyToTheFocus) {
    MessageSpy spy(frame);
    MSG msg{frame, WM_KEYDOWN, 'V', 0, 0, {}};
    // A MSG carries no modifiers: translation takes them from the keyboard state, so Ctrl has to
    // be down, and its input processed, before the hand-made 'V' is translated.
    win32::user::queueKey(VK_CONTROL, true); // the keyboard as of the key
    runUntilIdle();
    EXPECT_EQ(TranslateAcceleratorA(frame, accelerators, &msg), 1);
    EXPECT_EQ(spy.ids({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}),
              (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}));
    // Nothing is greyed yet. The 0 below comes about only because translation sends
    // WM_INITMENUPOPUP first, frameProc greys 52 there, and the entry's state is looked at
    // afterwards.
    greyPaste = true;
    commands.clear();
    EXPECT_EQ(TranslateAcceleratorA(frame, accelerators, &msg), 0);
    EXPECT_TRUE(commands.empty());
    // The F1 command is not on the menu: no menu is opened for it.
    spy.clear();
    // The F1 entry has no FCONTROL, so with Ctrl still held it would not match.
    win32::user::queueKey(VK_CONTROL, false);
    runUntilIdle();
    MSG f1{frame, WM_KEYDOWN, VK_F1, 0, 0, {}};
    EXPECT_EQ(TranslateAcceleratorA(frame, accelerators, &f1), 1);
    EXPECT_EQ(spy.ids({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}), std::vector<UINT>{WM_COMMAND});
    // Only the press translates; the release of the same key yields 0.
    MSG up{frame, WM_KEYUP, VK_F1, 0, 0, {}};
    EXPECT_EQ(TranslateAcceleratorA(frame, accelerators, &up), 0);
}

// ---------------------------------------------------------------- hooks

std::vector<std::pair<char, UINT>> hookCalls;
std::optional<MOUSEHOOKSTRUCT> lastSeen;
// What olderHook returns; non-zero asks for the message to be discarded.
LRESULT innerAnswer = 0;

// Passes the call on but drops the rest of the chain's answer, so innerAnswer alone decides what
// its caller gets.
LRESULT olderHook(int code, WPARAM wParam, LPARAM lParam) {
    hookCalls.push_back({'o', static_cast<UINT>(wParam)});
    (void)CallNextHookEx(nullptr, code, wParam, lParam);
    return innerAnswer;
}

// Returns the next hook's answer unchanged, so a non-zero innerAnswer from olderHook travels out
// through it.
LRESULT newerHook(int code, WPARAM wParam, LPARAM lParam) {
    hookCalls.push_back({'n', static_cast<UINT>(wParam)});
    // Copied, because the structure behind lParam is only good during the call.
    lastSeen = *reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MouseHookTest : public SessionTest {
protected:
    void SetUp() override {
        hookCalls.clear();
        lastSeen.reset();
        innerAnswer = 0;
        WNDCLASSA wc{0, DefWindowProcA, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Hooked"};
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "Hooked", "Hooked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        runUntilIdle();
    }
    HWND window = nullptr;
};

TEST_F(MouseHookTest, HooksRunNewestFirstAndANonZeroAnswerDiscardsTheMessage) {
    // One hook names the current thread and the other passes 0; both are accepted.
    HHOOK older = SetWindowsHookExA(WH_MOUSE, olderHook, nullptr, GetCurrentThreadId());
    HHOOK newer = SetWindowsHookExA(WH_MOUSE, newerHook, nullptr, 0);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    // The two positions differ on purpose: lParam holds 5, 6 within the window, pt holds 40, 60 on
    // the screen, and the hook must be given the latter.
    const MSG move{window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6), 0, POINT{40, 60}};
    EXPECT_FALSE(win32::user::callMouseHooks(move));
    EXPECT_EQ(hookCalls, (std::vector<std::pair<char, UINT>>{{'n', WM_MOUSEMOVE}, {'o', WM_MOUSEMOVE}}));
    ASSERT_TRUE(lastSeen);
    EXPECT_EQ(lastSeen->pt.x, 40);
    EXPECT_EQ(lastSeen->pt.y, 60);
    EXPECT_EQ(lastSeen->hwnd, window);
    EXPECT_EQ(lastSeen->wHitTestCode, static_cast<UINT>(HTCLIENT));

    innerAnswer = 1;
    // For a non-client message the hit-test code is in wParam, so HTCAPTION should reach the hook,
    // where the client move above gave HTCLIENT.
    const MSG caption{window, WM_NCLBUTTONDOWN, HTCAPTION, 0, 0, POINT{50, 35}};
    EXPECT_TRUE(win32::user::callMouseHooks(caption));
    EXPECT_EQ(lastSeen->wHitTestCode, static_cast<UINT>(HTCAPTION));
    // Keys are not the mouse hook's.
    hookCalls.clear();
    EXPECT_FALSE(win32::user::callMouseHooks(MSG{window, WM_KEYDOWN, 'A', 0, 0, {}}));
    EXPECT_TRUE(hookCalls.empty());

    EXPECT_TRUE(UnhookWindowsHookEx(newer));
    // The handle is spent after the first removal, so a second one fails and leaves olderHook as
    // the one hook still counted.
    EXPECT_FALSE(UnhookWindowsHookEx(newer));
    EXPECT_EQ(win32::user::installedHookCount(), 1);
    EXPECT_EQ(SetWindowsHookExA(3 /* WH_GETMESSAGE */, olderHook, nullptr, 0), nullptr);
    // A hook for a thread other than the caller's is refused with null.
    EXPECT_EQ(SetWindowsHookExA(WH_MOUSE, olderHook, nullptr, GetCurrentThreadId() + 1), nullptr);
}

// Disabled until the input queue hands its pointer messages to
// win32::user::callMouseHooks as it takes them (one line in the window
// system's input retrieval).
TEST_F(MouseHookTest, AHookSeesPointerInputAsItIsTakenAndCanKeepItFromItsWindow) {
    MessageSpy spy(window);
    // Installed in the reverse order of the test above, so here olderHook runs first and its
    // innerAnswer is the chain's final answer.
    SetWindowsHookExA(WH_MOUSE, newerHook, nullptr, GetCurrentThreadId());
    SetWindowsHookExA(WH_MOUSE, olderHook, nullptr, GetCurrentThreadId());
    moveMouse(window, POINT{7, 8});
    ASSERT_FALSE(hookCalls.empty());
    EXPECT_EQ(hookCalls.back().second, WM_MOUSEMOVE);
    EXPECT_EQ(spy.count(WM_MOUSEMOVE), 1);
    // Until now the answer was 0 and the move reached the window; from here both halves of the
    // click are kept from it.
    innerAnswer = 1;
    click(window, POINT{9, 9});
    EXPECT_EQ(spy.count(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(spy.count(WM_LBUTTONUP), 0);
}

} // namespace
