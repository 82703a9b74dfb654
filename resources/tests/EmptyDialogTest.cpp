// Dialogs built at run time on the empty templates, the way the toolkit
// builds its dialog boxes: controls made when the window exists, run modally
// on EMPTY_DIALOG or shown modeless on EMPTY_RESIZABLE, driven as a user
// would.

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CWinApp.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace testdriver;

// Notes each callback in events, so that a test can check which ones ran and in what order. It
// makes its buttons itself, because the empty templates have no controls.
class RunTimeDialog : public CDialog {
public:
    explicit RunTimeDialog(const char* templateName, CWnd* parent = nullptr)
        : CDialog(templateName, parent) {}

    std::vector<std::string> events;
    // When false, OnCancel notes the request but does not pass it to the base class, so the dialog
    // stays open.
    bool allowCancel = true;
    SIZE minimum{0, 0};

    int OnCreate(LPCREATESTRUCT cs) override {
        // -1 stops the creation of the window, so the base class's failure is passed on before any
        // control is made.
        if (CDialog::OnCreate(cs) == -1)
            return -1;
        events.push_back("create");
        SetWindowText("Built at run time");
        MoveWindow(20, 20, 400, 300);
        // The ids IDOK and IDCANCEL are what lead clicks to OnOK and OnCancel. As the buttons are
        // owner-drawn, painting them calls the dialog's OnDrawItem.
        CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 10, 10, 80, 24,
                        m_hWnd, reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
        CreateWindowExA(0, "Button", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 100, 10, 80,
                        24, m_hWnd, reinterpret_cast<HMENU>(IDCANCEL), nullptr, nullptr);
        return 0;
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        events.push_back("init");
        SetIcon(AfxGetApp()->LoadIcon(resources::IconApplication), TRUE);
        return TRUE;
    }
    void OnOK() override {
        // Noted before the base class runs, since that call ends the dialog.
        events.push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override {
        events.push_back("cancel");
        if (allowCancel)
            CDialog::OnCancel();
    }
    void OnGetMinMaxInfo(MINMAXINFO* info) override {
        // The message also comes while the window is still hidden; the limit then stays as the
        // system set it. Tests set minimum after the window is shown.
        if (IsWindowVisible())
            info->ptMinTrackSize = {minimum.cx, minimum.cy};
        CDialog::OnGetMinMaxInfo(info);
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT item) override {
        events.push_back("draw " + std::to_string(item->CtlID));
    }
};

class EmptyDialogTest : public SessionTest {
protected:
    // The templates and the icon must be registered before a test makes a dialog. The main
    // window's place and size, 100, 100, 600 x 400, are what the centring check counts on.
    void SetUp() override {
        resources::registerProgramResources();
        main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400,
                      nullptr, nullptr);
        // A dialog made without a parent takes the application's main window as its owner, which
        // is why the first test finds that window disabled.
        app.m_pMainWnd = &main;
        runUntilIdle();
    }
    // main is declared after app and so is destroyed first; clearing the pointer keeps app from
    // holding a window that is gone.
    void TearDown() override { app.m_pMainWnd = nullptr; }

    CWinApp app{"Mavlet"};
    CWnd main;
};

TEST_F(EmptyDialogTest, AModalDialogIsBuiltWhenItsWindowExistsAndEnterPressesTheDefaultButton) {
    RunTimeDialog dialog(resources::EmptyDialog);
    // The answer is set up before DoModal, because DoModal does not return until the dialog has
    // ended; the checks run while it is open.
    answerDialog(
        [&](HWND hwnd) {
            WindowInfo info = inspect(hwnd);
            EXPECT_EQ(info.text, "Built at run time");
            EXPECT_EQ(info.windowRect.left, 20);
            EXPECT_EQ(info.windowRect.right - info.windowRect.left, 400);
            EXPECT_EQ(info.bigIcon, AfxGetApp()->LoadIcon(resources::IconApplication));
            EXPECT_FALSE(IsWindowEnabled(main.m_hWnd));
            dialog.CenterWindow();
            // Centred over the main window: 100 + (600 - 400) / 2 = 200.
            EXPECT_EQ(inspect(hwnd).windowRect.left, 100 + (600 - 400) / 2);
            pressKey(VK_RETURN);
        },
        DialogMatcher{"EMPTY_DIALOG", ""});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_GE(dialog.events.size(), 3u);
    EXPECT_EQ(dialog.events[0], "create");
    EXPECT_EQ(dialog.events[1], "init");
    // Searched for and not expected at index 2, because drawing the buttons can add events between
    // "init" and "ok".
    EXPECT_NE(std::find(dialog.events.begin(), dialog.events.end(), "ok"), dialog.events.end());
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
    // Only the main window may be left once the modal dialog has returned.
    EXPECT_TRUE(windowLeaks({main.m_hWnd}).empty());
}

TEST_F(EmptyDialogTest, EscapeAndTheCloseBoxAskOnCancelWhichMayKeepTheDialogOpen) {
    RunTimeDialog dialog(resources::EmptyDialog);
    // Escape and the close box must each reach OnCancel and leave the window visible; the click on
    // OK is then what ends DoModal.
    dialog.allowCancel = false;
    answerDialog([&](HWND hwnd) {
        pressKey(VK_ESCAPE);
        clickCloseBox(hwnd);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        click(GetDlgItem(hwnd, IDOK)); // the owner-drawn OK button
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Keeps the two kinds of command and drops the draw events, whose number depends on how often
    // the buttons are painted.
    std::vector<std::string> commands;
    for (const std::string& e : dialog.events)
        if (e == "cancel" || e == "ok")
            commands.push_back(e);
    EXPECT_EQ(commands, (std::vector<std::string>{"cancel", "cancel", "ok"}));
    // IDOK is 1, so this is the OK button being painted.
    EXPECT_NE(std::find(dialog.events.begin(), dialog.events.end(), "draw 1"), dialog.events.end());
}

TEST_F(EmptyDialogTest, AModelessDialogOnTheResizableTemplateShowsResizesWithinItsMinimumAndCloses) {
    RunTimeDialog dialog(resources::EmptyResizable);
    ASSERT_TRUE(dialog.Create(resources::EmptyResizable, &main));
    HWND hwnd = dialog.m_hWnd;
    EXPECT_FALSE(IsWindowVisible(hwnd)); // the template is not visible
    dialog.ShowWindow(SW_SHOW);
    runUntilIdle();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));

    // The window is 400 x 300, and dragging the corner by -250 both ways would leave 150 x 50. The
    // minimum stops it at 300 x 200.
    dialog.minimum = {300, 200};
    const LONG left = inspect(hwnd).windowRect.left;
    dragFrame(hwnd, WMSZ_BOTTOMRIGHT, -250, -250);
    RECT r = inspect(hwnd).windowRect;
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_EQ(r.left, left); // the dragged corner gives way, the other stays

    const std::string png = session.root() + "/modeless.png";
    EXPECT_TRUE(saveWindowPng(hwnd, png));
    // A rough check that a picture was written and not an empty file.
    EXPECT_GT(std::filesystem::file_size(png), 100u);

    clickCloseBox(hwnd);
    EXPECT_FALSE(IsWindowVisible(hwnd)); // Cancel hides a modeless dialog; the owner destroys it
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_NE(std::find(dialog.events.begin(), dialog.events.end(), "cancel"), dialog.events.end());
    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
