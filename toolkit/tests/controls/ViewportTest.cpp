// Viewports over their Win32 implementation: visibility, bounds, scrolling,
// cursors, the tab stop, focus cycling and fitting children.

#include <string>

#include <gtest/gtest.h>

#include "platform/testdriver/Input.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/win/WinViewportImp.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using GraphicsMgmt::Rect;
using GraphicsMgmt::Size;

// A component that counts how often it is moved.
class Leaf : public MvcMgmt::MvcComponent {
public:
    using MvcMgmt::MvcComponent::setBounds;
    void paint(GraphicsMgmt::Graphics&) override {}
    // Counts each call, even one that leaves the rectangle as it was, so a test can tell a child
    // left alone from one set to the same bounds again.
    void setBounds(int x, int y, int width, int height) override {
        ++moves;
        MvcComponent::setBounds(x, y, width, height);
    }
    int moves = 0;
};

// Hosts a root viewport in the view and gives it a pane with a window of its own. Creating a peer
// runs the viewport's build callback, so each callback has to be set before: hosting the root
// builds the pane, and the pane's createPeer() runs buildPane().
class ViewportTest : public ControlsTest {
protected:
    void SetUp() override {
        root = new TestViewport;
        root->build = [this](TestViewport& self) {
            pane = addChild(self, new TestViewport, 1);
            pane->build = [this](TestViewport& p) { buildPane(p); };
            pane->createPeer(&self, false);
        };
        hostViewport(root, model);
        pane->setBounds(10, 10, 300, 200);
        runUntilIdle();
    }

    // Lets a derived fixture fill the pane. It is reached from SetUp(), when the object is fully
    // constructed, so the override is the one that runs.
    virtual void buildPane(TestViewport&) {}

    HWND paneWindow() { return windowOf(*pane); }

    MvcMgmt::MvcPresentationModel model;
    TestViewport* root = nullptr;
    TestViewport* pane = nullptr;
};

TEST_F(ViewportTest, SetBoundsMovesTheWindowAndTellsTheViewportAfterwards) {
    struct Watcher : TestViewport {
        void onBoundsChanged(Rect bounds) override { seen = bounds; }
        Rect seen;
    };
    auto* watcher = addChild(*root, new Watcher, 2);
    watcher->createPeer(root, false);
    watcher->setBounds(20, 30, 140, 90);
    EXPECT_EQ(watcher->seen.left, 20);
    EXPECT_EQ(watcher->seen.bottom, 120);
    const WindowInfo info = inspect(windowOf(*watcher));
    EXPECT_EQ(info.clientRect.right - info.clientRect.left, 140);
    EXPECT_EQ(watcher->getClientSize().height, 90);
}

TEST_F(ViewportTest, ItsGraphicsDrawOnTheWindowAndGiveTheDeviceContextBack) {
    auto journal = journalWindow(paneWindow());
    {
        // The Graphics lives only in this block: its end is what must release the window's device
        // context before the check below.
        GraphicsMgmt::Graphics graphics = pane->getGraphics();
        graphics.drawRect(5, 6, 50, 60);
    }
    EXPECT_EQ(journal->lines("Rectangle"), (std::vector<std::string>{"Rectangle 5,6,50,60"}));
    EXPECT_TRUE(win32::user::unreleasedWindowDCs().empty());
}

TEST_F(ViewportTest, HidingAlsoDisablesAndShowingEnablesAgain) {
    HWND hwnd = paneWindow();
    pane->setVisible(false);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    pane->setVisible(true);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
}

TEST_F(ViewportTest, TheVerticalPageLeaves20PixelsOfTheLastScreenful) {
    // A page is the client height less 20 pixels: 300 - 20 = 280, and 21 leaves 1. At 20 the
    // subtraction would leave nothing, so the whole height is the page.
    struct Case {
        int clientHeight;
        UINT page;
    } const cases[] = {{20, 20}, {21, 1}, {300, 280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientHeight);
        pane->setBounds(10, 10, 300, c.clientHeight);
        pane->setScrollSize(Size(100, 2000));
        SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, 0, 0, 0};
        GetScrollInfo(paneWindow(), SB_VERT, &info);
        EXPECT_EQ(pane->getClientSize().height, c.clientHeight);
        EXPECT_EQ(info.nPage, c.page);
        // The total size, not a position.
        EXPECT_EQ(pane->getScrollSize().width, 100);
        EXPECT_EQ(pane->getScrollSize().height, 2000);
    }
}

TEST_F(ViewportTest, ScrollsToThePositionsItIsGivenWithinTheScrollSize) {
    pane->setScrollSize(Size(1000, 2000));
    pane->setVerticalScrollPosition(150, true);
    pane->setHorizontalScrollPosition(60, true);
    EXPECT_EQ(pane->getVerticalScrollPosition(), 150);
    EXPECT_EQ(pane->getHorizontalScrollPosition(), 60);
    // Beyond the end of the 2000 units the position is held below the total. The test leaves the
    // exact limit open, and the horizontal position stays at 60.
    pane->setVerticalScrollPosition(5000, true);
    EXPECT_EQ(pane->getHorizontalScrollPosition(), 60);
    EXPECT_LT(pane->getVerticalScrollPosition(), 2000);
    EXPECT_FALSE(pane->isScrollCompensated());
}

TEST_F(ViewportTest, CursorTypesAreTheWaitCursorTheHandAndTheArrow) {
    // Types 3 and 4 share the hand; 0 and 7 both give the arrow.
    struct Case {
        int type;
        const char* cursor;
    } const cases[] = {{2, "wait"}, {3, "IDC_MVHAND"}, {4, "IDC_MVHAND"}, {0, "arrow"}, {7, "arrow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        pane->setCursor(c.type);
        EXPECT_EQ(cursorName(), c.cursor);
    }
}

TEST_F(ViewportTest, TheWaitCursorShowsBetweenBeginAndEnd) {
    pane->setCursor(0);
    pane->beginWaitCursor();
    EXPECT_EQ(cursorName(), "wait");
    pane->endWaitCursor();
    EXPECT_EQ(cursorName(), "arrow");
}

TEST_F(ViewportTest, SetTabStopMakesTheWindowATabStop) {
    EXPECT_FALSE(inspect(paneWindow()).style & WS_TABSTOP);
    pane->setTabStop();
    EXPECT_TRUE(inspect(paneWindow()).style & WS_TABSTOP);
}

TEST_F(ViewportTest, FitChildPullsInOnlyEdgesBeyondTheViewport) {
    auto* inside = addChild(*pane, new Leaf, 10);
    inside->setBounds(10, 10, 290, 190); // right 300, bottom 200: on the edge
    // Read after the test's own setBounds(), which counts as a move too.
    const int moves = inside->moves;
    pane->fitChild(inside);
    EXPECT_EQ(inside->moves, moves);

    auto* outside = addChild(*pane, new Leaf, 11);
    // The right edge is 250 + 100 = 350 and the bottom 20 + 300 = 320, both outside the 300 by 200
    // pane. Fitting cuts them to 300 and 200 and leaves the left edge at 250, so the child shrinks
    // to 50 wide instead of sliding inwards.
    outside->setBounds(250, 20, 100, 300);
    pane->fitChild(outside);
    EXPECT_EQ(outside->getBounds().right, 300);
    EXPECT_EQ(outside->getBounds().bottom, 200);
    EXPECT_EQ(outside->getBounds().left, 250);
}

TEST_F(ViewportTest, CreatingThePeerAgainMakesANewWindowAndLeavesTheOldOne) {
    HWND before = paneWindow();
    const int builds = pane->builds;
    // A second call neither reuses nor destroys the first window: the pane now answers with a new
    // handle and is built once more, while the old handle still names a live window.
    pane->createPeer(root, false);
    HWND after = paneWindow();
    EXPECT_NE(after, before);
    EXPECT_TRUE(IsWindow(before));
    EXPECT_EQ(pane->builds, builds + 1);
    EXPECT_EQ(pane->getParentViewport(), root);

    // Without a parent, the call takes away the implementation and the parent instead of making a
    // window.
    pane->createPeer(nullptr, true);
    EXPECT_EQ(pane->getImp(), nullptr);
    EXPECT_EQ(pane->getParentViewport(), nullptr);
}

TEST_F(ViewportTest, AHostedViewportActsOnItsViewAndHasNothingToScroll) {
    ControlMgmt::ViewportImp* imp = root->getImp();
    auto* hosted = dynamic_cast<ControlMgmtImp::WinViewportImp*>(imp);
    ASSERT_NE(hosted, nullptr);
    EXPECT_TRUE(hosted->isHosted());
    EXPECT_EQ(hosted->getWindow(), nullptr);
    root->requestFocus();
    EXPECT_EQ(focusWindow(), view());
    // Has no effect on a hosted viewport: 500 is asked for and the width read back is 0.
    root->setScrollSize(Size(500, 500));
    EXPECT_EQ(root->getScrollSize().width, 0);
    EXPECT_FALSE(root->focusNextControl());
    root->setVisible(false);
    EXPECT_FALSE(IsWindowVisible(view()));
    root->setVisible(true);
    EXPECT_TRUE(IsWindowVisible(view()));
}

// Tab stops in the pane: a button, a group (a viewport of its own with two
// buttons), a disabled button, a hidden one and a last button.
class FocusCycleTest : public ViewportTest {
protected:
    void buildPane(TestViewport& p) override {
        first = addChild(p, new TestButton(1, &p, "first"), 1);
        group = addChild(p, new TestViewport, 2);
        group->build = [this](TestViewport& g) {
            inGroupA = addChild(g, new TestButton(21, &g, "a"), 21);
            inGroupB = addChild(g, new TestButton(22, &g, "b"), 22);
        };
        group->createPeer(&p, false);
        // Comes after createPeer(), because being a tab stop is a style of the window.
        group->setTabStop();
        disabled = addChild(p, new TestButton(3, &p, "disabled"), 3);
        // The style given here has WS_TABSTOP but not WS_VISIBLE, so it is the missing visibility
        // that must rule this button out.
        hidden = addChild(p, new TestButton(4, &p, "hidden", WS_CHILD | WS_TABSTOP), 4);
        last = addChild(p, new TestButton(5, &p, "last"), 5);
        EnableWindow(disabled->hwnd(), FALSE);
    }

    TestButton* first = nullptr;
    TestViewport* group = nullptr;
    TestButton* inGroupA = nullptr;
    TestButton* inGroupB = nullptr;
    TestButton* disabled = nullptr;
    TestButton* hidden = nullptr;
    TestButton* last = nullptr;
};

TEST_F(FocusCycleTest, MovesToTheNextVisibleEnabledTabStopAndStopsAtTheLast) {
    SetFocus(paneWindow());
    // The viewport window itself hands the focus to its first child.
    EXPECT_EQ(GetFocus(), first->hwnd());
    // Into the group, whose window hands the focus to its first button.
    EXPECT_TRUE(pane->focusNextControl());
    EXPECT_EQ(GetFocus(), inGroupA->hwnd());
    // From inside the group to the tab stop after it, over the disabled and
    // the hidden buttons.
    inGroupB->requestFocus();
    // The focus starts on a button inside the group, not on a direct child of the pane, so the
    // search has to go on from the group that holds it.
    EXPECT_TRUE(pane->focusNextControl());
    EXPECT_EQ(GetFocus(), last->hwnd());
    // There is no wrapping round: at the last tab stop the call returns false and the focus stays.
    EXPECT_FALSE(pane->focusNextControl());
    EXPECT_EQ(GetFocus(), last->hwnd());
    EXPECT_FALSE(pane->focusPreviousControl());
    EXPECT_EQ(GetFocus(), last->hwnd());
}

TEST_F(FocusCycleTest, FocusOutsideTheViewportStaysWhereItIs) {
    TestButton outside(9, root, "outside");
    // The button's parent is the root, so the focus is not below the pane and the search has no
    // place to start from.
    outside.requestFocus();
    EXPECT_FALSE(pane->focusNextControl());
    EXPECT_EQ(GetFocus(), outside.hwnd());
}

} // namespace
