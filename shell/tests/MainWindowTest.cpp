// The main window through the program's own start: menu, accelerators,
// title and stored placement, the splash while it is made, keys and clicks
// as toolkit events, the secondary windows going and coming with it, the
// size limits, and what its closing leaves behind.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "datatier/config/ConfigurationKeys.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CRect.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Resources.h"
#include "shell/BubbleHelp.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/NavigationView.h"
#include "shell/SplashScreen.h"
#include "shell/tests/FrameTestSupport.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcListeners.h"

namespace {

using namespace testdriver;

// What the main viewport receives.
class ViewportInput : public MvcMgmt::MvcKeyListener,
                      public MvcMgmt::MvcMouseListener,
                      public MvcMgmt::MvcWindowListener {
public:
    // The defaulted comparison lets a test compare the whole recorded sequence with one expected
    // vector, so an extra, missing or reordered key fails it.
    struct Key {
        int code;
        int modifiers;
        bool operator==(const Key&) const = default;
    };
    void keyPressed(MvcMgmt::MvcKeyEvent& event) override {
        keys.push_back({event.getKeyCode(), event.getModifiers()});
    }
    // Each press is flattened to x, y and modifiers, in that order, which is the row layout the
    // expected values use.
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override {
        presses.push_back({event.getPoint().x, event.getPoint().y, event.getModifiers()});
    }
    void windowEvent(MvcMgmt::MvcWindowEvent& event) override { windowEvents.push_back(event.getId()); }

    std::vector<Key> keys;
    std::vector<std::vector<int>> presses;
    std::vector<int> windowEvents;
};

// The helpers find the window through AfxGetMainWnd, so they work only between a successful
// InitInstance and the end of the message loop.
class MainWindowTest : public shelltest::ShellTest {
protected:
    // Placement as an earlier run left it.
    void storePlacement(int x, int y, int width, int height) {
        // Call this before the application is started, so that InitInstance finds the values when
        // it places the window.
        storeSettings([&](DataMgmt::MavletConfiguration& configuration) {
            configuration.setIntegerProperty(ui_prop_main_wnd_x, x);
            configuration.setIntegerProperty(ui_prop_main_wnd_y, y);
            configuration.setIntegerProperty(ui_prop_main_wnd_width, width);
            configuration.setIntegerProperty(ui_prop_main_wnd_height, height);
        });
    }
    // Gives null when there is no main window or it is of another class. The other helpers
    // dereference the result unchecked.
    static NavigationFrame* mainFrame() { return dynamic_cast<NavigationFrame*>(AfxGetMainWnd()); }
    static std::vector<std::string> storedPlacement() {
        return {storedSetting(ui_prop_main_wnd_x), storedSetting(ui_prop_main_wnd_y),
                storedSetting(ui_prop_main_wnd_width), storedSetting(ui_prop_main_wnd_height)};
    }
    // Listens to the main viewport.
    void listen(ViewportInput& input) {
        // A failed ASSERT returns from this helper only, which is why it must return void. The
        // calling test goes on, with nothing registered.
        ControlMgmt::Viewport* viewport = mainFrame()->getView()->getViewport();
        ASSERT_NE(viewport, nullptr);
        // The viewport gets the address of a local of the test, so the main window has to be
        // closed with closeAndRun while that local still exists.
        viewport->setKeyListener(&input);
        viewport->setMouseListener(&input);
        viewport->setWindowListener(&input);
    }
    // Closes the main window (no question: nothing changed) and runs the
    // loop to its end.
    static int closeAndRun(MavletRetailWin& application) {
        // Posted rather than sent, so the message waits in the queue and the closing is handled
        // inside Run, whose exit code the tests expect to be 0.
        mainFrame()->PostMessage(WM_CLOSE);
        return application.Run();
    }
};

TEST_F(MainWindowTest, OpensWithItsMenuAcceleratorsTitleViewTipAndStoredPlacement) {
    storePlacement(30, 40, 900, 650);
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    NavigationFrame* frame = mainFrame();
    ASSERT_NE(frame, nullptr);
    HWND main = frame->m_hWnd;

    std::vector<std::string> menus;
    for (const MenuItem& item : menuBar(main))
        menus.push_back(item.text);
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Edit", "Fo&rms", "Re&ports", "&Tools", "&Help"}));
    EXPECT_NE(frame->m_hAccelTable, nullptr);
    EXPECT_EQ(windowText(main), "Untitled - Mavlet 2006");
    EXPECT_EQ(inspect(main).exStyle & WS_EX_CLIENTEDGE, 0u);

    RECT placed{};
    GetWindowRect(main, &placed);
    // Stored values are position and size, but GetWindowRect gives edges: 30 + 900 = 930 and 40 +
    // 650 = 690.
    EXPECT_EQ((std::vector<LONG>{placed.left, placed.top, placed.right, placed.bottom}),
              (std::vector<LONG>{30, 40, 930, 690}));
    EXPECT_FALSE(IsZoomed(main));

    HWND view = frame->getView()->m_hWnd;
    EXPECT_EQ(windowText(view), "NavigationView");
    EXPECT_EQ(GetParent(view), main);
    EXPECT_NE(inspect(view).exStyle & WS_EX_CLIENTEDGE, 0u);
    EXPECT_NE(inspect(view).style & WS_CLIPCHILDREN, 0u);
    RECT client{};
    RECT viewRect{};
    GetClientRect(main, &client);
    GetClientRect(view, &viewRect);
    EXPECT_GT(viewRect.right, 0);
    EXPECT_LE(viewRect.right, client.right);

    // Compares addresses: the current tip window must be the very object this frame holds, not
    // merely one like it.
    EXPECT_EQ(BubbleHelp::getCurrent(), &frame->getBubbleHelp());
    EXPECT_NE(frame->getBubbleHelp().m_hWnd, nullptr);
    EXPECT_EQ(closeAndRun(application), 0);
}

TEST_F(MainWindowTest, KeysAndLeftClicksBecomeToolkitEventsOfTheMainViewport) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    ViewportInput input;
    listen(input);
    HWND view = mainFrame()->getView()->m_hWnd;
    // Keyboard input goes to the window with the focus, so the view needs it before the first key.
    SetFocus(view);

    pressKey(VK_TAB);
    pressKey(VK_TAB, Shift);
    // Five calls give eight events, because held modifiers report their own press first. Here
    // Shift arrives as {7, 1}, Control as {8, 3} since Shift is already down, then Tab as {4, 3}.
    // Shift counts 1 and Control 2 in the modifiers, and Tab has code 3 alone but 4 with Shift.
    pressKey(VK_TAB, Control | Shift);
    pressKey(VK_F4);
    pressKey(VK_RETURN);
    // Shift and Control are keys of their own (7 and 8) too.
    EXPECT_EQ(input.keys, (std::vector<ViewportInput::Key>{
                              {3, 0}, {7, 1}, {4, 1}, {7, 1}, {8, 3}, {4, 3}, {22, 0}, {1, 0}}));

    // Two points of the view that no control's window covers.
    std::vector<POINT> free;
    RECT client{};
    GetClientRect(view, &client);
    // Walks a coarse grid, 7 down and 11 across, until two points are found. A row that has given
    // a point gives no second one, so the two clicks differ in y and cannot be confused.
    for (int y = 2; y < client.bottom && free.size() < 2; y += 7)
        for (int x = 2; x < client.right && free.size() < 2; x += 11) {
            POINT screen{x, y};
            ClientToScreen(view, &screen);
            // WindowFromPoint takes screen coordinates, hence the conversion, while the point kept
            // is in client coordinates as click is given it.
            if (WindowFromPoint(screen) == view && (free.empty() || free.back().y != y))
                free.push_back(POINT{x, y});
        }
    // Must stop the test on failure, since both elements are indexed below.
    ASSERT_EQ(free.size(), 2u);
    // The left button counts 16 in the modifiers and Control 2, so this press is expected with 18
    // and the plain one with 16.
    click(view, free[0], MouseButton::Left, Control);
    click(view, free[1]);
    EXPECT_EQ(input.presses,
              (std::vector<std::vector<int>>{{free[0].x, free[0].y, 18}, {free[1].x, free[1].y, 16}}));
    EXPECT_EQ(closeAndRun(application), 0);
    // Read after the loop has ended, so that events sent during closing count too. From listen to
    // the end there is exactly one.
    EXPECT_EQ(input.windowEvents, std::vector<int>{575});
}

TEST_F(MainWindowTest, ClosingStoresTheNormalPlacementOrZerosWhenMaximised) {
    // A show value of -1 is no ShowWindow command. It marks the case that moves the window
    // instead.
    struct Case {
        const char* what;
        int show;
        std::vector<std::string> stored;
    };
    // The minimised case tells the normal placement from the current one: a minimised window's own
    // rectangle is not 30, 40, 900, 650.
    const Case cases[] = {
        {"normal", SW_SHOWNORMAL, {"30", "40", "900", "650"}},
        {"minimised", SW_MINIMIZE, {"30", "40", "900", "650"}},
        {"moved", -1, {"60", "70", "900", "650"}},
        {"maximised", SW_MAXIMIZE, {"0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        // Stored afresh for each case, because the run before has overwritten the settings with
        // its own result, such as 60, 70 after the move.
        storePlacement(30, 40, 900, 650);
        {
            MavletRetailWin application;
            ASSERT_TRUE(application.InitInstance()) << c.what;
            if (c.show == -1)
                MoveWindow(mainFrame()->m_hWnd, 60, 70, 900, 650, TRUE);
            else
                ShowWindow(mainFrame()->m_hWnd, c.show);
            runUntilIdle();
            // Makes sure the window really is maximised in that case and in no other, or the
            // stored values would prove nothing.
            ASSERT_EQ(IsZoomed(mainFrame()->m_hWnd) != FALSE, c.show == SW_MAXIMIZE) << c.what;
            EXPECT_EQ(closeAndRun(application), 0) << c.what;
        }
        // The settings file is written as the program goes.
        EXPECT_EQ(storedPlacement(), c.stored) << c.what;
    }
}

TEST_F(MainWindowTest, MinimisingHidesTheSecondaryWindowsAndRestoringBringsThemBack) {
    storePlacement(30, 40, 900, 650);
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    // A reference into the application, still good after Run returns because the application lives
    // to the end of the test.
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry = application.getWindowRegistry();
    // The window gets a pointer to this log, so the log has to outlive the closing, after which
    // its first entry is checked.
    frametest::ReleaseLog log;
    CWnd* forms = frametest::openTestFormsCentral(registry, &log, mainFrame());
    ASSERT_NE(forms, nullptr);
    HWND main = mainFrame()->m_hWnd;

    ShowWindow(main, SW_MINIMIZE);
    runUntilIdle();
    // The same handle is tested again after restoring, so the window must be hidden here and not
    // destroyed.
    EXPECT_FALSE(IsWindowVisible(forms->m_hWnd));
    ShowWindow(main, SW_RESTORE);
    runUntilIdle();
    EXPECT_TRUE(IsWindowVisible(forms->m_hWnd));

    // Closing the main window closes it first.
    EXPECT_EQ(closeAndRun(application), 0);
    EXPECT_TRUE(registry.getWindows().empty());
    EXPECT_EQ(log.front(), "view");
}

TEST_F(MainWindowTest, DraggingACornerInwardsStopsAtTheSmallestClientArea) {
    storePlacement(30, 40, 900, 650);
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    HWND main = mainFrame()->m_hWnd;
    // Pulling in by 2000 asks for less than nothing from a 900 by 650 window, so only the limits
    // decide the size. The opposite corner must stay at 30, 40.
    dragFrame(main, WMSZ_BOTTOMRIGHT, -2000, -2000);
    RECT window{};
    RECT client{};
    GetWindowRect(main, &window);
    GetClientRect(main, &client);
    EXPECT_EQ(window.left, 30);
    EXPECT_EQ(window.top, 40);
    // Two limits compete: one on the client width, one on the whole window's. Taking the borders
    // off the second makes them comparable, and the larger wins. With borders of 16, for instance,
    // a track width of 500 would demand a client width of 484. The heights are checked only as
    // lower bounds.
    EXPECT_EQ(client.right,
              std::max(NavigationFrame::MinimumClientWidth,
                       NavigationFrame::MinimumTrackWidth - (window.right - window.left - client.right)));
    EXPECT_GE(window.right - window.left, NavigationFrame::MinimumTrackWidth);
    EXPECT_GE(window.bottom - window.top, NavigationFrame::MinimumTrackHeight);
    EXPECT_GE(client.bottom, NavigationFrame::MinimumClientHeight);
    EXPECT_EQ(closeAndRun(application), 0);
}

// The program's own splash picture.
class SplashTest : public MainWindowTest {
protected:
    // Runs before the test body creates the application, so the picture is there when InitInstance
    // looks for it. Tests directly on MainWindowTest do without this call.
    SplashTest() { resources::registerProgramResources(); }
};

TEST_F(SplashTest, ShowsCentredWhileTheMainWindowIsMadeAndGoesAfterASecondAndAHalf) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    SplashScreen* splash = SplashScreen::getCurrent();
    ASSERT_NE(splash, nullptr);
    // The handle is kept apart from the object, so that IsWindow can still be asked once the
    // splash has gone.
    HWND window = splash->m_hWnd;
    EXPECT_TRUE(IsWindowVisible(window));
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 420);
    EXPECT_EQ(r.bottom - r.top, 260);
    EXPECT_EQ(GetWindow(window, GW_OWNER), mainFrame()->m_hWnd);
    // The picture is drawn: the program's name in green on the cream ground.
    const std::string shot = std::string(MAVLET_SOURCE_DIR) + "/build/shots/splash.png";
    std::filesystem::create_directories(std::filesystem::path(shot).parent_path());
    EXPECT_TRUE(saveWindowPng(window, shot));
    // The points are relative to the client area. The context must be given back with the same
    // window it was taken from.
    HDC dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, 300, 250), RGB(247, 244, 227)) << "cream";
    EXPECT_EQ(GetPixel(dc, 60, 20), RGB(74, 104, 9)) << "the green panel";
    ReleaseDC(window, dc);

    // Showing it again while it is up does nothing.
    SplashScreen::showSplashScreen(mainFrame());
    // The same pointer means that no second splash has replaced the first.
    EXPECT_EQ(SplashScreen::getCurrent(), splash);

    // The two steps add up to exactly ShowTime and pin the limit down: with 1500, the splash is
    // still up at 1499 and gone at 1500.
    advanceClock(SplashScreen::ShowTime - 1);
    EXPECT_TRUE(IsWindow(window));
    advanceClock(1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SplashScreen::getCurrent(), nullptr);
    EXPECT_EQ(closeAndRun(application), 0);
}

TEST_F(SplashTest, AKeyPressTakesItAwayAndGoesNoFurther) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    ViewportInput input;
    listen(input);
    ASSERT_NE(SplashScreen::getCurrent(), nullptr);
    // The focus is on the view, not the splash, so the key is on its way to the viewport when the
    // splash takes it.
    SetFocus(mainFrame()->getView()->m_hWnd);
    pressKey(VK_SPACE);
    EXPECT_EQ(SplashScreen::getCurrent(), nullptr);
    ASSERT_EQ(input.keys.size(), 0u) << "the press only took the splash away";
    // The same key now arrives, which shows that the splash had swallowed the first press and not
    // that the viewport ignores this key.
    pressKey(VK_SPACE);
    EXPECT_EQ(input.keys.size(), 1u);
    EXPECT_EQ(closeAndRun(application), 0);
}

TEST_F(MainWindowTest, WithoutTheSplashPictureThereIsNoSplash) {
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    // A missing picture must not make the start fail: InitInstance succeeds and there is simply no
    // current splash.
    EXPECT_EQ(SplashScreen::getCurrent(), nullptr);
    EXPECT_EQ(closeAndRun(application), 0);
}

} // namespace
