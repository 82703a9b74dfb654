// Dialog boxes built at run time on the empty templates, driven as a user
// would: modal with OK, Cancel, Enter and Escape, placed in their owner, and
// modeless in a resizable frame.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/mfc/CWinApp.h"
#include "platform/testdriver/GdiDriver.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ResourceIds.h"
#include "toolkit/controls/ModalDialogBox.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using namespace testdriver;

// Drives dialog boxes with simulated keys, clicks and frame drags and checks window state, the
// order of callbacks and the ids that come back. In the modal tests answerDialog takes a lambda
// before doModal is called; the lambda runs while the dialog is open and ends it, and the checks
// after doModal see the outcome. The modeless tests call showModeless, which returns with the
// window still open, so they work on it directly. TestDialog appends what it is asked to vectors
// that the tests compare, so the order of its recording lines matters.
constexpr int ApplyId = 12;
// BS_OWNERDRAW is itself a button type and cannot be combined with BS_DEFPUSHBUTTON, so the style
// does not tell which button is the default; the tests set that through setDefaultButton.
// WS_TABSTOP lets the buttons take part in keyboard navigation.
constexpr DWORD BitmapButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;

// A dialog box with owner-drawn OK, Cancel and Apply buttons, made when its
// window is created, that records what it is asked.
class TestDialog : public ControlMgmt::ModalDialogBox {
public:
    explicit TestDialog(ControlMgmt::Viewport* parent = nullptr) : ModalDialogBox(0, parent, false) {}

    void createOkButton(int id) override { addButton(id, "OK"); }
    // Apply is made along with Cancel and has no onOk or onCancel counterpart; the tests see its
    // presses in commands.
    void createCancelButton(int id) override {
        addButton(id, "Cancel");
        addButton(ApplyId, "Apply");
    }
    // Records before answering, so a refused attempt is listed too: one refusal and one success
    // give "ok", "ok".
    bool onOk() override {
        asked.push_back("ok");
        return okAllowed;
    }
    bool onCancel() override {
        asked.push_back("cancel");
        return cancelAllowed;
    }
    // Notes the id first and then hands the command on; without the base call the tests would cut
    // the dialog off from its normal handling of commands.
    bool onCommand(unsigned id, int code, void* extra) override {
        commands.push_back(id);
        return ModalDialogBox::onCommand(id, code, extra);
    }
    // Unlike the three handlers below, this one still calls the base class, after noting the
    // event.
    void dialogCreated(MvcMgmt::MvcDialogEvent& event) override {
        events.push_back(900);
        ModalDialogBox::dialogCreated(event);
    }
    void dialogInitialized(MvcMgmt::MvcDialogEvent&) override { events.push_back(901); }
    void dialogDestroyed(MvcMgmt::MvcDialogEvent&) override { events.push_back(902); }
    // Noted in both lists: events shows its place among the other events, asked shows that it
    // comes after the onCancel question.
    void dialogCancelled(MvcMgmt::MvcDialogEvent&) override {
        events.push_back(903);
        asked.push_back("903");
    }

    // Usable once addButton has stored the dialog window; an id without a control gives null.
    HWND button(int id) const { return GetDlgItem(dialogWindow, id); }

    bool okAllowed = true;
    bool cancelAllowed = true;
    std::vector<std::string> asked;
    std::vector<unsigned> commands;
    // In order of arrival: 900 created, 901 initialized, 902 destroyed, 903 cancelled.
    std::vector<int> events;
    // Taken from the parent of the button added last. It is not cleared when the window goes away,
    // so after the dialog has ended it is a stale handle.
    HWND dialogWindow = nullptr;

private:
    void addButton(int id, const char* text) {
        // A dialog box that runs again makes its buttons again.
        removeWithKey(id);
        auto* button = new TestButton(static_cast<unsigned short>(id), this, text, BitmapButtonStyle);
        addControl(button, id);
        // The count already includes the new button, hence the minus one: with 1, 2 and 3
        // components x is 10, 100 and 190, which leaves a gap of 10 between buttons 80 wide.
        const int x = 10 + 90 * static_cast<int>(getComponentCount() - 1);
        button->setBounds(x, 230, 80, 24);
        dialogWindow = GetParent(button->hwnd());
    }
};

// The main window at (100, 100), 600 by 400: the owner of modal dialogs.
class ModalDialogBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        main.CreateEx(0, AfxRegisterWndClass(0), "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400,
                      nullptr, nullptr);
        // A dialog made without a parent takes the application's main window as its owner, so this
        // has to be set before a test runs one.
        m_app.m_pMainWnd = &main;
        runUntilIdle();
    }

    CWnd main;
};

TEST_F(ModalDialogBoxTest, IsBuiltWhenItsWindowExistsAndEnterPressesTheFocusedOrDefaultButton) {
    TestDialog dialog;
    answerDialog(
        [&](HWND hwnd) {
            // Nothing has placed the dialog yet, so this is its starting rectangle: 400 by 300 at
            // (20, 20). The centring test further down relies on the same size.
            const WindowInfo info = inspect(hwnd);
            EXPECT_EQ(info.windowRect.left, 20);
            EXPECT_EQ(info.windowRect.top, 20);
            EXPECT_EQ(info.windowRect.right - info.windowRect.left, 400);
            EXPECT_EQ(info.windowRect.bottom - info.windowRect.top, 300);
            EXPECT_EQ(info.bigIcon, AfxGetApp()->LoadIcon(resources::IconApplication));
            EXPECT_EQ(dialog.events, (std::vector<int>{900, 901}));
            // Its controls are children of the dialog window.
            EXPECT_EQ(dialog.dialogWindow, hwnd);
            EXPECT_NE(dialog.button(1), nullptr);
            EXPECT_NE(dialog.button(ApplyId), nullptr);
            // A modal dialog does not count as showing.
            EXPECT_FALSE(dialog.isShowing());
            EXPECT_FALSE(dialog.isVisible());
            // White under the controls.
            EXPECT_EQ(windowPixel(hwnd, POINT{200, 100}) & 0xFFFFFF, RGB(255, 255, 255));
            savePng(hwnd, "modal_dialog_box");

            // Enter on the focused Apply button runs Apply, not OK.
            SetFocus(dialog.button(ApplyId));
            pressKey(VK_RETURN);
            EXPECT_EQ(dialog.commands, (std::vector<unsigned>{ApplyId}));
            EXPECT_TRUE(IsWindowVisible(hwnd));

            // With the focus on a control that is no button, Enter means the
            // default button.
            CWnd field;
            field.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                           CRect(10, 10, 200, 30), CWnd::FromHandle(hwnd), 50);
            dialog.setDefaultButton(ApplyId);
            // The reply to DM_GETDEFID carries a flag in its high word, so only the low word is
            // compared with the id.
            EXPECT_EQ(LOWORD(dialog.getDefaultButton()), ApplyId);
            field.SetFocus();
            pressKey(VK_RETURN);
            EXPECT_EQ(dialog.commands, (std::vector<unsigned>{ApplyId, ApplyId}));
            // Neither Enter so far has reached onOk, though OK is a button of this dialog.
            EXPECT_TRUE(dialog.asked.empty());
            // With OK as the default again, the last Enter runs onOk and ends the dialog, which is
            // why doModal returns 1.
            dialog.setDefaultButton(1);
            field.SetFocus();
            pressKey(VK_RETURN);
        },
        DialogMatcher{resources::EmptyDialog, ""});
    EXPECT_EQ(dialog.doModal(), 1);
    EXPECT_EQ(dialog.asked, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(dialog.events.back(), 902);
    // A modal dialog disables its owner while it runs; the owner must be usable again afterwards.
    EXPECT_TRUE(IsWindowEnabled(main.m_hWnd));
}

TEST_F(ModalDialogBoxTest, EscapeAndTheCloseBoxRaise903AndOnCancelDecidesWhetherTheDialogCloses) {
    TestDialog dialog;
    dialog.cancelAllowed = false;
    answerDialog([&](HWND hwnd) {
        pressKey(VK_ESCAPE);
        clickCloseBox(hwnd);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        // Each refused attempt leaves a pair: onCancel is asked, and 903 is raised although the
        // answer was no.
        EXPECT_EQ(dialog.asked, (std::vector<std::string>{"cancel", "903", "cancel", "903"}));
        dialog.cancelAllowed = true;
        pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.doModal(), 2);
    EXPECT_EQ(dialog.asked.back(), "903");
}

TEST_F(ModalDialogBoxTest, AnOnOkThatRefusesKeepsTheDialogOpen) {
    TestDialog dialog;
    dialog.okAllowed = false;
    answerDialog([&](HWND hwnd) {
        click(dialog.button(1));
        EXPECT_TRUE(IsWindowVisible(hwnd));
        dialog.okAllowed = true;
        click(dialog.button(1));
    });
    EXPECT_EQ(dialog.doModal(), 1);
    EXPECT_EQ(dialog.asked, (std::vector<std::string>{"ok", "ok"}));
}

TEST_F(ModalDialogBoxTest, RunsAgainAfterItEndedWithTheIdGivenToEndDialog) {
    TestDialog dialog;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        answerDialog([&](HWND) {
            dialog.setTitle("Run " + std::to_string(run));
            // 0x10000 + 12 is 0x1000C, and its low 16 bits give 12 again.
            dialog.endDialog(0x10000 + ApplyId); // only the low 16 bits count
        });
        EXPECT_EQ(dialog.doModal(), ApplyId);
    }
    // Each modal run creates its window anew, so two runs give two 900 events.
    EXPECT_EQ(std::count(dialog.events.begin(), dialog.events.end(), 900), 2);
}

TEST_F(ModalDialogBoxTest, PlaceInOwnerTakesShareOfTheOwnersRectangleAndKeepsTheBottomOnTheScreen) {
    // The owner is 600 by 400 with its top at 100. Top is 100 + 66% of 400 = 364, width 66% of 600
    // = 396, height 33% of 400 = 132, so the bottom is 496. On a screen 480 high that is 16 too
    // low, and the top moves up to 348 with the height kept.
    struct Case {
        int screenHeight;
        int ownerLeft;
        RECT expected;
    } const cases[] = {
        {768, 100, {100, 364, 496, 496}},
        {480, 100, {100, 348, 496, 480}}, // moved up to end at the screen's bottom
        {768, -300, {0, 364, 396, 496}},  // a negative left becomes 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        setScreen(1024, c.screenHeight);
        main.MoveWindow(c.ownerLeft, 100, 600, 400);
        TestDialog dialog;
        RECT placed{};
        answerDialog([&](HWND hwnd) {
            dialog.placeInOwner(0, 66, 66, 33);
            // Read while the dialog is open, because its window is gone once doModal returns.
            placed = inspect(hwnd).windowRect;
            dialog.endDialog(2);
        });
        dialog.doModal();
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.top, c.expected.top);
        EXPECT_EQ(placed.right, c.expected.right);
        EXPECT_EQ(placed.bottom, c.expected.bottom);
    }
}

TEST_F(ModalDialogBoxTest, CenterWindowCentresTheDialogOverItsOwner) {
    TestDialog dialog;
    answerDialog([&](HWND hwnd) {
        dialog.centerWindow();
        const RECT r = inspect(hwnd).windowRect;
        // The owner's corner plus half the difference in size: left 100 + 100 = 200, top 100 + 50
        // = 150.
        EXPECT_EQ(r.left, 100 + (600 - 400) / 2);
        EXPECT_EQ(r.top, 100 + (400 - 300) / 2);
        dialog.endDialog(1);
    });
    dialog.doModal();
}

TEST_F(ModalDialogBoxTest, TheHandCursorIsOnlyType3InADialog) {
    TestDialog dialog;
    answerDialog([&](HWND) {
        dialog.setCursor(4);
        EXPECT_EQ(cursorName(), "arrow");
        dialog.setCursor(3);
        EXPECT_EQ(cursorName(), "IDC_MVHAND");
        dialog.setCursor(2);
        EXPECT_EQ(cursorName(), "wait");
        dialog.endDialog(1);
    });
    dialog.doModal();
}

TEST_F(ModalDialogBoxTest, AModelessDialogOnTheResizableTemplateShowsFollowsItsFrameAndHidesOnClose) {
    TestDialog dialog;
    EXPECT_FALSE(dialog.isCreated());
    dialog.showModeless(nullptr);
    runUntilIdle();
    HWND hwnd = dialog.dialogWindow;
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(dialog.isCreated());
    EXPECT_TRUE(dialog.isShowing());
    EXPECT_TRUE(dialog.isVisible());
    // WS_VISIBLE is masked out so that the comparison covers only the rest of the style.
    EXPECT_EQ(inspect(hwnd).style & ~WS_VISIBLE, 0x80CF0040u);
    EXPECT_EQ(dialog.events, (std::vector<int>{900, 901}));

    // The frame cannot be dragged smaller than the preferred size; the dialog
    // box takes the client size without moving the window.
    dialog.setPreferredSize(300, 200);
    const RECT before = inspect(hwnd).windowRect;
    // Dragging the bottom right corner leaves the top left where it was, so the left edge must
    // stay equal to before while the size stops at 300 by 200.
    dragFrame(hwnd, WMSZ_BOTTOMRIGHT, -250, -250);
    RECT r = inspect(hwnd).windowRect;
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_EQ(r.left, before.left);
    // Starts from the 300 by 200 reached above, so the width becomes 300 + 120 = 420.
    dragFrame(hwnd, WMSZ_BOTTOMRIGHT, 120, 60);
    r = inspect(hwnd).windowRect;
    EXPECT_EQ(r.right - r.left, 420);
    EXPECT_EQ(dialog.getWidth(), dialog.getClientSize().width);
    EXPECT_EQ(dialog.getHeight(), dialog.getClientSize().height);

    // Closing hides the window and leaves it to the owner.
    clickCloseBox(hwnd);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(dialog.isShowing());
    EXPECT_EQ(dialog.events.back(), 903);

    // Shown again, the same window comes back.
    dialog.showModeless(nullptr);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // Still one 900 event: showing the dialog again reuses the hidden window, where a second modal
    // run creates a new one.
    EXPECT_EQ(std::count(dialog.events.begin(), dialog.events.end(), 900), 1);
    dialog.setVisible(false);
    EXPECT_FALSE(dialog.isShowing());
}

TEST_F(ModalDialogBoxTest, DestroyingADialogBoxDestroysItsOpenWindow) {
    HWND hwnd = nullptr;
    {
        TestDialog dialog;
        dialog.showModeless(nullptr);
        // Copied out of the dialog because its member is gone after the inner block, whose end
        // runs the destructor under test.
        hwnd = dialog.dialogWindow;
        ASSERT_TRUE(IsWindow(hwnd));
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

} // namespace
