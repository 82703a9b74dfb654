// The tab control as a user and its parent meet it (a click asks, selects
// and tells; the program selects silently) and the animation control with
// its clip.

#include "platform/testdriver/CommonControls.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/MediaClips.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace {

using namespace testdriver;

// Drives a tab control and an animation control by messages and input inside a test session, then
// checks the state they report and what their parent hears. The controls are children of one
// parent window, whose procedure logs each WM_NOTIFY with the selection at that instant and can
// veto a tab change. Set-up fixes the font metrics and registers the control classes before any
// window is created, so tab widths can be worked out by hand. The animation tests register a
// generated clip before opening it, then move time on with the session clock or Sleep.
constexpr int TabsId = 1065;
constexpr int AnimationId = 1208;

// What the parent of a tab control hears: each notification with the
// selection it sees at that moment.
struct Heard {
    UINT code;
    int selection;
    // Lets a test compare the whole log with one expected vector, so an extra, missing or
    // reordered notification fails it.
    bool operator==(const Heard&) const = default;
};

// The window stores this object's raw address, so the object must stay where it is for as long as
// the window lives; the fixture therefore holds it through a pointer.
class Parent {
public:
    Parent() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Parent::proc;
        wc.lpszClassName = "CommonControlsParent";
        RegisterClassA(&wc);
        // Passing this as the creation parameter lets proc find the object. The member hwnd is
        // still null while creation messages arrive, so proc has to work with its own hwnd
        // argument.
        hwnd = CreateWindowExA(0, wc.lpszClassName, "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600,
                               400, nullptr, nullptr, nullptr, this);
    }
    ~Parent() { DestroyWindow(hwnd); }

    // r holds corners in the parent's client area, while window creation wants a size: {10, 10,
    // 560, 260} becomes 550 by 250 at (10, 10). For a child window the menu argument carries the
    // control id.
    HWND add(const char* className, DWORD style, RECT r, int id) {
        return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, hwnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }

    HWND hwnd = nullptr;
    std::vector<Heard> heard;
    bool refuseChange = false;

private:
    static LRESULT proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(
                hwnd, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        // Messages that come before WM_NCCREATE find null here and go to the default procedure.
        auto* self = reinterpret_cast<Parent*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self && msg == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            EXPECT_EQ(header->idFrom, wParam);
            EXPECT_EQ(GetDlgCtrlID(header->hwndFrom), static_cast<int>(wParam));
            // The selection is read while the notification is being handled, which is what tells
            // the old tab (TCN_SELCHANGING) from the new one (TCN_SELCHANGE). Reading it later
            // would give the same index for both.
            self->heard.push_back(
                {header->code, static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0))});
            // A nonzero answer to TCN_SELCHANGING forbids the change; for other notifications the
            // expression is 0.
            return header->code == TCN_SELCHANGING && self->refuseChange;
        }
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
};

class CommonControlsTest : public SessionTest {
protected:
    void SetUp() override {
        useFixedFontMetrics(8, 10, 3);
        InitCommonControls();
        parent = std::make_unique<Parent>();
    }
    // Destroying the parent takes its child controls with it, so the tab tests need no clean-up of
    // their own.
    void TearDown() override { parent.reset(); }

    HWND makeTabs(std::initializer_list<const char*> texts) {
        HWND tabs = parent->add(WC_TABCONTROLA, WS_TABSTOP, RECT{10, 10, 560, 260}, TabsId);
        int index = 0;
        for (const char* text : texts) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPSTR>(text);
            // The message returns the index of the new tab, or -1 on failure, so equality proves
            // both success and position.
            EXPECT_EQ(SendMessageA(tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item)), index);
            ++index;
        }
        runUntilIdle();
        return tabs;
    }

    static RECT itemRect(HWND tabs, int index) {
        RECT r{};
        EXPECT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
        return r;
    }

    std::unique_ptr<Parent> parent;
};

TEST_F(CommonControlsTest, AClickOnATabAsksTheParentThenSelectsItAndTellsIt) {
    HWND tabs = makeTabs({"Entry Information", "Itemized List", "Entry Goes To", "Entry Comes From"});
    EXPECT_EQ(inspect(tabs).className, "SysTabControl32");
    EXPECT_EQ(tabState(tabs).selection, 0); // the first tab comes selected
    EXPECT_EQ(tabState(tabs).items.size(), 4u);

    clickTab(tabs, 2);
    // Tab 0 is still selected when the parent is asked, and tab 2 already is when it is told.
    EXPECT_EQ(parent->heard, (std::vector<Heard>{{TCN_SELCHANGING, 0}, {TCN_SELCHANGE, 2}}));

    parent->heard.clear();
    clickTab(tabs, 2); // the current tab: nothing happens
    EXPECT_TRUE(parent->heard.empty());

    parent->refuseChange = true;
    clickTab(tabs, 3);
    // After a refusal no TCN_SELCHANGE follows, and the selection stays at 2.
    EXPECT_EQ(parent->heard, (std::vector<Heard>{{TCN_SELCHANGING, 2}}));
    EXPECT_EQ(tabState(tabs).selection, 2);
}

TEST_F(CommonControlsTest, TheProgramSelectsATabSilently) {
    HWND tabs = makeTabs({"One", "Two", "Three"});
    EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 2, 0), 0); // the previous selection
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 3, 0), -1); // no such tab: unchanged
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(parent->heard.empty());

    EXPECT_TRUE(SendMessageA(tabs, TCM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), -1);
}

TEST_F(CommonControlsTest, TabsStandInARowAboveTheDisplayArea) {
    HWND tabs = makeTabs({"One", "Three"});
    const RECT one = itemRect(tabs, 0), three = itemRect(tabs, 1);
    // Both tabs have the same padding, so it cancels out: "Three" is two characters longer than
    // "One", which at 8 pixels each makes 16 pixels.
    EXPECT_EQ(one.right - one.left + 8 * 2, three.right - three.left); // two more characters
    EXPECT_EQ(three.left, one.right);
    EXPECT_EQ(three.top, one.top);
    RECT none{};
    // With two tabs the valid indexes are 0 and 1, so 2 is the first one refused.
    EXPECT_FALSE(SendMessageA(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&none)));

    RECT client;
    GetClientRect(tabs, &client);
    RECT display = client;
    // FALSE turns a window rectangle into the display area inside it; TRUE below does the inverse.
    // Feeding the result back must restore all four edges exactly.
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    EXPECT_GE(display.top, one.bottom);
    EXPECT_GT(display.left, client.left);
    EXPECT_LT(display.right, client.right);
    EXPECT_LT(display.bottom, client.bottom);
    SendMessageA(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&display));
    EXPECT_EQ(display.left, client.left);
    EXPECT_EQ(display.top, client.top);
    EXPECT_EQ(display.right, client.right);
    EXPECT_EQ(display.bottom, client.bottom);
}

TEST_F(CommonControlsTest, TheAnimationOpensItsClipAndPlaysAndStops) {
    // Thirty frames of 80 by 40 pixels at 15 a second; the sizes and the last frame number below
    // follow from this.
    const std::string clip = videoClipBytes(VideoClip{30, 80, 40, 15});
    win32::registerResource(nullptr, "AVI", MAKEINTRESOURCE(221), clip.data(), clip.size());

    struct Case {
        DWORD style;
        SIZE size; // after the clip is open
    };
    // Without ACS_CENTER the control shrinks to the clip's 80 by 40; with it the control keeps the
    // 300 by 200 it was created with.
    const Case cases[] = {{0, {80, 40}}, {ACS_CENTER, {300, 200}}};
    for (const Case& c : cases) {
        HWND animation = parent->add(ANIMATE_CLASSA, c.style, RECT{0, 0, 300, 200}, AnimationId);
        EXPECT_EQ(inspect(animation).className, "SysAnimate32");
        EXPECT_TRUE(SendMessageA(animation, ACM_OPENA, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(221))));
        RECT client;
        GetClientRect(animation, &client);
        EXPECT_EQ(client.right, c.size.cx);
        EXPECT_EQ(client.bottom, c.size.cy);

        AnimationState state = animationState(animation);
        EXPECT_TRUE(state.open);
        EXPECT_EQ(state.clip, "#221");
        EXPECT_EQ(state.frames, 30);
        EXPECT_FALSE(state.playing);

        // A repeat count of -1 plays until stopped, and 0xFFFF as the end means the last frame,
        // which is 29 in a clip of 30 counted from 0.
        EXPECT_TRUE(SendMessageA(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF)));
        state = animationState(animation);
        EXPECT_TRUE(state.playing);
        EXPECT_EQ(state.from, 0);
        EXPECT_EQ(state.to, 29);
        EXPECT_EQ(state.repeat, -1);

        EXPECT_TRUE(SendMessageA(animation, ACM_STOP, 0, 0));
        EXPECT_FALSE(animationState(animation).playing);
        DestroyWindow(animation);
    }
}

// Playing steps the frames at the clip's rate (15 a second here) and ends
// after the plays asked for, showing the last frame.
TEST_F(CommonControlsTest, ThePlayingAnimationStepsItsFramesAtTheClipsRate) {
    const std::string clip = videoClipBytes(VideoClip{4, 16, 8, 15});
    win32::registerResource(nullptr, "AVI", MAKEINTRESOURCE(221), clip.data(), clip.size());
    HWND animation = parent->add(ANIMATE_CLASSA, 0, RECT{0, 0, 100, 50}, AnimationId);
    ASSERT_TRUE(SendMessageA(animation, ACM_OPENA, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(221))));
    // Two plays from frame 1 to the last frame, 3, so frame 0 is never shown.
    ASSERT_TRUE(SendMessageA(animation, ACM_PLAY, 2, MAKELONG(1, 0xFFFF)));
    std::vector<int> frames{animationState(animation).frame};
    for (int step = 0; step < 7; ++step) {
        // At 15 frames a second a frame lasts 66.7 ms, so 67 ms crosses one frame boundary. The
        // surplus adds up to about 2 ms over seven steps, too little to skip a frame.
        session.clock().advance(67);
        runUntilIdle();
        frames.push_back(animationState(animation).frame);
    }
    // The first entry is read before the clock moves. Six entries cover the two plays, and the
    // last two steps find the clip resting on frame 3.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 1, 2, 3, 3, 3}));
    EXPECT_FALSE(animationState(animation).playing) << "two plays of frames 1 to 3";
    DestroyWindow(animation);
}

// On Windows a clip plays on a thread of its own: it goes on while the
// program's thread sleeps, and nothing else is handled meanwhile. A clip
// that does not play takes no part in a sleep.
TEST_F(CommonControlsTest, APlayingClipGoesOnWhileTheThreadSleeps) {
    const std::string clip = videoClipBytes(VideoClip{4, 16, 8, 15});
    win32::registerResource(nullptr, "AVI", MAKEINTRESOURCE(221), clip.data(), clip.size());
    HWND animation = parent->add(ANIMATE_CLASSA, 0, RECT{0, 0, 100, 50}, AnimationId);
    ASSERT_TRUE(SendMessageA(animation, ACM_OPENA, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(221))));
    ASSERT_TRUE(SendMessageA(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF)));
    runUntilIdle();
    // A marker that stays queued unless something pumps messages; the peek below looks for it.
    PostMessageA(parent->hwnd, WM_USER + 1, 0, 0);

    const int first = animationState(animation).frame;
    // 100 ms is one and a half frame times, so the clip moves one or two frames. With four frames
    // in the loop it can't come round to the same one.
    Sleep(100);
    const int later = animationState(animation).frame;
    EXPECT_NE(later, first) << "the clip stood still while the thread slept";
    Sleep(100);
    EXPECT_NE(animationState(animation).frame, later);
    MSG waiting{};
    // The filter admits just the marker, and PM_NOREMOVE leaves it in the queue.
    EXPECT_TRUE(PeekMessageA(&waiting, parent->hwnd, WM_USER + 1, WM_USER + 1, PM_NOREMOVE))
        << "a message was handled while the thread slept";

    ASSERT_TRUE(SendMessageA(animation, ACM_STOP, 0, 0));
    const int stopped = animationState(animation).frame;
    // Three frame times, enough for a clip still playing to show a different frame.
    Sleep(200);
    EXPECT_EQ(animationState(animation).frame, stopped);
    DestroyWindow(animation);
}

TEST_F(CommonControlsTest, AnAnimationWithoutItsClipShowsNothingAndCannotPlay) {
    HWND animation = parent->add(ANIMATE_CLASSA, 0, RECT{0, 0, 100, 50}, AnimationId);
    // No test here registers a clip under 222, so opening fails and the control has nothing to
    // play.
    EXPECT_FALSE(SendMessageA(animation, ACM_OPENA, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(222))));
    EXPECT_FALSE(animationState(animation).open);
    EXPECT_FALSE(SendMessageA(animation, ACM_PLAY, 1, MAKELONG(0, 0xFFFF)));
    EXPECT_FALSE(animationState(animation).playing);
}

} // namespace
