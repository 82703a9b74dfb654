// The class library's dialogs: modal over their owner, OK and Cancel through
// OnOK and OnCancel (which may refuse), the default button, and modeless
// dialogs.

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "platform/win32/kernel/Resources.h"

#include <string>
#include <vector>

namespace {

using mfctest::MfcTest;

constexpr int EditId = 100;

// The order of the items is the tab order: the edit control gets the first focus, then OK, then
// Cancel. The tests that move the focus rely on it.
const DLGITEMTEMPLATE items[] = {
    {"Edit", EditId, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 5, 5, 80, 12},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 25, 40, 14},
    {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP, 0, 50, 25, 40, 14},
};
// The final 3 is the number of entries in items and has to change with the array.
const DLGTEMPLATE modalTemplate{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                0,
                                0,
                                0,
                                120,
                                50,
                                "Question",
                                "MS Sans Serif",
                                8,
                                items,
                                3};

// Records each handler before calling the base class, so an attempt that the dialog refuses still
// appears in the log. The two flags choose which way of closing is refused.
class TestDialog : public CDialog {
public:
    using CDialog::CDialog;
    std::vector<std::string> log;
    bool allowCancel = true;
    bool exchangeFails = false;

    BOOL OnInitDialog() override {
        log.push_back(IsWindow(m_hWnd) ? "init" : "init without a window");
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        log.push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        log.push_back("cancel");
        // Skipping the base handler is the whole refusal: nothing ends the dialog, and its loop
        // goes on.
        if (allowCancel)
            CDialog::OnCancel();
    }
    void DoDataExchange(CDataExchange* dx) override {
        // Only the saving direction fails. The exchange that fills the controls during
        // initialisation must pass, or the dialog could not open normally.
        if (dx->m_bSaveAndValidate && exchangeFails)
            dx->Fail();
    }
};

class CDialogTest : public MfcTest {
protected:
    void SetUp() override {
        MfcTest::SetUp();
        win32::registerResource(nullptr, RT_DIALOG, "QUESTION_DIALOG", &modalTemplate, sizeof modalTemplate);
        main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                      nullptr, nullptr);
        // Dialogs created without a parent take this window as their owner, which the tests check.
        app.m_pMainWnd = &main;
    }
    void TearDown() override {
        // The application outlives main, being declared before it, so its pointer is cleared
        // before the window goes away.
        app.m_pMainWnd = nullptr;
        MfcTest::TearDown();
    }

    CWinApp app{"Test"};
    CWnd main;
};

TEST_F(CDialogTest, DoModalRunsOverTheMainWindowAndEnterEndsItThroughOnOK) {
    TestDialog dialog("question_dialog"); // names compare without regard to case
    // Starts as true so that the check after DoModal also fails if the callback never runs.
    bool mainEnabled = true;
    // Called while DoModal is still running, which is the only time the disabled owner, the focus
    // and the default button can be observed.
    onModal = [&](HWND hwnd) {
        mainEnabled = IsWindowEnabled(main.m_hWnd);
        EXPECT_EQ(GetWindow(hwnd, GW_OWNER), main.m_hWnd);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), EditId);
        // The low word holds the button's id; the high word only flags that there is one.
        EXPECT_EQ(LOWORD(dialog.GetDefID()), IDOK);
        pressKey(VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
    EXPECT_EQ(GetActiveWindow(), main.m_hWnd);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "ok"}));
    // The window is gone and the object detached, which is what lets the same object run a second
    // time.
    EXPECT_EQ(dialog.m_hWnd, nullptr);

    // The object can run again.
    onModal = [](HWND) { pressKey(VK_ESCAPE); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, OnCancelAndAFailedExchangeCanKeepTheDialogOpen) {
    TestDialog dialog("QUESTION_DIALOG");
    dialog.allowCancel = false;
    dialog.exchangeFails = true;
    // The log follows these steps: Escape and WM_CLOSE each give "cancel" and are refused, Enter
    // gives "ok" but the exchange fails, Enter on Cancel is refused again, and the last Enter on
    // OK ends the dialog.
    onModal = [&](HWND hwnd) {
        pressKey(VK_ESCAPE);
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        pressKey(VK_RETURN);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        dialog.exchangeFails = false;
        // With FALSE as lParam, a wParam of 0 means the next tab stop, so two messages go from the
        // edit control past OK to Cancel.
        SendMessageA(hwnd, WM_NEXTDLGCTL, 0, FALSE); // to OK
        SendMessageA(hwnd, WM_NEXTDLGCTL, 0, FALSE); // to Cancel
        dialog.SetDefID(IDCANCEL);
        pressKey(VK_RETURN); // presses the focused Cancel, which refuses
        // Focus has to leave Cancel first, because Enter presses a focused button in preference to
        // the default one.
        dialog.GotoDlgCtrl(CWnd::FromHandle(GetDlgItem(hwnd, IDOK)));
        pressKey(VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "cancel", "cancel", "ok", "cancel", "ok"}));
}

TEST_F(CDialogTest, AMissingTemplateMakesNoDialog) {
    // No template is registered under this number, so DoModal fails with -1 before OnInitDialog,
    // and the owner must not be left disabled.
    TestDialog dialog(4711u);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
    EXPECT_TRUE(dialog.log.empty());
}

TEST_F(CDialogTest, AModelessDialogTakesItsKeysFromTheApplicationsLoopAndHidesOnEnd) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create("QUESTION_DIALOG"));
    EXPECT_EQ(dialog.GetParent(), &main); // the main window is the parent when none is given
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
    // Keys go to the focused window, so the dialog needs the focus for Escape to reach it.
    dialog.SetFocus();
    pressKey(VK_ESCAPE);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "cancel"}));
    EXPECT_FALSE(dialog.IsWindowVisible());
    // Ending a modeless dialog only hides it; the window stays until the object's destructor
    // destroys it.
    EXPECT_TRUE(IsWindow(dialog.m_hWnd));
}

} // namespace
