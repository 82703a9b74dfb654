// What the application does for the program's shell: the command line, the
// exit command, DDE executes from another copy reaching OnDDECommand, and
// the application lock that ends a program started by COM.

#include "platform/dde/Ddeml.h"
#include "platform/mfc/AfxOle.h"
#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/testdriver/Dde.h"
#include "platform/testdriver/Session.h"
#include "platform/win32/kernel/Resources.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using mfctest::MfcTest;

class ShellApp : public CWinApp {
public:
    ShellApp() : CWinApp(nullptr) {}
    std::vector<std::string> commands;
    BOOL answer = TRUE;
    BOOL saveAnswer = TRUE;

    BOOL OnDDECommand(LPSTR lpszCommand) override {
        commands.push_back(lpszCommand);
        if (commands.back() == "[ask]")
            ::MessageBoxA(nullptr, "Do you want to save existing return?", "Test", MB_YESNO);
        return answer;
    }
    BOOL SaveAllModified() override { return saveAnswer; }
};

class CWinAppShellTest : public MfcTest {
protected:
    testdriver::Session session;

    CFrameWnd* mainFrame(ShellApp& app) {
        auto* frame = new CFrameWnd;
        EXPECT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
        app.m_pMainWnd = frame;
        pump();
        return frame;
    }

    // What happens while a message box is up, before it is answered.
    std::function<void()> whileAsking;
    int answerMessageBox(const win32::user::ModalRequest&) override {
        if (whileAsking)
            whileAsking();
        return IDNO;
    }

    static bool quitPosted() {
        MSG msg;
        return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    }
};

TEST_F(CWinAppShellTest, TheCommandLineGivesFlagsInAnyCaseAndTheFirstFileName) {
    struct Case {
        std::vector<std::string> arguments;
        BOOL embedded, automated;
        const char* file;
    } const cases[] = {
        {{"-Embedding"}, TRUE, FALSE, ""},
        {{"/automation", "a.tax"}, FALSE, TRUE, "a.tax"},
        {{"first.tax", "second.tax", "/EMBEDDING"}, TRUE, FALSE, "first.tax"},
        {{"-print", "-printer", "PDF"}, FALSE, FALSE, "PDF"},
        {{}, FALSE, FALSE, ""},
    };
    for (const Case& c : cases) {
        session.setCommandLine(c.arguments);
        ShellApp app;
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded) << c.arguments.size();
        EXPECT_EQ(info.m_bRunAutomated, c.automated);
        EXPECT_EQ(info.m_strFileName, c.file);
        // COM started the program: the user does not control it.
        EXPECT_EQ(AfxOleGetUserCtrl(), !(c.embedded || c.automated));
    }
}

TEST_F(CWinAppShellTest, TheApplicationIsNamedByItsTitleStringAndRemembersItsRegistryKey) {
    win32::registerString(nullptr, AFX_IDS_APP_TITLE, "Shell Test 2006");
    ShellApp app;
    EXPECT_STREQ(app.m_pszAppName, "Shell Test 2006");
    EXPECT_STREQ(app.m_pszExeName, "Mavlet");
    app.SetRegistryKey("Mavlet2006");
    EXPECT_STREQ(app.m_pszRegistryKey, "Mavlet2006");
    EXPECT_TRUE(app.Enable3dControls());
}

TEST_F(CWinAppShellTest, TheExitCommandClosesTheMainWindowUnlessTheSaveQuestionSaysNo) {
    ShellApp app;
    CFrameWnd* frame = mainFrame(app);
    HWND hwnd = frame->m_hWnd;
    app.saveAnswer = FALSE;
    app.OnAppExit();
    EXPECT_TRUE(IsWindow(hwnd));
    app.saveAnswer = TRUE;
    app.OnAppExit();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(quitPosted());
}

// Another copy of the program hands its command over by DDE; the running one
// gets it in OnDDECommand from its message loop.
TEST_F(CWinAppShellTest, AnExecuteFromAnotherCopyReachesOnDDECommand) {
    ShellApp app;
    EXPECT_FALSE(testdriver::sendDdeExecute("Mavlet", "System", "-money:C:\\Data\\x.mny"));
    app.EnableShellOpen();
    EXPECT_TRUE(testdriver::sendDdeExecute("MAVLET", "system", "-money:C:\\Data\\x.mny"));
    EXPECT_TRUE(testdriver::sendDdeExecute("Mavlet", "System", "[MSMoneyImport(\"a b.mny\")]"));
    EXPECT_EQ(app.commands,
              (std::vector<std::string>{"-money:C:\\Data\\x.mny", "[MSMoneyImport(\"a b.mny\")]"}));
    EXPECT_FALSE(testdriver::sendDdeExecute("Mavlet", "Other", "-money:y.mny"));
    EXPECT_EQ(app.commands.size(), 2u);
}

// What a second copy does: a client-only instance sends and leaves at once;
// the running copy's loop takes the command when its polling timer is due.
TEST_F(CWinAppShellTest, TheRunningProgramTakesExecutesOnItsOwnTimer) {
    ShellApp app;
    app.EnableShellOpen();
    testdriver::DdeListener sameName("Mavlet", "System");
    EXPECT_FALSE(sameName.listening()); // one server for a name

    DWORD instance = 0;
    ASSERT_EQ(DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    HSZ service = DdeCreateStringHandleA(instance, "Mavlet", CP_WINANSI);
    HSZ topic = DdeCreateStringHandleA(instance, "System", CP_WINANSI);
    HCONV conversation = DdeConnect(instance, service, topic, nullptr);
    ASSERT_NE(conversation, nullptr);
    char command[] = "-money:C:\\Data\\x.mny\0this is not sent";
    DWORD transaction = 0;
    EXPECT_NE(DdeClientTransaction(reinterpret_cast<LPBYTE>(command), sizeof command, conversation, nullptr,
                                   0, XTYP_EXECUTE, TIMEOUT_ASYNC, &transaction),
              nullptr);
    EXPECT_NE(transaction, 0u);
    DdeDisconnect(conversation);
    DdeFreeStringHandle(instance, service);
    DdeFreeStringHandle(instance, topic);
    DdeUninitialize(instance);

    pump();
    EXPECT_TRUE(app.commands.empty());
    Sleep(100);
    pump();
    EXPECT_EQ(app.commands, std::vector<std::string>{"-money:C:\\Data\\x.mny"});
}

// A request never cuts into a question: one that comes while a message box
// is up, asked by an earlier request or by a command of the program's own
// (from within a window procedure), is carried out once the box is answered.
TEST_F(CWinAppShellTest, AnExecuteThatComesWhileAQuestionIsUpWaitsForTheAnswer) {
    ShellApp app;
    app.EnableShellOpen();
    std::vector<std::string> whileAsked;
    whileAsking = [&] {
        EXPECT_TRUE(testdriver::sendDdeExecute("Mavlet", "System", "[then]"));
        whileAsked = app.commands;
    };
    EXPECT_TRUE(testdriver::sendDdeExecute("Mavlet", "System", "[ask]"));
    EXPECT_EQ(whileAsked, std::vector<std::string>{"[ask]"});
    EXPECT_EQ(app.commands, (std::vector<std::string>{"[ask]", "[then]"}));

    app.commands.clear();
    CFrameWnd* frame = mainFrame(app);
    const WNDPROC frameProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(frame->m_hWnd, GWLP_WNDPROC));
    static WNDPROC s_frameProc = frameProc;
    SetWindowLongPtrA(frame->m_hWnd, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
                          if (message == WM_USER)
                              return static_cast<LRESULT>(::MessageBoxA(hwnd, "Sure?", "Test", MB_YESNO));
                          return CallWindowProcA(s_frameProc, hwnd, message, wParam, lParam);
                      }));
    SendMessageA(frame->m_hWnd, WM_USER, 0, 0);
    EXPECT_TRUE(whileAsked.empty()) << "nothing was carried out while the program's own question was up";
    Sleep(100);
    pump();
    EXPECT_EQ(app.commands, std::vector<std::string>{"[then]"});
    SetWindowLongPtrA(frame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frameProc));
}

// The shell's open request goes to OpenDocumentFile (handled whatever that
// answers); the base knows no other command.
TEST(CWinAppBaseTest, TheBaseTakesOnlyTheShellsOpenRequest) {
    struct Base : CWinApp {
        Base() : CWinApp("Base") {}
        BOOL OpenDocumentFile(LPCSTR file) override {
            opened.push_back(file);
            return FALSE;
        }
        std::vector<std::string> opened;
    } app;
    char open[] = "[open(\"C:\\x.tax\")]";
    EXPECT_TRUE(app.OnDDECommand(open));
    EXPECT_EQ(app.opened, std::vector<std::string>{"C:\\x.tax"});
    for (std::string other : {"[print(\"x.tax\")]", "[open(x.tax)]", "-money:x", ""})
        EXPECT_FALSE(app.OnDDECommand(other.data())) << other;
    EXPECT_EQ(app.opened.size(), 1u);
}

// A program COM started has no user: when its last object goes, its main
// window is closed. A user who closes the main window while objects live
// only hides it until they are gone.
TEST_F(CWinAppShellTest, TheApplicationLockEndsAProgramStartedByCom) {
    session.setCommandLine({"-Embedding"});
    ShellApp app;
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    CFrameWnd* frame = mainFrame(app);
    HWND hwnd = frame->m_hWnd;
    AfxOleLockApp();
    AfxOleLockApp();
    EXPECT_FALSE(AfxOleCanExitApp());
    AfxOleUnlockApp();
    pump();
    EXPECT_TRUE(IsWindow(hwnd));
    AfxOleUnlockApp();
    EXPECT_TRUE(AfxOleCanExitApp());
    pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(CWinAppShellTest, ClosingTheMainWindowWhileObjectsLiveHidesItUntilTheyAreReleased) {
    ShellApp app;
    CFrameWnd* frame = mainFrame(app);
    HWND hwnd = frame->m_hWnd;
    AfxOleLockApp();
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_FALSE(AfxOleGetUserCtrl());
    AfxOleUnlockApp();
    pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
