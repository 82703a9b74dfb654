// The application object: its message loop with idle processing, the end of
// the main window, its names and its icons and cursors.

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/win32/kernel/Resources.h"

#include <vector>

namespace {

using mfctest::MfcTest;

// Stands in for a program's application object: it notes what the message loop passes to it and
// ends the loop from within OnIdle. Each override still calls CWinApp, so the idle answers and the
// exit code come from the base class.
class CountingApp : public CWinApp {
public:
    CountingApp() : CWinApp("Counting") {}
    std::vector<LONG> idleCalls;
    std::vector<UINT> pretranslated;
    int exitCode = 0;

    HWND target = nullptr;

    // The second idle call posts a message, the fourth the end.
    BOOL OnIdle(LONG count) override {
        // Noted before the size is tested, so a size of 2 means that this is the second call,
        // whatever count it was given.
        idleCalls.push_back(count);
        if (idleCalls.size() == 2)
            PostMessageA(target, WM_USER, 0, 0);
        // Without this Run would go on waiting for messages and the test would hang.
        if (idleCalls.size() == 4)
            PostQuitMessage(7);
        return CWinApp::OnIdle(count);
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        pretranslated.push_back(msg->message);
        return CWinApp::PreTranslateMessage(msg);
    }
    int ExitInstance() override {
        exitCode = CWinApp::ExitInstance();
        // One more than the base's answer, so a test can tell the result of ExitInstance from the
        // bare quit code: 7 goes in and Run gives 8.
        return exitCode + 1;
    }
};

class CWinAppTest : public MfcTest {};

TEST_F(CWinAppTest, RunCallsIdleUntilItIsDoneAndAgainAfterEachMessageThenEndsOnQuit) {
    CountingApp app;
    CWnd wnd;
    wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    app.target = wnd.m_hWnd;
    EXPECT_EQ(app.Run(), 8);
    EXPECT_EQ(app.exitCode, 7);
    // Idle 0 (more to do) and 1 (done) while nothing is queued; the message
    // starts idle processing again at 0.
    EXPECT_EQ(app.idleCalls, (std::vector<LONG>{0, 1, 0, 1}));
    // WM_QUIT ends the loop without being offered to PreTranslateMessage, so the posted message
    // stands alone.
    EXPECT_EQ(app.pretranslated, std::vector<UINT>{WM_USER});
}

TEST_F(CWinAppTest, IdleTimeFreesTemporaryWrappers) {
    CountingApp app;
    HWND raw = CreateWindowExA(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    CWnd::FromHandle(raw);
    // TRUE asks for another idle call and FALSE ends the round.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_TRUE(win32::user::runApplicationIdle(0)); // the application's idle is what the loops call
}

TEST_F(CWinAppTest, DestroyingTheMainWindowQuits) {
    CountingApp app;
    CWnd* main = new CWnd;
    main->CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr);
    app.m_pMainWnd = main;
    EXPECT_EQ(AfxGetMainWnd(), main);
    main->DestroyWindow();
    delete main;
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg;
    // GetMessageA gives zero for WM_QUIT alone, so the assertion itself shows that the quit was
    // posted.
    ASSERT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(CWinAppTest, TheNameComesFromTheTitleStringAndTheFilesFromTheModule) {
    {
        // The inner scope ends this object before the next one is made, so that the pointer
        // AfxGetApp gives can be seen to go back to null in between.
        CWinApp named("Given");
        EXPECT_STREQ(AfxGetAppName(), "Given");
        EXPECT_EQ(AfxGetApp(), &named);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    win32::registerString(nullptr, AFX_IDS_APP_TITLE, "Mavlet 2006");
    // Constructed without a name, so the title string has to be registered before this line.
    CWinApp app;
    EXPECT_STREQ(app.m_pszAppName, "Mavlet 2006");
    const std::string help = app.m_pszHelpFilePath;
    EXPECT_EQ(help.substr(help.size() - 4), ".HLP");
    EXPECT_EQ(std::string(app.m_pszExeName).find('.'), std::string::npos);
    EXPECT_EQ(win32::user::cursorName(app.LoadStandardCursor(IDC_WAIT)), "wait");
    EXPECT_NE(app.LoadStandardIcon(IDI_APPLICATION), nullptr);
    EXPECT_EQ(app.LoadIcon(4711u), nullptr);
}

} // namespace
