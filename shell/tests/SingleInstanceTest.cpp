// A second copy of the program finds the running one, hands over what its
// command line asks for, and ends; the running copy takes the shell's open
// request from another copy.

#include <gtest/gtest.h>

#include <filesystem>

#include "ShellTestSupport.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/Clock.h"
#include "platform/testdriver/Dde.h"
#include "platform/testdriver/OtherCopy.h"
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

// The running copy has not come as far as serving DDE: the "-money:"
// command cannot be handed over, and the user is told rather than left
// with nothing happening.
TEST_F(SingleInstanceTest, AHandOverThatReachesNobodyIsNotTakenForDone) {
    testdriver::OtherCopy running({.servesDde = false});
    testdriver::answerMessageBox(IDOK, {"This application is already running."});
    EXPECT_EQ(runSecondCopy({"-money:C:\\Data\\x.mny"}), 1);
    EXPECT_EQ(GetForegroundWindow(), running.mainWindow());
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
