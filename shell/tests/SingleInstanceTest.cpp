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

// The process works in a folder for as long as it lives, as a program
// started there does.
class StartedIn {
public:
    explicit StartedIn(const std::filesystem::path& folder) : m_before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~StartedIn() { std::filesystem::current_path(m_before); }

private:
    std::filesystem::path m_before;
};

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

// The file a second copy names comes as the shell's open request, and the
// file of a "-money:" command as that command, by its full Windows path:
// a relative name is taken from the folder the copy was started in (not
// from the folder the running copy has current), a file-system path as the
// drives map it.
TEST_F(SingleInstanceTest, TheFilesACopyNamesAreHandedOverFromTheFolderItWasStartedIn) {
    struct Case {
        const char* startedIn;
        std::vector<std::string> arguments;
        std::string handedOver;
    } const cases[] = {
        {"C:\\Returns", {"-file:Pat.m06"}, "[open(\"C:\\Returns\\Pat.m06\")]"},
        {"C:\\Returns", {"C:\\Returns\\Kim.m06"}, "[open(\"C:\\Returns\\Kim.m06\")]"},
        {"C:\\Returns", {"Kim.m06"}, "[open(\"C:\\Returns\\Kim.m06\")]"},
        {"C:\\Returns", {"-money:Bank2006.ofx"}, "-money:C:\\Returns\\Bank2006.ofx"},
        {"C:\\Returns", {"-money:../Imports/Bank2006.ofx"}, "-money:C:\\Imports\\Bank2006.ofx"},
        {"C:\\Returns", {"-money:..\\Imports\\Bank2006.ofx"}, "-money:C:\\Imports\\Bank2006.ofx"},
        {"C:\\Returns",
         {"-money:" + testdriver::posixPath("C:\\Imports\\Bank2006.ofx")},
         "-money:C:\\Imports\\Bank2006.ofx"},
        {"C:\\Returns", {"-money:C:\\Data\\x.mny"}, "-money:C:\\Data\\x.mny"},
        // A folder with a blank: the path goes in quotes.
        {"C:\\My Statements", {"-money:Bank2006.ofx"}, "-money:\"C:\\My Statements\\Bank2006.ofx\""},
    };
    testdriver::OtherCopy running;
    for (const char* folder : {"C:\\Returns", "C:\\Imports", "C:\\My Statements"})
        std::filesystem::create_directories(testdriver::posixPath(folder));
    // The running copy has another folder current.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\Imports"));
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        const StartedIn folder(testdriver::posixPath(c.startedIn));
        EXPECT_EQ(runSecondCopy(c.arguments), 0) << c.arguments.front();
        expected.push_back(c.handedOver);
    }
    EXPECT_EQ(running.ddeCommands(), expected);
    EXPECT_TRUE(testdriver::messageBoxes().empty());
}

// Started in a folder the drives do not reach, a copy cannot name a file
// there to the running copy: the person is told where files may be, and
// nothing is handed over.
TEST_F(SingleInstanceTest, AFileOutsideTheDrivesIsNotHandedOverAndThePersonIsTold) {
    testdriver::OtherCopy running;
    const std::filesystem::path elsewhere = std::filesystem::temp_directory_path() / "mavlet-not-a-drive";
    std::filesystem::create_directories(elsewhere);
    const StartedIn outside(elsewhere);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-money:Bank2006.ofx"}, std::vector<std::string>{"Kim.m06"}}) {
        testdriver::answerMessageBox(IDOK, {"lies outside the folders this program works in"});
        EXPECT_EQ(runSecondCopy(arguments), 1) << arguments.front();
        EXPECT_EQ(GetForegroundWindow(), running.mainWindow());
    }
    EXPECT_TRUE(running.ddeCommands().empty());
    ASSERT_EQ(testdriver::messageBoxes().size(), 2u);
    EXPECT_NE(testdriver::messageBoxes()[0].text.find("The file\nBank2006.ofx\nlies outside"),
              std::string::npos)
        << testdriver::messageBoxes()[0].text;
    std::filesystem::remove_all(elsewhere);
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
