#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Network.h"
#include "platform/testdriver/OtherCopy.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UserInterfaceHandle.h"

namespace {

using shelltest::ShellTest;

bool sessionManagerExists() {
    try {
        UIBridgeMgmt::RetailSessionManager::getInstance();
        return true;
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

using StartUpTest = ShellTest;

TEST_F(StartUpTest, WiresTheDataTierToTheUserInterfaceAndShowsTheMainWindowOnANewReturn) {
    int exitCode = -99;
    {
        MavletRetailWin application;
        ASSERT_TRUE(application.InitInstance());
        EXPECT_EQ(MavletRetailWin::getApplication(), &application);
        EXPECT_TRUE(application.isPrimaryInstance());

        // The data tier calls back through the handle into the program's bridge.
        auto* userInterface = dynamic_cast<UIBridgeMgmt::UserInterfaceHandle*>(
            DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface());
        ASSERT_NE(userInterface, nullptr);
        EXPECT_NE(dynamic_cast<UIBridgeMgmt::DataUIRetailBridgeImp*>(userInterface->getImplementation()),
                  nullptr);
        EXPECT_NE(UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface(), nullptr);
        EXPECT_EQ(DataMgmt::TaxDataMgrHandle::getInstance().getMavletConfiguration(),
                  &DataMgmt::MavletConfiguration::getInstance());

        // A new return is open in the main presentation model.
        ASSERT_NE(application.getPresentationModel(), nullptr);
        EXPECT_FALSE(application.getPresentationModel()->getTaxDataStore().isEmpty());

        // The main window: the registered class another copy looks for, the
        // title of resource 100 after the return's name, maximised with no
        // stored placement.
        auto* frame = dynamic_cast<NavigationFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(className(frame->m_hWnd), "Mavlet 2006");
        EXPECT_EQ(windowText(frame->m_hWnd), "Untitled - Mavlet 2006");
        EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
        EXPECT_TRUE(IsZoomed(frame->m_hWnd));

        // The update offer is made on this first start only.
        EXPECT_EQ(storedSetting(ui_prop_update_on_start), "0");

        frame->PostMessage(WM_CLOSE);
        exitCode = application.Run();
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_FALSE(sessionManagerExists()) << "ExitInstance frees the window registry";
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(MavletRetailWin::getApplication(), nullptr);
    EXPECT_EQ(Utils::theUtilitiesMgr, nullptr);
    EXPECT_EQ(DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface(), nullptr)
        << "the data manager was freed and is new";
    EXPECT_TRUE(settingsWritten());
}

struct PlacementCase {
    int x, y, width, height;
    bool maximised;
    RECT window; // when not maximised
};

class MainWindowPlacementTest : public ShellTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MainWindowPlacementTest, FollowsTheStoredRectangleUnlessWidthAndHeightAreBothZero) {
    const PlacementCase& c = GetParam();
    storeSettings([&](DataMgmt::MavletConfiguration& settings) {
        settings.setIntegerProperty(ui_prop_main_wnd_x, c.x);
        settings.setIntegerProperty(ui_prop_main_wnd_y, c.y);
        settings.setIntegerProperty(ui_prop_main_wnd_width, c.width);
        settings.setIntegerProperty(ui_prop_main_wnd_height, c.height);
    });
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    HWND window = AfxGetMainWnd()->m_hWnd;
    EXPECT_EQ(IsZoomed(window) != FALSE, c.maximised);
    if (!c.maximised) {
        RECT placed{};
        GetWindowRect(window, &placed);
        EXPECT_EQ(placed.left, c.window.left);
        EXPECT_EQ(placed.top, c.window.top);
        EXPECT_EQ(placed.right, c.window.right);
        EXPECT_EQ(placed.bottom, c.window.bottom);
    }
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    application.Run();
}

INSTANTIATE_TEST_SUITE_P(Placements, MainWindowPlacementTest,
                         ::testing::Values(PlacementCase{30, 40, 0, 0, true, {}},
                                           PlacementCase{30, 40, 0, 500, false, {30, 40, 30, 540}},
                                           PlacementCase{10, 20, 640, 480, false, {10, 20, 650, 500}},
                                           // Kept from a larger screen: inside this 1024 x 768 one.
                                           PlacementCase{900, 700, 640, 480, false, {384, 288, 1024, 768}},
                                           PlacementCase{-20, 10, 1280, 1024, false, {0, 0, 1024, 768}}));

TEST_F(StartUpTest, ASecondCopyBringsTheFirstForwardAndEndsWithoutTouchingItsSettings) {
    forgetSettings();
    testdriver::OtherCopy running;
    testdriver::answerMessageBox(IDOK, {"This application is already running."});
    {
        MavletRetailWin application;
        EXPECT_FALSE(application.InitInstance());
        EXPECT_FALSE(application.isPrimaryInstance());
        EXPECT_TRUE(application.hasStartupFailed());
        EXPECT_EQ(GetForegroundWindow(), running.mainWindow());
        EXPECT_EQ(DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface(), nullptr);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        application.ExitInstance();
    }
    EXPECT_FALSE(settingsWritten());
}

TEST_F(StartUpTest, ACopyThatFindsTheMutexButNoWindowStartsNormally) {
    testdriver::OtherCopy leftOver({.withWindow = false, .servesDde = false});
    testdriver::answerMessageBox(IDOK, {"This application is already running."});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    EXPECT_TRUE(application.isPrimaryInstance());
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_EQ(application.Run(), 0);
}

TEST_F(StartUpTest, AFailedStartIsShownAndNeverSavesTheSettings) {
    forgetSettings();
    // The command line was already taken in: start-up's own attempt fails.
    Utils::UtilitiesMgr::initInstance(0, nullptr, "");
    testdriver::answerMessageBox(
        IDOK, {"UtilitiesMgr has already been initialized.\n (see UtilitiesMgr::initInstance())"});
    {
        MavletRetailWin application;
        EXPECT_FALSE(application.InitInstance());
        EXPECT_TRUE(application.hasStartupFailed());
        application.ExitInstance();
    }
    EXPECT_EQ(testdriver::messageBoxes().size(), 1u);
    EXPECT_FALSE(settingsWritten());
    EXPECT_EQ(Utils::theUtilitiesMgr, nullptr);
}

TEST_F(StartUpTest, BatchPrintingMakesNoBridgeRegistryOrWindowAndTheLoopEndsAtOnce) {
    m_session.setCommandLine({"-print", "-cover"});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    EXPECT_EQ(DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface(), nullptr);
    EXPECT_FALSE(sessionManagerExists());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_FALSE(application.getPresentationModel()->getTaxDataStore().isEmpty());
    EXPECT_EQ(application.Run(), 0);
}

struct ScreenCase {
    int answer;
    bool readMeOpened;
};

class ScreenCheckTest : public ShellTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenCheckTest, ATooSmallScreenIsExplainedAndEndsTheProgramWhicheverTheAnswer) {
    testdriver::setScreen(1024, 590);
    testdriver::seedRegistryString(
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WORDPAD.EXE", "",
        "C:\\Windows\\wordpad.exe");
    testdriver::answerMessageBox(GetParam().answer, {"", "Shutting Down Mavlet", MB_YESNO});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance()) << "start-up runs to its end";
    EXPECT_EQ(
        testdriver::messageBoxes().at(0).text,
        "In order for Mavlet to operate correctly, your screen resolution must be set to at least 800 x "
        "600 pixels.  Instructions on changing your screen resolution can be found in section 10 of the "
        "README document.\n\nWould you like to view the README now? ");
    EXPECT_EQ(application.Run(), 0) << "the quit request ends the loop before anything else";
    EXPECT_EQ(processes().launches().size(), GetParam().readMeOpened ? 1u : 0u);
    if (GetParam().readMeOpened)
        EXPECT_EQ(processes().launches()[0].arguments.back(), "C:\\Program Files\\Mavlet\\README.txt");
}

INSTANTIATE_TEST_SUITE_P(Answers, ScreenCheckTest,
                         ::testing::Values(ScreenCase{IDYES, true}, ScreenCase{IDNO, false}));

TEST_F(StartUpTest, AScreenOfTheMinimumSizeIsEnough) {
    testdriver::setScreen(800, 600);
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    EXPECT_TRUE(testdriver::messageBoxes().empty());
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_EQ(application.Run(), 0);
}

} // namespace

namespace {

struct StartupFileCase {
    std::vector<std::string> arguments;
    bool opensExisting;
    // What the user is told when the return asked for cannot be opened.
    std::string told = "";
};

class StartupFileOptionTest : public ShellTest, public ::testing::WithParamInterface<StartupFileCase> {};

TEST_P(StartupFileOptionTest, AskForTheMostRecentReturnOnlyWithAFileValueOrMru) {
    m_session.setCommandLine(GetParam().arguments);
    if (!GetParam().told.empty())
        testdriver::answerMessageBox(IDOK, {GetParam().told});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    EXPECT_EQ(application.hasStartupFileOption(), GetParam().opensExisting);
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    application.Run();
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartupFileOptionTest,
    ::testing::Values(StartupFileCase{{"-file:C:\\Returns\\Smith.m06"},
                                      true,
                                      "The return file C:\\Returns\\Smith.m06 cannot be found"},
                      StartupFileCase{{"-file"}, false}, StartupFileCase{{"-mru"}, true},
                      StartupFileCase{{"/MRU"}, true}, StartupFileCase{{}, false}));

TEST_F(StartUpTest, AMostRecentReturnThatCannotBeOpenedLeavesTheStartToANewReturn) {
    storeSettings([](DataMgmt::MavletConfiguration& settings) {
        settings.setStringProperty("ui_prop_mru_0", "C:\\Returns\\Gone.m06");
    });
    m_session.setCommandLine({"-mru"});
    // The user is told why, as when a recent return is chosen from the menu,
    // and that a new return takes its place: an update would not bring it back.
    testdriver::answerMessageBox(IDOK, {"The tax return you have selected cannot be loaded"});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    EXPECT_EQ(testdriver::pendingAnswers(), 0u);
    ASSERT_EQ(testdriver::messageBoxes().size(), 1u);
    EXPECT_EQ(testdriver::messageBoxes()[0].text,
              "The tax return you have selected cannot be loaded due \nto the following error:\n\nThe return "
              "file C:\\Returns\\Gone.m06 cannot be found: it may have been moved, renamed or deleted.\n\nA "
              "new return is opened in its place.");
    const DataMgmt::TaxDataStoreHandle store = application.getPresentationModel()->getTaxDataStore();
    ASSERT_FALSE(store.isEmpty());
    EXPECT_TRUE(store.getID()->isTemporary());
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_EQ(application.Run(), 0);
}

} // namespace
