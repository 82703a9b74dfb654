// The tool-tip over a window whose viewport has tips: the rest delay and
// display time on the virtual clock, the question passed up the windows,
// tips the viewport draws itself, placement and what hides a tip.

#include <string>

#include <gtest/gtest.h>

#include "platform/mfc/CRect.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "shell/BubbleHelp.h"
#include "shell/tests/FrameTestSupport.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcListeners.h"

namespace {

using namespace frametest;
using namespace testdriver;

// Drives a BubbleHelp window over a TestFrame's view with simulated pointer input and a clock that
// moves only when a test advances it. The fixture installs a TipListener on the frame's viewport;
// once the pointer has rested, the listener is asked for a tip through a BubbleHelpInfo carried in
// the mouse event, and its answer decides whether a text tip, an owner-drawn tip or nothing
// appears. The listener also notes what it was asked, so tests can check the question as well as
// the window. Each test moves the pointer first and then advances the clock, because the delay
// counts from the move.
constexpr char Tip[] = "Enter your wages here";

// The event's extra value holds the record's address, so what a handler writes through this
// reference reaches the asker. The cast is unchecked and fits only the bubble help events.
BubbleHelpInfo& recordOf(MvcMgmt::MvcMouseEvent& event) {
    return *reinterpret_cast<BubbleHelpInfo*>(event.getExtra());
}

// The viewport's listener: a tip over its left half, or, when it draws its
// own, a 120 x 30 tip everywhere.
class TipListener : public MvcMgmt::MvcMouseListener {
public:
    // At x of 300 or more, without owner drawing, the record is left as it came, which means no
    // tip here.
    void bubbleHelpQuery(MvcMgmt::MvcMouseEvent& event) override {
        ++queries;
        BubbleHelpInfo& info = recordOf(event);
        askedAt = info.clientPoint;
        if (ownerDrawn)
            info.flags = BubbleHelp::OwnerDrawn;
        else if (info.clientPoint.x < 300)
            info.text = Tip;
    }
    void bubbleHelpSize(MvcMgmt::MvcMouseEvent& event) override {
        recordOf(event).size = GraphicsMgmt::Size(120, 30);
        // Holds only if a graphics was supplied for measuring and the event and the record name
        // the same one.
        sizedWithGraphics = event.getGraphics() != nullptr && recordOf(event).graphics == event.getGraphics();
    }
    void bubbleHelpDraw(MvcMgmt::MvcMouseEvent& event) override {
        ++draws;
        if (event.getGraphics() != nullptr)
            event.getGraphics()->drawRect(2, 2, 100, 20);
    }

    bool ownerDrawn = false;
    int queries = 0;
    int draws = 0;
    bool sizedWithGraphics = false;
    GraphicsMgmt::Point askedAt;
};

class BubbleHelpTest : public controlstest::ControlsTest {
protected:
    BubbleHelpTest() {
        frame = new TestFrame(registry, 1, AfxRegisterWndClass(CS_DBLCLKS), &log);
        // Set ahead of Create so that the listener hook is in place when the window is made.
        frame->view()->setUp = [this](LoggedViewport& viewport) { viewport.setMouseListener(&listener); };
        frame->Create(nullptr, "Tips", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 500));
        m_app.m_pMainWnd = frame;
        tip.create(frame);
        runUntilIdle();
    }
    // Runs before the members are destroyed, so the window goes while the listener, log and
    // registry it uses still exist.
    ~BubbleHelpTest() override {
        if (IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    HWND view() const { return frame->view()->m_hWnd; }
    bool tipShown() const { return IsWindowVisible(tip.m_hWnd) != FALSE; }
    std::string tipText() const {
        char text[128] = "";
        GetWindowTextA(tip.m_hWnd, text, sizeof text);
        return text;
    }
    RECT tipRect() const {
        RECT r{};
        GetWindowRect(tip.m_hWnd, &r);
        return r;
    }

    UIBridgeMgmt::UIRetailSessionMgrBridgeImp registry;
    ReleaseLog log;
    TipListener listener;
    TestFrame* frame = nullptr;
    BubbleHelp tip;
};

TEST_F(BubbleHelpTest, ARestingPointerShowsTheTipAfterHalfASecondForFourSeconds) {
    moveMouse(view(), POINT{100, 80});
    // Stopping one tick short and then adding it pins the exact moment the tip appears; the
    // display time below is checked the same way.
    advanceClock(BubbleHelp::RestDelay - 1);
    EXPECT_FALSE(tipShown());
    advanceClock(1);
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(tipText(), Tip);
    EXPECT_EQ(listener.askedAt, GraphicsMgmt::Point(100, 80));
    // Wide enough for the text, one line high, under the pointer.
    const RECT r = tipRect();
    EXPECT_GT(r.right - r.left, 60);
    POINT pointer{100, 80};
    // The tip's rectangle is in screen coordinates, so the client point must be converted before
    // comparing.
    ClientToScreen(view(), &pointer);
    EXPECT_EQ(r.left, pointer.x);

    advanceClock(BubbleHelp::DisplayTime - 1);
    EXPECT_TRUE(tipShown());
    advanceClock(1);
    EXPECT_FALSE(tipShown());
}

TEST_F(BubbleHelpTest, AMoveToWhereThePointerRestsDoesNotRestartTheDelay) {
    moveMouse(view(), POINT{100, 80});
    advanceClock(300);
    moveMouse(view(), POINT{100, 80});
    // Completes one RestDelay counted from the first move. Had the repeated move restarted the
    // count, 300 would still be missing and no tip would show.
    advanceClock(BubbleHelp::RestDelay - 300);
    EXPECT_TRUE(tipShown());

    // A move elsewhere starts over.
    moveMouse(view(), POINT{120, 80});
    EXPECT_FALSE(tipShown());
    advanceClock(300);
    EXPECT_FALSE(tipShown());
    advanceClock(BubbleHelp::RestDelay - 300);
    EXPECT_TRUE(tipShown());
}

TEST_F(BubbleHelpTest, AButtonPressHidesTheTipAtOnce) {
    moveMouse(view(), POINT{100, 80});
    advanceClock(BubbleHelp::RestDelay);
    ASSERT_TRUE(tipShown());
    press(view(), POINT{100, 80});
    EXPECT_FALSE(tipShown());
    release(view(), POINT{100, 80});
}

TEST_F(BubbleHelpTest, WhereTheViewportHasNoTipTheQuestionGoesUpAndNothingShows) {
    moveMouse(view(), POINT{400, 80});
    advanceClock(BubbleHelp::RestDelay);
    EXPECT_EQ(listener.queries, 1);
    EXPECT_FALSE(tipShown());
    advanceClock(BubbleHelp::DisplayTime);
    EXPECT_FALSE(tipShown());
}

TEST_F(BubbleHelpTest, AnOwnerDrawnTipHasTheListenersSizeAndDrawing) {
    listener.ownerDrawn = true;
    moveMouse(view(), POINT{100, 80});
    advanceClock(BubbleHelp::RestDelay);
    ASSERT_TRUE(tipShown());
    // Lets the pending paint arrive before the draw count is read.
    runUntilIdle();
    const RECT r = tipRect();
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 30);
    EXPECT_TRUE(listener.sizedWithGraphics);
    EXPECT_GE(listener.draws, 1);
}

TEST_F(BubbleHelpTest, ATipNearTheRightEdgeMovesLeftToStayInsideTheWindow) {
    RECT client{};
    GetClientRect(view(), &client);
    moveMouse(view(), POINT{client.right - 5, 80});
    listener.ownerDrawn = true;
    // The owner-drawn tip is 120 wide: far too wide for 5 pixels.
    moveMouse(view(), POINT{client.right - 4, 80});
    advanceClock(BubbleHelp::RestDelay);
    ASSERT_TRUE(tipShown());
    RECT parent{};
    GetWindowRect(frame->m_hWnd, &parent);
    // The limit is the frame's outer edge less 5 pixels: with that edge at 700, the 120-wide tip
    // spans 575 to 695.
    EXPECT_EQ(tipRect().right + 5, parent.right);
}

TEST_F(BubbleHelpTest, TheViewAnswersTheSizeQuestionWithWidthLowAndHeightHigh) {
    listener.ownerDrawn = true;
    BubbleHelpInfo info;
    HDC dc = GetDC(view());
    const LRESULT answer = SendMessageA(view(), BubbleHelp::sizeMessage(), reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(&info));
    ReleaseDC(view(), dc);
    // The height sits in the high word and the width in the low word: 30 * 65536 + 120 = 1966200.
    EXPECT_EQ(answer, 30 * 65536 + 120);
    // The graphics is lent for the call only, and the record no longer points to it afterwards.
    EXPECT_EQ(info.graphics, nullptr);
}

} // namespace
