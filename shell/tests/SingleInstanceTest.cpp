// A second copy of the program finds the running one, hands over what its
// command line asks for, and ends; the running copy takes the shell's open
// request from another copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ShellTestSupport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Clock.h"
#include "platform/testdriver/Dde.h"
#include "platform/testdriver/OtherCopy.h"
#include "platform/win32/kernel/NamedMutex.h"
#include "platform/win32/kernel/PathSpace.h"
#include "shell/MavletRetailWin.h"

namespace {

using shelltest::ShellTest;

class SingleInstanceTest : public ShellTest {
protected:
    // A second copy started with these arguments, to its end: its exit code.
    int runSecondCopy(std::vector<std::string> arguments) {
        m_session.setCommandLine(std::move(arguments));
        MavletRetailWin application;
        EXPECT_FALSE(application.InitInstance());
        EXPECT_FALSE(application.isPrimaryInstance());
        return application.ExitInstance();
    }
};

TEST_F(SingleInstanceTest, AMoneyCommandIsHandedToTheRunningCopyWithoutAMessage) {
    testdriver::OtherCopy running;
    EXPECT_EQ(runSecondCopy({"-money:C:\\Data\\x.mny"}), 0);
    EXPECT_EQ(running.ddeCommands(), std::vector<std::string>{"-money:C:\\Data\\x.mny"});
    EXPECT_TRUE(testdriver::messageBoxes().empty());
    EXPECT_EQ(GetForegroundWindow(), running.mainWindow());
}

// The file comes as the shell's open request, by its full Windows path.
TEST_F(SingleInstanceTest, AReturnFileIsHandedOverAsTheShellsOpenRequest) {
    testdriver::OtherCopy running;
    std::filesystem::create_directories(testdriver::posixPath("C:\\Returns"));
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\Returns"));
    EXPECT_EQ(runSecondCopy({"-file:Pat.m06"}), 0);
    EXPECT_EQ(runSecondCopy({"C:\\Returns\\Kim.m06"}), 0);
    EXPECT_EQ(running.ddeCommands(), (std::vector<std::string>{"[open(\"C:\\Returns\\Pat.m06\")]",
                                                               "[open(\"C:\\Returns\\Kim.m06\")]"}));
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

// A copy in another process is found through its DDE service; the request
// that finds it is what brings it forward there.
TEST_F(SingleInstanceTest, WithNothingToHandOverTheCopySaysSoAndEndsNonZero) {
    testdriver::OtherCopy running({.withWindow = false});
    testdriver::answerMessageBox(IDOK, {"This application is already running."});
    const DWORD before = GetTickCount();
    EXPECT_EQ(runSecondCopy({}), 1);
    EXPECT_GE(GetTickCount() - before, 1000u) << "the message waits a second";
    EXPECT_EQ(running.ddeCommands(), std::vector<std::string>{""});
}

// Two copies started together: the running copy serves DDE only once its
// main window is up. The later copy waits for that and hands its return
// over then, without a word.
TEST_F(SingleInstanceTest, AHandOverWaitsUntilTheRunningCopyServes) {
    testdriver::OtherCopy running({.servesDde = false});
    std::unique_ptr<testdriver::DdeListener> serving;
    m_session.clock().scheduleAfter(
        5000, [&] { serving = std::make_unique<testdriver::DdeListener>("Mavlet", "System"); });
    EXPECT_EQ(runSecondCopy({"-file:C:\\Returns\\Pat.m06"}), 0);
    ASSERT_TRUE(serving);
    EXPECT_EQ(serving->commands(), std::vector<std::string>{"[open(\"C:\\Returns\\Pat.m06\")]"});
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

// A running copy that never comes as far as serving DDE: after a minute the
// person is told what was not taken and what to do, rather than left with
// nothing happening; the copy ends with a failure.
TEST_F(SingleInstanceTest, AHandOverNobodyTakesIsToldWithWhatToDo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string told;
    } const cases[] = {
        {{"-money:C:\\Data\\x.mny"},
         "has not taken the command\n-money:C:\\Data\\x.mny\nin the minute it was given. Once its window "
         "shows, import the file there with File > Import Financial Information."},
        {{"C:\\Returns\\Kim.m06"},
         "has not taken the return\nC:\\Returns\\Kim.m06\nin the minute it was given. Once its window shows, "
         "open the return there with File > Open Saved Return."},
    };
    testdriver::OtherCopy running({.servesDde = false});
    for (const Case& c : cases) {
        testdriver::answerMessageBox(IDOK, {"This application is already running, but it " + c.told});
        const std::uint64_t before = m_session.clock().now();
        EXPECT_EQ(runSecondCopy(c.arguments), 1);
        EXPECT_GE(m_session.clock().now() - before, 60000u);
        EXPECT_EQ(GetForegroundWindow(), running.mainWindow());
    }
    EXPECT_EQ(testdriver::messageBoxes().size(), 2u) << "no second message";
}

// The running copy ends while the later one waits for it: the later copy
// starts in its place and opens its own return.
TEST_F(SingleInstanceTest, WhenTheRunningCopyEndsMeanwhileTheWaitingCopyStartsInItsPlace) {
    std::filesystem::create_directories(testdriver::posixPath("C:\\Returns"));
    std::filesystem::copy_file(testdriver::posixPath("C:\\Program Files\\Mavlet\\samples\\sample.m06"),
                               testdriver::posixPath("C:\\Returns\\Pat.m06"));
    auto running = std::make_unique<testdriver::OtherCopy>(testdriver::OtherCopyOptions{.servesDde = false});
    m_session.clock().scheduleAfter(3000, [&] {
        running.reset();
        win32::setMutexHeldElsewhere("Mavlet 2006", false);
    });
    m_session.setCommandLine({"-file:C:\\Returns\\Pat.m06"});
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    EXPECT_TRUE(application.isPrimaryInstance());
    EXPECT_EQ(windowText(AfxGetMainWnd()->m_hWnd), "Pat - Mavlet 2006");
    EXPECT_TRUE(testdriver::messageBoxes().empty());
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_EQ(application.Run(), 0);
}

TEST_F(SingleInstanceTest, TheRunningCopyOpensAReturnAnotherCopyHandsOver) {
    std::filesystem::create_directories(testdriver::posixPath("C:\\Returns"));
    std::filesystem::copy_file(testdriver::posixPath("C:\\Program Files\\Mavlet\\samples\\sample.m06"),
                               testdriver::posixPath("C:\\Returns\\Pat.m06"));
    MavletRetailWin application;
    ASSERT_TRUE(application.InitInstance());
    HWND main = AfxGetMainWnd()->m_hWnd;
    ShowWindow(main, SW_MINIMIZE);

    ASSERT_TRUE(testdriver::sendDdeExecute("Mavlet", "System", "[open(\"C:\\Returns\\Pat.m06\")]"));
    EXPECT_EQ(windowText(main), "Pat - Mavlet 2006");
    EXPECT_FALSE(IsIconic(main)) << "the request brings the program forward";
    EXPECT_EQ(GetForegroundWindow(), main);

    // A request the program does not know changes nothing but still brings it forward.
    ShowWindow(main, SW_MINIMIZE);
    ASSERT_TRUE(testdriver::sendDdeExecute("Mavlet", "System", "[print(\"C:\\Returns\\Pat.m06\")]"));
    EXPECT_EQ(windowText(main), "Pat - Mavlet 2006");
    EXPECT_FALSE(IsIconic(main));

    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    EXPECT_EQ(application.Run(), 0);
}

} // namespace
