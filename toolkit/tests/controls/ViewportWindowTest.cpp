// The viewport window as a person meets it: a screen built into a frame,
// laid out and painted, keys, focus, the pointer and commands.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/Input.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/mvc/MvcKeyCodes.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using namespace testdriver;
using GraphicsMgmt::Color;
using GraphicsMgmt::Point;

constexpr int PaneKey = 1;
// Each number serves twice, as the child's key in the pane and as the button's id, so a click on
// the button comes back as the same number in the pane's commands.
constexpr unsigned short FirstId = 101;
constexpr unsigned short SecondId = 102;

// A frame whose hosted root viewport holds a pane with a window of its own:
// two buttons and a picture, laid out in a column on a pale background.
class ViewportWindowTest : public ControlsTest {
protected:
    // The build callbacks must be set before hostViewport(), which runs them. The log is attached
    // last, since the pane exists only once the root has been built; what happens during the build
    // is therefore not recorded.
    void SetUp() override {
        root = new TestViewport;
        root->build = [this](TestViewport& self) {
            // The host view has already given the root its model.
            builtAfterModel = self.getPresentationModel() == &model && model.getViewport() == &self &&
                              self.getParent() == &model && self.hadImpWhenBuilt;
            self.setLayout(&layout);
            pane = addChild(self, new TestViewport, PaneKey);
            pane->setPreferredSize(400, 300);
            pane->build = [this](TestViewport& p) { buildPane(p); };
            pane->createPeer(&self, false);
        };
        hostViewport(root, model);
        log.listenTo(*pane);
    }

    void buildPane(TestViewport& p) {
        p.setLayout(&layout);
        p.setBackground(Color(255, 255, 204));
        first = addChild(p, new TestButton(FirstId, &p, "First"), FirstId);
        first->setPreferredSize(120, 24);
        second = addChild(p, new TestButton(SecondId, &p, "Second"), SecondId);
        second->setPreferredSize(120, 24);
        addChild(p, new ControlMgmt::Image("wnextbtn"), 3);
        // The oval's centre is (200 + 360) / 2 = 280 across and (40 + 200) / 2 = 120 down, the
        // point where the painting test samples its colour.
        p.painter = [](GraphicsMgmt::Graphics& g) {
            g.setPenColor(Color(0, 0, 160));
            g.setFillColor(Color(0, 0, 160));
            g.drawOval(200, 40, 360, 200);
        };
    }

    HWND paneWindow() { return windowOf(*pane); }

    MvcMgmt::MvcPresentationModel model;
    // Places both the pane in the root and the controls in the pane. A column starts at (10, 10)
    // and leaves 10 between items, so the second button stands at 10 + 24 + 10 = 44.
    ColumnLayout layout;
    TestViewport* root = nullptr;
    TestViewport* pane = nullptr;
    TestButton* first = nullptr;
    TestButton* second = nullptr;
    // Worked out inside the root's build callback, because after SetUp() the model and the parent
    // are in place whatever the order was.
    bool builtAfterModel = false;
    // The numbers the tests ask it for are event ids: 400 a key, 501 a press, 502 a release, 503 a
    // move, 505 the pointer leaving, 506 a drag, 1004 the focus gained and 1005 the focus lost.
    EventLog log;
    std::vector<bool> moved;
};

TEST_F(ViewportWindowTest, IsBuiltInTheHostViewsOrderLaidOutAndPaintedDoubleBuffered) {
    EXPECT_TRUE(builtAfterModel);
    EXPECT_EQ(root->builds, 1);
    EXPECT_EQ(pane->builds, 1);
    EXPECT_TRUE(pane->hadImpWhenBuilt);

    // The pane's window: a child of the host view, named "Viewport".
    HWND hwnd = paneWindow();
    ASSERT_NE(hwnd, nullptr);
    WindowInfo info = inspect(hwnd);
    EXPECT_EQ(info.text, "Viewport");
    EXPECT_EQ(info.style, 0x52000000u);
    EXPECT_EQ(info.parent, view());
    EXPECT_EQ(info.id, 0);
    EXPECT_EQ(pane->getScrollSize().width, 20);
    EXPECT_EQ(pane->getScrollSize().height, 20);

    // Laid out: the pane at (10, 10) in the view, its controls in a column.
    EXPECT_EQ(info.clientRect.right - info.clientRect.left, 400);
    EXPECT_EQ(info.clientRect.bottom - info.clientRect.top, 300);
    EXPECT_EQ(inspect(first->hwnd()).parent, hwnd);
    RECT r = inspect(second->hwnd()).windowRect;
    POINT secondAt{r.left, r.top};
    ScreenToClient(hwnd, &secondAt);
    EXPECT_EQ(secondAt.x, 10);
    EXPECT_EQ(secondAt.y, 44);

    // What reaches the window is one copy of the off-screen picture of the
    // area to repaint; the drawing itself went to the memory bitmap.
    auto journal = journalWindow(hwnd);
    // The area cuts into the oval, so drawing straight to the window would show as an Ellipse in
    // the journal. The one copy goes to (150, 50), 250 - 150 = 100 wide and 90 - 50 = 40 high,
    // from (0, 0): the bitmap's origin is the corner of the area, not of the window.
    const RECT area{150, 50, 250, 90};
    InvalidateRect(hwnd, &area, TRUE);
    runUntilIdle();
    EXPECT_EQ(journal->lines("BitBlt").size(), 1u) << journal->dump();
    ASSERT_EQ(journal->find("BitBlt").size(), 1u);
    EXPECT_EQ(journal->find("BitBlt")[0]->coords, (std::vector<LONG>{150, 50, 100, 40, 0, 0}));
    EXPECT_EQ(journal->count("Ellipse"), 0);
    EXPECT_EQ(journal->count("FillRect") + journal->count("ExtTextOutA"), 0);

    InvalidateRect(hwnd, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(windowPixel(hwnd, POINT{280, 120}) & 0xFFFFFF, RGB(0, 0, 160));
    EXPECT_EQ(windowPixel(hwnd, POINT{390, 290}) & 0xFFFFFF, RGB(255, 255, 204));
    savePng(frame(), "viewport_window");
}

TEST_F(ViewportWindowTest, TabAndEnterAnywhereInsideBecomeKeyEventsOfTheViewport) {
    MessageSpy buttonSpy(first->hwnd());
    first->requestFocus();
    log.clear();
    // Shift turns Tab into a key code of its own, while Enter keeps KeyEnter and tells Shift or
    // Control only through the modifiers.
    struct Case {
        int key;
        unsigned modifiers;
        int code;
        int eventModifiers;
    } const cases[] = {
        {VK_TAB, NoModifiers, MvcMgmt::KeyTab, 0},
        {VK_TAB, Shift, MvcMgmt::KeyShiftTab, MvcMgmt::ShiftModifier},
        {VK_RETURN, NoModifiers, MvcMgmt::KeyEnter, 0},
        {VK_RETURN, Shift, MvcMgmt::KeyEnter, MvcMgmt::ShiftModifier},
        {VK_RETURN, Control, MvcMgmt::KeyEnter, MvcMgmt::ControlModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log.clear();
        pressKey(c.key, c.modifiers);
        ASSERT_EQ(log.of(400).size(), 1u);
        const EventLog::Entry key = log.of(400)[0];
        EXPECT_EQ(key.source, pane);
        EXPECT_EQ(key.keyCode, c.code);
        EXPECT_EQ(key.modifiers, c.eventModifiers);
    }
    // The button never saw them.
    for (const MessageSpy::Entry& m : buttonSpy.of(WM_KEYDOWN))
        EXPECT_TRUE(m.wParam != VK_TAB && m.wParam != VK_RETURN);
    EXPECT_EQ(GetFocus(), first->hwnd());

    // Other keys in a control are the control's.
    log.clear();
    pressKey(VK_F4);
    EXPECT_TRUE(log.of(400).empty());
}

TEST_F(ViewportWindowTest, KeysReachingTheViewportWindowItselfAreTranslated) {
    // A pane without tab stops keeps the focus itself.
    EnableWindow(first->hwnd(), FALSE);
    EnableWindow(second->hwnd(), FALSE);
    SetFocus(paneWindow());
    ASSERT_EQ(GetFocus(), paneWindow());
    log.clear();
    pressKey(VK_F4);
    pressKey(VK_PRIOR);
    pressKey(VK_TAB);
    std::vector<int> codes;
    for (const EventLog::Entry& e : log.of(400))
        codes.push_back(e.keyCode);
    // F4 has no code of its own and arrives as KeyOther; with the focus on a button it is not
    // reported at all. VK_PRIOR is the Page Up key.
    EXPECT_EQ(codes, (std::vector<int>{MvcMgmt::KeyOther, MvcMgmt::KeyPageUp, MvcMgmt::KeyTab}));
}

TEST_F(ViewportWindowTest, AMultiLineEditBoxKeepsItsTabAndEnter) {
    CWnd edit;
    ASSERT_TRUE(ControlMgmtImp::WinControlFactory::createPeerWindow(
        edit, "Edit", "", ControlMgmtImp::WinControlFactory::MultiLineEditBoxStyle,
        CWnd::FromHandle(paneWindow()), 30));
    edit.MoveWindow(200, 10, 150, 80);
    // Both ends are watched: the empty log shows that the pane let the keys pass, and the spy
    // shows that the edit box got both, in order.
    MessageSpy editSpy(edit.m_hWnd);
    edit.SetFocus();
    log.clear();
    pressKey(VK_TAB);
    pressKey(VK_RETURN);
    EXPECT_TRUE(log.of(400).empty());
    std::vector<WPARAM> keys;
    for (const MessageSpy::Entry& m : editSpy.of(WM_KEYDOWN))
        keys.push_back(m.wParam);
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_TAB, VK_RETURN}));
}

TEST_F(ViewportWindowTest, TheFocusMovesBetweenControlsAsTheScreenAsks) {
    // The pane only reports Tab; the move is made here, by the listener. The first Tab goes from
    // the first button to the second and records true; the next finds no further tab stop, records
    // false and leaves the focus.
    log.onKey = [this](MvcMgmt::MvcKeyEvent& event) {
        if (event.getKeyCode() == MvcMgmt::KeyTab)
            moved.push_back(pane->focusNextControl());
    };
    first->requestFocus();
    pressKey(VK_TAB);
    EXPECT_TRUE(second->hasFocus());
    pressKey(VK_TAB);
    EXPECT_TRUE(second->hasFocus()); // the last tab stop
    EXPECT_EQ(moved, (std::vector<bool>{true, false}));
}

TEST_F(ViewportWindowTest, TabbingForwardsIntoTheViewportLandsOnItsFirstControlBackwardsOnTheViewport) {
    TestButton before(7, root, "before");
    TestButton after(8, root, "after");
    // Z-order of the view's children: before, the pane, after.
    SetWindowPos(before.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    MoveWindow(before.hwnd(), 450, 10, 80, 24, TRUE);
    MoveWindow(after.hwnd(), 450, 50, 80, 24, TRUE);

    before.requestFocus();
    log.clear();
    // The direction follows from the window that loses the focus: "before" stands ahead of the
    // pane in Z-order, so the pane passes the focus on to its first button, yet still reports 1004
    // once.
    SetFocus(paneWindow());
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(log.of(1004).size(), 1u);

    after.requestFocus();
    log.clear();
    // "after" stands behind the pane, so this counts as going backwards and the pane keeps the
    // focus; handing it to the first button again would trap a user who is tabbing back.
    SetFocus(paneWindow());
    EXPECT_EQ(GetFocus(), paneWindow());
    EXPECT_EQ(log.ids(), (std::vector<int>{1004}));
    pane->requestFocus();
    after.requestFocus();
    EXPECT_EQ(log.ids().back(), 1005);
}

TEST_F(ViewportWindowTest, MousePressesReleasesAndMovesReachTheListenerInScrolledLogicalUnits) {
    moveMouse(paneWindow(), POINT{300, 250});
    log.clear();
    click(paneWindow(), POINT{300, 250}, MouseButton::Left, Shift | Control);
    const int withKeys = MvcMgmt::LeftButtonModifier | MvcMgmt::ShiftModifier | MvcMgmt::ControlModifier;
    ASSERT_EQ(log.of(501).size(), 1u);
    EXPECT_EQ(log.of(501)[0].modifiers, withKeys);
    EXPECT_EQ(log.of(501)[0].point.x, 300);
    EXPECT_TRUE(log.of(501)[0].withGraphics);
    ASSERT_EQ(log.of(502).size(), 1u);
    // The release reports the same modifiers as the press, the left button included, although that
    // button is up by then.
    EXPECT_EQ(log.of(502)[0].modifiers, withKeys);

    pane->setScrollSize(GraphicsMgmt::Size(380, 2000));
    // From here on a client y is reported 100 larger: 250 becomes 350, and the drag that ends at
    // 270 ends at 370.
    pane->setVerticalScrollPosition(100, true);
    log.clear();
    press(paneWindow(), POINT{300, 250}, MouseButton::Right);
    ASSERT_FALSE(log.of(501).empty());
    EXPECT_EQ(log.of(501)[0].modifiers, MvcMgmt::RightButtonModifier);
    EXPECT_EQ(log.of(501)[0].point.y, 350);
    release(paneWindow(), POINT{300, 250}, MouseButton::Right);

    log.clear();
    moveMouse(paneWindow(), POINT{310, 260});
    // Moves and drags are told apart by their ids, 503 and 506, and not by the modifiers, which
    // are 0 even with the middle button held.
    drag(paneWindow(), POINT{310, 260}, POINT{330, 270}, MouseButton::Middle, 2);
    ASSERT_FALSE(log.of(503).empty());
    EXPECT_EQ(log.of(503)[0].modifiers, 0);
    ASSERT_FALSE(log.of(506).empty());
    EXPECT_EQ(log.of(506)[0].modifiers, 0);
    EXPECT_EQ(log.of(506).back().point.y, 370);
}

TEST_F(ViewportWindowTest, ARightPressOnAChildOrTheContextMenuReachesTheViewportAtThatPoint) {
    log.clear();
    // The point is relative to the button, which stands at (10, 10) in the pane. The event gives
    // it in the pane's terms: 10 + 5 = 15 and 10 + 6 = 16.
    press(first->hwnd(), POINT{5, 6}, MouseButton::Right);
    ASSERT_EQ(log.of(501).size(), 1u);
    EXPECT_EQ(log.of(501)[0].modifiers, MvcMgmt::RightButtonModifier);
    EXPECT_EQ(log.of(501)[0].point.x, 15);
    EXPECT_EQ(log.of(501)[0].point.y, 16);
    release(first->hwnd(), POINT{5, 6}, MouseButton::Right);
    EXPECT_EQ(log.of(501).size(), 1u) << "the context menu the release asks for is the same press";

    // A left press on a control of an ordinary viewport is the control's.
    log.clear();
    click(second->hwnd(), POINT{5, 6});
    EXPECT_TRUE(log.of(501).empty());

    // A right click asks for the context menu on release: its press is
    // reported once, where the button went down, so a listener opens one
    // menu a click.
    for (int clickNumber = 0; clickNumber < 2; ++clickNumber) {
        log.clear();
        click(paneWindow(), POINT{200, 120}, MouseButton::Right);
        ASSERT_EQ(log.of(501).size(), 1u);
        EXPECT_EQ(log.of(501)[0].point.x, 200);
        EXPECT_EQ(log.of(501)[0].point.y, 120);
    }
    // The menu key's (-1, -1) stands for the focused control's corner.
    second->requestFocus();
    log.clear();
    // No mouse press came before this message, so the request itself has to produce the 501, at
    // the second button's place in the column, (10, 44).
    SendMessageA(paneWindow(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(paneWindow()), MAKELPARAM(-1, -1));
    ASSERT_EQ(log.of(501).size(), 1u);
    EXPECT_EQ(log.of(501)[0].point.x, 10);
    EXPECT_EQ(log.of(501)[0].point.y, 44);
}

TEST_F(ViewportWindowTest, TheFirstMoveOverTheWindowRepaintsItOnceAndLeavingIsReported) {
    // Takes the pointer off the pane and lets two ticks of the tracking pass, so that an earlier
    // hover cannot hide the first move.
    moveMouseToScreen(POINT{5, 5});
    advanceClock(100);
    log.clear();
    const int paints = pane->paints;
    moveMouse(paneWindow(), POINT{250, 200});
    EXPECT_EQ(pane->paints, paints + 1);
    moveMouse(paneWindow(), POINT{260, 210});
    moveMouse(paneWindow(), POINT{270, 220});
    EXPECT_EQ(pane->paints, paints + 1);
    EXPECT_EQ(log.of(503).size(), 3u);

    // Resting inside keeps the tracking quiet; going out ends it within one
    // tick of 50 ms.
    advanceClock(200);
    EXPECT_TRUE(log.of(505).empty());
    moveMouseToScreen(POINT{5, 5});
    advanceClock(50);
    ASSERT_EQ(log.of(505).size(), 1u);
    // Leaving carries neither a graphics nor a real position: (0, 0) is a filler, which a listener
    // must not read as a place in the window.
    EXPECT_FALSE(log.of(505)[0].withGraphics);
    EXPECT_EQ(log.of(505)[0].point.x, 0);
    EXPECT_EQ(log.of(505)[0].point.y, 0);
    // The tracking timer has to end with the hover, or it would go on ticking for a window the
    // pointer has left.
    for (const win32::user::TimerEntry& timer : win32::user::liveTimers())
        EXPECT_NE(timer.hwnd, paneWindow());

    // Over a control of the viewport the pointer has left the viewport too.
    moveMouse(paneWindow(), POINT{250, 200});
    moveMouse(first->hwnd());
    advanceClock(50);
    EXPECT_EQ(log.of(505).size(), 2u);
}

TEST_F(ViewportWindowTest, AViewportThatSetsTheMouseInsideTracksNoHover) {
    moveMouseToScreen(POINT{5, 5});
    // Marks the pointer as inside before it arrives. The first move then no longer counts as an
    // entry, so it neither repaints nor starts the tracking that would report 505; the 200 ms
    // below would be four ticks of it.
    pane->setMouseInside(true);
    const int paints = pane->paints;
    moveMouse(paneWindow(), POINT{250, 200});
    moveMouseToScreen(POINT{5, 5});
    advanceClock(200);
    EXPECT_EQ(pane->paints, paints);
    EXPECT_TRUE(log.of(505).empty());
}

TEST_F(ViewportWindowTest, ButtonClicksAndMenuCommandsGoToTheViewportButAcceleratorsDoNot) {
    click(first->hwnd());
    EXPECT_EQ(pane->commands, (std::vector<unsigned>{FirstId}));
    // The high word tells the source: 0 is a menu, 1 an accelerator, and the zero last argument
    // says that no control sent the message. So 1300 joins the commands and 1301 does not.
    SendMessageA(paneWindow(), WM_COMMAND, MAKEWPARAM(1300, 0), 0);
    SendMessageA(paneWindow(), WM_COMMAND, MAKEWPARAM(1301, 1), 0);
    EXPECT_EQ(pane->commands, (std::vector<unsigned>{FirstId, 1300}));
}

TEST_F(ViewportWindowTest, AViewportWithoutBackgroundColourPaintsBlackBehindItsChildren) {
    pane->setBackground(Color());
    // The painter is removed too, so that the fill behind the children decides the colour. The
    // point sampled, (300, 250), lies away from both buttons.
    pane->painter = nullptr;
    InvalidateRect(paneWindow(), nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(windowPixel(paneWindow(), POINT{300, 250}) & 0xFFFFFF, RGB(0, 0, 0));
}

} // namespace
