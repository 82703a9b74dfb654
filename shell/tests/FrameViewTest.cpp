// Secondary windows as frames whose view hosts a viewport: built on demand
// through the window registry, painted double-buffered, commands and their
// menu states, resizing limits, closing and what goes with the window.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datatier/base/MavletException.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CRect.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/gdi/Journal.h"
#include "platform/win32/user/WinUser.h"
#include "shell/tests/FrameTestSupport.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphics.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace frametest;
using namespace testdriver;
using UIBridgeMgmt::UIRetailSessionMgrBridgeImp;

constexpr char FormsCentralClass[] = "Forms Central 2006";
constexpr DWORD PopupStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX;

// A menu entry's state as the frame's routing leaves it.
class StateProbe : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        CCmdUI::Enable(bOn);
        enabled = bOn;
    }
    BOOL enabled = -1;
};

// The program's window classes registered, a main window, and secondary
// test windows opened through a registry.
class FrameViewTest : public controlstest::ControlsTest {
protected:
    FrameViewTest() {
        EXPECT_TRUE(m_classes.registerAllWindows());
        m_main = new CFrameWnd;
        m_main->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 920, 720));
        m_app.m_pMainWnd = m_main;
        registry.setMainWindow(m_main);
        runUntilIdle();
    }
    // The windows go while the log they write to is still there.
    ~FrameViewTest() override {
        if (IsWindow(m_main->m_hWnd))
            m_main->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    // Opens (or brings back) the window of the id; null when it could not
    // be created.
    TestFrame* open(int id, const std::string& className = FormsCentralClass) {
        CWnd* window = registry.openWindow(
            id,
            [&] {
                ++framesMade;
                return new TestFrame(registry, id, className, &log);
            },
            [&](CWnd* frame) {
                auto* testFrame = static_cast<TestFrame*>(frame);
                if (setUp)
                    testFrame->view()->setUp = setUp;
                return testFrame->Create(className.c_str(), className.c_str(), PopupStyle,
                                         CRect(0, 0, 800, 570), m_main);
            });
        runUntilIdle();
        return static_cast<TestFrame*>(window);
    }

    HWND mainWindow() const { return m_main->m_hWnd; }

    UIBridgeMgmt::UIRetailSessionMgrBridgeImp m_classes;
    UIRetailSessionMgrBridgeImp registry;
    ReleaseLog log;
    int framesMade = 0;
    std::function<void(LoggedViewport&)> setUp;

private:
    CFrameWnd* m_main = nullptr;
};

TEST_F(FrameViewTest, OpenedWindowHostsItsViewportWiredToTheModelAndFillsTheFrame) {
    TestFrame* frame = open(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(registry.findWindow(UIBridgeMgmt::FormsCentralWindowId), frame);

    const WindowInfo info = inspect(frame->m_hWnd);
    EXPECT_EQ(info.className, FormsCentralClass);
    WindowQuery byName;
    byName.title = "TestNavView";
    HWND view = findWindow(byName);
    ASSERT_EQ(view, frame->view()->m_hWnd);
    EXPECT_EQ(GetParent(view), frame->m_hWnd);

    LoggedViewport* viewport = frame->view()->viewport();
    ASSERT_NE(viewport, nullptr);
    MvcMgmt::MvcPresentationModel* model = frame->getPresentationModel();
    EXPECT_EQ(viewport->getPresentationModel(), model);
    EXPECT_EQ(model->getViewport(), viewport);
    EXPECT_EQ(viewport->getParent(), model);
    EXPECT_TRUE(viewport->hadImpWhenBuilt);
    EXPECT_EQ(viewport->builds, 1);

    RECT client{};
    GetClientRect(frame->m_hWnd, &client);
    EXPECT_EQ(viewport->getBounds().getWidth(), client.right);
    EXPECT_EQ(viewport->getBounds().getHeight(), client.bottom);
}

TEST_F(FrameViewTest, PaintsThroughOneCopyOfAnOffScreenPictureOfTheAreaToRepaint) {
    setUp = [](LoggedViewport& viewport) {
        viewport.setBackground(GraphicsMgmt::Color(255, 255, 204));
        viewport.painter = [](GraphicsMgmt::Graphics& g) {
            g.setPenColor(GraphicsMgmt::Color(0, 0, 160));
            g.setFillColor(GraphicsMgmt::Color(0, 0, 160));
            g.drawOval(200, 40, 360, 200);
        };
    };
    TestFrame* frame = open(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_NE(frame, nullptr);
    HWND view = frame->view()->m_hWnd;

    auto journal = journalWindow(view);
    auto frameJournal = journalWindow(frame->m_hWnd);
    const RECT area{150, 50, 250, 90};
    InvalidateRect(view, &area, TRUE);
    runUntilIdle();
    ASSERT_EQ(journal->find("BitBlt").size(), 1u) << journal->dump();
    EXPECT_EQ(journal->find("BitBlt")[0]->coords, (std::vector<LONG>{150, 50, 100, 40, 0, 0}));
    EXPECT_EQ(journal->count("Ellipse") + journal->count("FillRect"), 0) << journal->dump();
    // Neither window erases its background first.
    EXPECT_EQ(frameJournal->count("FillRect"), 0) << frameJournal->dump();

    InvalidateRect(view, nullptr, TRUE);
    runUntilIdle();
    EXPECT_EQ(windowPixel(view, POINT{280, 120}) & 0xFFFFFF, RGB(0, 0, 160));
    EXPECT_EQ(windowPixel(view, POINT{700, 500}) & 0xFFFFFF, RGB(255, 255, 204));
}

TEST_F(FrameViewTest, CommandsReachTheViewportFirstAndMenuStatesComeFromTheModel) {
    TestFrame* frame = open(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_NE(frame, nullptr);
    frame->view()->disabledCommands = {1100};
    LoggedViewport* viewport = frame->view()->viewport();

    frame->SendMessage(WM_COMMAND, 1214, 0);
    EXPECT_EQ(viewport->commands, (std::vector<unsigned>{1214}));

    struct Case {
        UINT id;
        BOOL enabled;
    };
    for (const Case& c : {Case{1100, FALSE}, Case{1024, TRUE}, Case{1283, TRUE}}) {
        StateProbe probe;
        probe.m_nID = c.id;
        probe.DoUpdate(frame, TRUE);
        EXPECT_EQ(probe.enabled, c.enabled) << c.id;
    }
    // State queries never reach the viewport's command handling.
    EXPECT_EQ(viewport->commands.size(), 1u);
}

TEST_F(FrameViewTest, ResizingStopsAtTheViewportsPreferredSizePlusTheBorders) {
    setUp = [](LoggedViewport& viewport) { viewport.setPreferredSize(400, 300); };
    TestFrame* frame = open(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_NE(frame, nullptr);
    HWND hwnd = frame->m_hWnd;
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    const int borderWidth = (window.right - window.left) - client.right;
    const int borderHeight = (window.bottom - window.top) - client.bottom;

    dragFrame(hwnd, WMSZ_RIGHT, -700, 0);
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.right - after.left, 400 + borderWidth);
    EXPECT_EQ(after.left, window.left);

    dragFrame(hwnd, WMSZ_TOPLEFT, 700, 700);
    RECT corner{};
    GetWindowRect(hwnd, &corner);
    EXPECT_EQ(corner.right, after.right);
    EXPECT_EQ(corner.bottom, after.bottom);
    EXPECT_EQ(corner.right - corner.left, 400 + borderWidth);
    EXPECT_EQ(corner.bottom - corner.top, 300 + borderHeight);
}

TEST_F(FrameViewTest, MinimumSizeMovesOnlyTheDraggedEdges) {
    struct Case {
        UINT edge;
        RECT expected;
    };
    // A 100 x 50 rectangle at (100, 100) held to 300 x 200.
    const Case cases[] = {
        {WMSZ_LEFT, {-100, 100, 200, 150}},    {WMSZ_RIGHT, {100, 100, 400, 150}},
        {WMSZ_TOP, {100, -50, 200, 150}},      {WMSZ_BOTTOM, {100, 100, 200, 300}},
        {WMSZ_TOPLEFT, {-100, -50, 200, 150}}, {WMSZ_BOTTOMRIGHT, {100, 100, 400, 300}},
        {WMSZ_TOPRIGHT, {100, -50, 400, 150}}, {WMSZ_BOTTOMLEFT, {-100, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        RECT r{100, 100, 200, 150};
        enforceMinimumSize(c.edge, r, 300, 200);
        const RECT& e = c.expected;
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<LONG>{e.left, e.top, e.right, e.bottom}))
            << "edge " << c.edge;
    }
    RECT large{0, 0, 500, 400};
    enforceMinimumSize(WMSZ_BOTTOMRIGHT, large, 300, 200);
    EXPECT_EQ(large.right, 500);
    EXPECT_EQ(large.bottom, 400);
}

TEST_F(FrameViewTest, OpeningAnOpenWindowBringsItForwardInsteadOfMakingAnother) {
    TestFrame* first = open(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_NE(first, nullptr);
    SetForegroundWindow(mainWindow());
    ShowWindow(first->m_hWnd, SW_MINIMIZE);
    runUntilIdle();

    TestFrame* again = open(UIBridgeMgmt::FormsCentralWindowId);
    EXPECT_EQ(again, first);
    EXPECT_EQ(framesMade, 1);
    EXPECT_FALSE(IsIconic(first->m_hWnd));
    EXPECT_EQ(GetForegroundWindow(), first->m_hWnd);
    WindowQuery byClass;
    byClass.className = FormsCentralClass;
    EXPECT_EQ(findAll(byClass).size(), 1u);
}

TEST_F(FrameViewTest, ClosingReportsToTheRegistryAndReleasesViewFrameModelViewportInOrder) {
    TestFrame* frame = open(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_NE(frame, nullptr);
    HWND hwnd = frame->m_hWnd;

    clickCloseBox(hwnd);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(registry.findWindow(UIBridgeMgmt::FormsCentralWindowId), nullptr);
    EXPECT_EQ(log, (ReleaseLog{"view", "frame", "model", "viewport"}));
    // The main window is alone again and comes forward.
    EXPECT_EQ(GetForegroundWindow(), mainWindow());
}

TEST_F(FrameViewTest, AWindowThatCannotBeCreatedIsNeitherRegisteredNorLeft) {
    TestFrame* frame = open(UIBridgeMgmt::ErrorCheckWindowId, "No Such Window Class");
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(framesMade, 1);
    EXPECT_TRUE(registry.getWindows().empty());
    // The frame went with its failed window, once, and its unused view too.
    EXPECT_EQ(log, (ReleaseLog{"frame", "model", "view"}));
}

TEST_F(FrameViewTest, RegisteringAnIdTwiceThrows) {
    TestFrame* frame = open(UIBridgeMgmt::ReportWindowId);
    ASSERT_NE(frame, nullptr);
    try {
        registry.addWindow(frame, UIBridgeMgmt::ReportWindowId);
        FAIL() << "no exception";
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "A key with id 3 already exists.");
        EXPECT_EQ(e.getClassName(), "UIRetailSessionMgrBridgeImp");
        EXPECT_EQ(e.getMethodName(), "addWindow");
    }
    EXPECT_EQ(registry.getWindows().size(), 1u);
}

TEST_F(FrameViewTest, HiddenWindowsComeBackInAscendingIdWithTheLastInFront) {
    TestFrame* help = open(UIBridgeMgmt::HelpCentralWindowId);
    TestFrame* forms = open(UIBridgeMgmt::FormsCentralWindowId);
    ASSERT_TRUE(help && forms);

    registry.hideAllWindows();
    runUntilIdle();
    EXPECT_FALSE(IsWindowVisible(help->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(forms->m_hWnd));

    registry.showAllWindows();
    runUntilIdle();
    EXPECT_TRUE(IsWindowVisible(help->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(forms->m_hWnd));
    EXPECT_EQ(GetForegroundWindow(), help->m_hWnd);
}

TEST_F(FrameViewTest, RemovingAnUnknownIdOnlyActivatesAnAloneMainWindow) {
    TestFrame* frame = open(UIBridgeMgmt::TaxSummaryWindowId);
    ASSERT_NE(frame, nullptr);
    registry.removeWindow(UIBridgeMgmt::ReportWindowId);
    runUntilIdle();
    EXPECT_EQ(GetForegroundWindow(), frame->m_hWnd);

    registry.removeWindow(UIBridgeMgmt::TaxSummaryWindowId);
    registry.removeWindow(UIBridgeMgmt::ReportWindowId);
    runUntilIdle();
    EXPECT_EQ(GetForegroundWindow(), mainWindow());
}

// Where the report, tax summary and navigator windows open, from the
// remembered settings.
class WindowPlacesTest : public FrameViewTest {
protected:
    WindowPlacesTest() { DataMgmt::MavletConfiguration::initInstance(&m_bridge); }
    ~WindowPlacesTest() override { DataMgmt::MavletConfiguration::freeInstance(); }

    static void set(const char* key, int value) {
        DataMgmt::MavletConfiguration::getInstance().setIntegerProperty(key, value);
    }
    // A rectangle in the main window's client coordinates, on the screen.
    RECT onScreen(RECT r) {
        MapWindowPoints(mainWindow(), nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    static std::vector<LONG> edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

    PersistanceMgmt::PersistanceBridge m_bridge;
};

TEST_F(WindowPlacesTest, ReportThirteenIsNarrowerWithTheSameRightEdge) {
    CWnd* main = CWnd::FromHandle(mainWindow());
    EXPECT_EQ(edges(UIBridgeMgmt::reportRectangle(main, 12)), edges(onScreen(RECT{0, 0, 628, 528})));
    set(ui_prop_main_cnt_x, 10);
    set(ui_prop_main_cnt_y, 20);
    set(ui_prop_main_cnt_width, 600);
    set(ui_prop_main_cnt_height, 400);
    const RECT twelve = UIBridgeMgmt::reportRectangle(main, 12);
    const RECT thirteen = UIBridgeMgmt::reportRectangle(main, 13);
    EXPECT_EQ(edges(twelve), edges(onScreen(RECT{10, 20, 610, 420})));
    EXPECT_EQ(thirteen.right, twelve.right);
    EXPECT_EQ(thirteen.left, twelve.left + 140);
    EXPECT_EQ(edges(UIBridgeMgmt::taxSummaryRectangle(main, DataMgmt::TaxDataStoreHandle())),
              edges(onScreen(RECT{10, 20, 530, 340})));
}

TEST_F(WindowPlacesTest, NavigatorOpensWhereItWasOrAtTheBottomLeftOfTheContent) {
    CWnd* main = CWnd::FromHandle(mainWindow());
    set(ui_prop_main_cnt_y, 30);
    EXPECT_EQ(edges(UIBridgeMgmt::navigatorRectangle(main)), edges(onScreen(RECT{0, 30, 505, 480})));
    set(ui_prop_navigator_wnd_width, 600);
    EXPECT_EQ(edges(UIBridgeMgmt::navigatorRectangle(main)), edges(onScreen(RECT{0, 30, 505, 480})));
    set(ui_prop_navigator_wnd_height, 400);
    EXPECT_EQ(edges(UIBridgeMgmt::navigatorRectangle(main)), (std::vector<LONG>{200, 200, 800, 600}));
}

} // namespace
