// Timers on the virtual clock, and hover tracking built on them the way the
// toolkit's windows track the pointer (a 50 ms timer that posts
// WM_MOUSELEAVE once the pointer has gone).

#include "platform/testdriver/Input.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace {

using namespace testdriver;

// Checks WM_TIMER messages and timer procedures by advancing a virtual clock, so due times are
// exact to the millisecond. Both test windows share hoverProc, whose first mouse move starts a 50
// ms timer running trackHover. That procedure polls the pointer and, once it is elsewhere, kills
// the timer and posts WM_MOUSELEAVE, which hoverProc takes as leave to track again. The calls
// recordingTimerProc receives collect in a global list that the fixture empties before each test.
struct ProcCall {
    HWND hwnd;
    UINT msg;
    UINT_PTR id;
    DWORD tick;
};
std::vector<ProcCall> procCalls;

void recordingTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD tick) {
    procCalls.push_back({hwnd, msg, id, tick});
}

// The hover tracking: started by the first move over the window, ended by a
// posted WM_MOUSELEAVE when the pointer is no longer over it.
void trackHover(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    POINT cursor;
    GetCursorPos(&cursor);
    // A client rectangle starts at 0,0, so right and bottom serve as width and height. The far
    // edges are exclusive: with the origin at 0 and a width of 100, x = 99 is inside and x = 100
    // is not.
    const bool inside = cursor.x >= origin.x && cursor.x < origin.x + client.right && cursor.y >= origin.y &&
                        cursor.y < origin.y + client.bottom;
    // The rectangle alone is not enough, since another window may cover this one at that point.
    if (inside && WindowFromPoint(cursor) == hwnd)
        return;
    // Killed before the post, so one tracking yields one WM_MOUSELEAVE.
    KillTimer(hwnd, id);
    PostMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
}

// The window's user data is 1 while a hover timer runs, so further moves start no second one. It
// is set only if SetTimer succeeds; after a failure the next move tries again.
LRESULT hoverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MOUSEMOVE && !GetWindowLongPtrA(hwnd, GWLP_USERDATA)) {
        if (SetTimer(hwnd, 2, 50, trackHover))
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 1);
    } else if (msg == WM_MOUSELEAVE) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        return 1;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class WindowTimersTest : public SessionTest {
protected:
    void SetUp() override {
        procCalls.clear();
        WNDCLASSA wc{0, hoverProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Hover"};
        ASSERT_NE(RegisterClassA(&wc), 0);
        hwnd = CreateWindowExA(0, "Hover", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
        // Stands at x 200 to 299, clear of the first window, which ends at 99.
        other = CreateWindowExA(0, "Hover", "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
        runUntilIdle();
    }

    HWND hwnd = nullptr;
    HWND other = nullptr;
};

TEST_F(WindowTimersTest, ATimerFiresEachPeriodOfTheVirtualClock) {
    MessageSpy spy(hwnd);
    ASSERT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7u);
    advanceClock(99);
    EXPECT_EQ(spy.count(WM_TIMER), 0);
    advanceClock(1);
    EXPECT_EQ(spy.count(WM_TIMER), 1);
    // From 100 to 350 the timer falls due at 200 and 300, making three in all.
    advanceClock(250);
    EXPECT_EQ(spy.count(WM_TIMER), 3);
    EXPECT_EQ(spy.of(WM_TIMER)[0].wParam, 7u);

    // The same id replaces the timer; killing it stops it.
    SetTimer(hwnd, 7, 1000, nullptr);
    advanceClock(500);
    EXPECT_EQ(spy.count(WM_TIMER), 3);
    EXPECT_TRUE(KillTimer(hwnd, 7));
    EXPECT_FALSE(KillTimer(hwnd, 7));
    advanceClock(2000);
    EXPECT_EQ(spy.count(WM_TIMER), 3);
}

TEST_F(WindowTimersTest, TimersDoNotPileUpWhileTheProgramIsBusy) {
    MessageSpy spy(hwnd);
    SetTimer(hwnd, 1, 10, nullptr);
    Sleep(1000); // the clock moves on, nothing is pumped
    runUntilIdle();
    // A hundred periods of 10 ms passed, yet they merge into one message.
    EXPECT_EQ(spy.count(WM_TIMER), 1);
}

TEST_F(WindowTimersTest, TimerProceduresGetTheTickAndThreadTimersTheirOwnIds) {
    SetTimer(hwnd, 3, 50, recordingTimerProc);
    const UINT_PTR thread = SetTimer(nullptr, 0, 30, recordingTimerProc);
    EXPECT_NE(thread, 0u);
    EXPECT_NE(SetTimer(nullptr, 0, 30, recordingTimerProc), thread);
    advanceClock(50);
    ASSERT_GE(procCalls.size(), 2u);
    const ProcCall& first = procCalls[0];
    EXPECT_EQ(first.hwnd, nullptr);
    EXPECT_EQ(first.id, thread);
    // Both thread timers fall due at 30 and next at 60, so the window's call at 50 is the last.
    const ProcCall& windowed = procCalls.back();
    EXPECT_EQ(windowed.hwnd, hwnd);
    EXPECT_EQ(windowed.msg, WM_TIMER);
    EXPECT_EQ(windowed.id, 3u);
    EXPECT_EQ(windowed.tick, GetTickCount());
}

TEST_F(WindowTimersTest, TimersDieWithTheirWindowAndCanBeMadeToFail) {
    SetTimer(hwnd, 1, 100, nullptr);
    DestroyWindow(hwnd);
    EXPECT_FALSE(win32::user::nextTimerDue());
    win32::user::setTimersFail(true);
    EXPECT_EQ(SetTimer(other, 1, 100, nullptr), 0u);
}

TEST_F(WindowTimersTest, HoverTrackingPostsMouseLeaveOnceThePointerHasGone) {
    MessageSpy spy(hwnd);
    moveMouse(hwnd, POINT{10, 10});
    moveMouse(hwnd, POINT{20, 20});
    EXPECT_EQ(win32::user::liveTimers().size(), 1u);
    advanceClock(200);
    EXPECT_EQ(spy.count(WM_MOUSELEAVE), 0);

    moveMouse(other);
    advanceClock(49);
    EXPECT_EQ(spy.count(WM_MOUSELEAVE), 0);
    advanceClock(1);
    EXPECT_EQ(spy.count(WM_MOUSELEAVE), 1);
    for (const auto& timer : win32::user::liveTimers())
        EXPECT_NE(timer.hwnd, hwnd); // its tracking has ended; the other window's goes on
    // Ten more periods pass without a second leave message.
    advanceClock(500);
    EXPECT_EQ(spy.count(WM_MOUSELEAVE), 1);
}

} // namespace
