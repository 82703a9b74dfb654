// Views in a frame: the pane fills the frame, the active view follows the
// pointer, and a scrolling view keeps scroll bars, positions and the origin
// its drawing sees.

#include "platform/mfc/CDC.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/win32/gdi/Gdi.h"

namespace {

using mfctest::MfcTest;

// Counts the drawings and remembers which logical point lies at the top left corner of the window
// while drawing.
class TestView : public CScrollView {
public:
    int draws = 0;
    POINT originSeen{};
    void OnDraw(CDC* pDC) override {
        ++draws;
        POINT p{0, 0};
        // Converting device point (0, 0) to logical units reveals the origin set up before OnDraw:
        // scrolled down by 300, it gives y = 300.
        DPtoLP(pDC->m_hDC, &p, 1);
        originSeen = p;
    }
    // Suits the codes that need no position. A thumb position travels in the high word, which is
    // zero here, so the thumb test sends its own message.
    void scrollBy(UINT code) { SendMessage(WM_VSCROLL, code, 0); }
};

class CScrollViewTest : public MfcTest {
protected:
    void SetUp() override {
        MfcTest::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 304, 204)));
        view = new TestView;
        ASSERT_TRUE(view->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
        // The view was created with no size. This message makes the frame lay out its pane, which
        // gives the view the whole client area.
        frame->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
        // Kept for TearDown, as the frame object is gone once its window is destroyed.
        frameHandle = frame->m_hWnd;
        pump();
    }

    void TearDown() override {
        if (IsWindow(frameHandle))
            DestroyWindow(frameHandle); // the frame and the view delete themselves
        MfcTest::TearDown();
    }

    CRect viewClient() const {
        CRect r;
        view->GetClientRect(&r);
        return r;
    }

    CFrameWnd* frame = nullptr;
    HWND frameHandle = nullptr;
    TestView* view = nullptr;
};

TEST_F(CScrollViewTest, ThePaneFillsTheFrameAndScrollBarsComeWithALargerTotal) {
    EXPECT_EQ(viewClient(), CRect(0, 0, 300, 200)); // the frame's client edge takes 2 on each side
    view->SetScrollSizes(MM_TEXT, CSize(500, 1000));
    // Both scroll bars take 16 from the client area: 300 - 16 and 200 - 16.
    EXPECT_EQ(viewClient(), CRect(0, 0, 284, 184));
    EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);
    EXPECT_TRUE(view->GetStyle() & WS_HSCROLL);
    EXPECT_EQ(view->GetTotalSize(), CSize(500, 1000));
    SCROLLINFO info{};
    view->GetScrollInfo(SB_VERT, &info);
    // The range is inclusive, so a height of 1000 ends at 999; the page is the visible height.
    EXPECT_EQ(info.nMax, 999);
    EXPECT_EQ(info.nPage, 184u);

    view->SetScrollSizes(MM_TEXT, CSize(20, 20));
    EXPECT_EQ(viewClient(), CRect(0, 0, 300, 200));
    EXPECT_FALSE(view->GetStyle() & (WS_VSCROLL | WS_HSCROLL));
}

TEST_F(CScrollViewTest, ScrollingMovesByLinesAndPagesWithinTheRange) {
    view->SetScrollSizes(MM_TEXT, CSize(500, 1000)); // page 100, line 10 by default
    view->scrollBy(SB_LINEDOWN);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 10));
    view->scrollBy(SB_PAGEDOWN);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 110));
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 300));
    view->scrollBy(SB_BOTTOM);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 1000 - 184));
    // Each axis is clamped on its own: x to the furthest position, 500 - 284 = 216, and y to 0.
    view->ScrollToPosition(CPoint(9999, -5));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(500 - 284, 0));
}

TEST_F(CScrollViewTest, DrawingAndChildrenFollowTheScrollPosition) {
    view->SetScrollSizes(MM_TEXT, CSize(500, 1000));
    HWND child = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 400, 50, 20, view->m_hWnd,
                                 nullptr, nullptr, nullptr);
    view->ScrollToPosition(CPoint(0, 300));
    pump();
    EXPECT_GT(view->draws, 0);
    EXPECT_EQ(view->originSeen.y, 300);
    RECT r;
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    ScreenToClient(view->m_hWnd, &p);
    // The child was placed at y = 400 and moved along with the content: 400 - 300 = 100.
    EXPECT_EQ(p.y, 100);
}

TEST_F(CScrollViewTest, AClickMakesTheViewActiveAndTheFrameGivesItTheFocus) {
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    // A second window to take the focus away, so that the frame's SetFocus below has something to
    // change.
    CWnd other;
    other.CreateEx(0, AfxRegisterWndClass(0), "Other", WS_POPUP | WS_VISIBLE, 400, 0, 50, 50, nullptr,
                   nullptr);
    click(view->m_hWnd, {10, 10});
    EXPECT_EQ(frame->GetActiveView(), view);
    other.SetFocus();
    frame->SetFocus();
    EXPECT_EQ(GetFocus(), view->m_hWnd);
}

// Stands for an application with unsaved work: the main frame asks SaveAllModified before closing,
// and FALSE keeps it open.
class KeepOpenApp : public CWinApp {
public:
    BOOL saveAnswer = FALSE;
    int asked = 0;
    BOOL SaveAllModified() override {
        ++asked;
        return saveAnswer;
    }
};

TEST_F(CScrollViewTest, TheMainFrameClosesOnlyWhenTheApplicationAgrees) {
    KeepOpenApp app;
    app.m_pMainWnd = frame;
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(frame->m_hWnd));
    EXPECT_EQ(app.asked, 1);
    app.saveAnswer = TRUE;
    // Copied before the close, because afterwards the frame object no longer exists and its member
    // cannot be read.
    HWND hwnd = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg;
    // The filter looks for WM_QUIT alone, and PM_NOREMOVE leaves the message in the queue.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)); // the main window's end quits
}

} // namespace
