// The input dialog with its checked edit field, and the modeless wait
// window, as the generic services show them.

#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/testdriver/CommonControls.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/win32/user/WinUser.h"
#include "resources/ProgramResources.h"
#include "uibridge/UIGenericBridgeImp.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/tests/DialogTestSupport.h"

namespace {

using namespace UIBridgeMgmt;
using namespace dialogtest;

// Drives the modal input dialog and the modeless wait window through one services object. getInput
// returns only when its dialog has closed, so each test first hands answerDialog a callback that
// types, checks and finally clicks OK or Cancel while the dialog is up. getInput then gives 1 for
// OK and 2 for Cancel. The wait window outlives the call that shows it and is therefore examined
// from the test body afterwards.
class InputDialogsTest : public testdriver::SessionTest {
protected:
    InputDialogsTest() { resources::registerProgramResources(); }
    // A test may end with its wait window still open, as the last one does. This body runs before
    // m_generic and the session are destroyed, so the window goes while both still exist.
    ~InputDialogsTest() override { m_generic.closeModelessDisplay(); }

    UIGenericBridgeImp m_generic;
};

TEST_F(InputDialogsTest, EachInputKindRefusesTheKeystrokesThatDoNotFitItWithABeep) {
    // Each row gives the kind, the keys typed and what the field keeps of them. Kind 2 accepts the
    // point that kind 1 refuses, kind 6 drops the small c of A:\cB but keeps the capitals, and
    // kind 9 keeps nothing.
    const struct {
        unsigned char kind;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, "any *.:?", "any *.:?"}, {1, "12-a.", "12-"},   {8, "4x2", "42"},      {2, "3.75x", "3.75"},
        {3, "ab1 C", "abC"},         {4, "a.b\\c:", "abc"}, {5, ".:\\*|", ".:\\"}, {6, "A:\\cB", "A:\\B"},
        {7, "12/31-x", "12/31-"},    {9, "a1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The beeps add up over the rows, so only the difference belongs to this one.
        const std::size_t beepsBefore = testdriver::beeps().size();
        testdriver::answerDialog(
            [&](HWND dialog) {
                testdriver::type(c.typed);
                EXPECT_EQ(testdriver::editState(control(dialog, IDC_INPUT)).text, c.kept);
                clickControl(dialog, IDCANCEL);
            },
            {"#156", ""});
        std::string text;
        EXPECT_EQ(m_generic.getInput(text, "Value:", "Enter", c.kind, 0, 100), 2);
        // One beep for each refused key: "12-a." has five characters and keeps three, so two beeps
        // are due.
        const std::size_t refused = std::string(c.typed).size() - std::string(c.kept).size();
        EXPECT_EQ(testdriver::beeps().size() - beepsBefore, refused);
    }
}

TEST_F(InputDialogsTest, BackspaceIsRefusedOnlyWhereAKindListsNoCharacters) {
    // Kinds 1 and 4 lose the 2 of "12" to Backspace. Kind 9, which takes no key in the test above
    // either, refuses Backspace too and keeps both digits.
    const struct {
        unsigned char kind;
        const char* left;
    } cases[] = {{1, "1"}, {4, "1"}, {9, "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        testdriver::answerDialog([&](HWND dialog) {
            // End drops the selection and puts the caret behind the text, so that Backspace has
            // just the last character to delete.
            testdriver::pressKey(VK_END);
            testdriver::pressKey(VK_BACK);
            EXPECT_EQ(testdriver::editState(control(dialog, IDC_INPUT)).text, c.left);
            clickControl(dialog, IDCANCEL);
        });
        std::string text = "12";
        m_generic.getInput(text, "Value:", "Enter", c.kind, 5, 100);
    }
}

TEST_F(InputDialogsTest, ShowsPromptCaptionAndInitialTextAndHandsBackWhatWasAccepted) {
    testdriver::answerDialog([](HWND dialog) {
        EXPECT_EQ(testdriver::inspect(dialog).text, "Dependent");
        EXPECT_EQ(textOf(dialog, IDC_MESSAGE), "First name of the dependent:");
        // The pencil beside the prompt.
        HWND icon = testdriver::findWindow({"Static", "", "", std::nullopt, dialog});
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
        const testdriver::EditState edit = testdriver::editState(control(dialog, IDC_INPUT));
        EXPECT_EQ(edit.text, "Pat");
        // For this kind the fifth argument of getInput is the text length. "Pat" leaves room for
        // two more characters, so of "riciaXYZ" only "ri" gets in and the result is "Patri".
        EXPECT_EQ(edit.limit, 5);
        testdriver::pressKey(VK_END);
        testdriver::type("riciaXYZ"); // five characters at most
        clickControl(dialog, IDOK);
    });
    std::string text = "Pat";
    EXPECT_EQ(m_generic.getInput(text, "First name of the dependent:", "Dependent", 3, 5, 0), 1);
    EXPECT_EQ(text, "Patri");

    // The text is written back on OK only: after Cancel the caller still has "Patri", whatever was
    // typed.
    testdriver::answerDialog([](HWND dialog) {
        testdriver::type("Changed");
        clickControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(m_generic.getInput(text, "Name:", "Dependent", 0, 0, 0), 2);
    EXPECT_EQ(text, "Patri");
}

TEST_F(InputDialogsTest, WithoutALimitOfItsOwnALongTextComesBackWhole) {
    // The call passes 0 as the length, which sets no limit, so all 300 characters must survive the
    // way from the field to the caller's string.
    const std::string typed(300, 'w');
    testdriver::answerDialog([&](HWND dialog) {
        testdriver::type(typed);
        clickControl(dialog, IDOK);
    });
    std::string text;
    EXPECT_EQ(m_generic.getInput(text, "Note:", "Memo", 0, 0, 0), 1);
    EXPECT_EQ(text, typed);
}

TEST_F(InputDialogsTest, ANumberOutOfRangeIsReportedAndTheDialogStaysOpenWithTheTextSelected) {
    testdriver::answerDialog([](HWND dialog) {
        const HWND edit = control(dialog, IDC_INPUT);
        // With a number kind the last two arguments are the range, here 1 to 10, and not a length;
        // the field has a limit of its own.
        EXPECT_EQ(testdriver::editState(edit).limit, 12);
        testdriver::type("12");
        // The answer has to be waiting before the click, because the message box opens and closes
        // inside clickControl.
        testdriver::answerMessageBox(IDOK);
        clickControl(dialog, IDOK);
        const testdriver::MessageBoxRecord& box = testdriver::messageBoxes().back();
        EXPECT_EQ(box.text,
                  "12\nThis value does not fall within an acceptable range: 1-10.\nPlease try again.");
        EXPECT_EQ(box.caption, "Range Error");
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONWARNING);
        EXPECT_EQ(box.owner, dialog);
        // The refused "12" is selected from 0 to 2 so that the next key replaces it. Without the
        // selection the 7 would join the old digits, as in 127, and be out of range again.
        const testdriver::EditState state = testdriver::editState(edit);
        EXPECT_EQ(state.selectionStart, 0);
        EXPECT_EQ(state.selectionEnd, 2);
        EXPECT_EQ(testdriver::focusWindow(), edit);
        testdriver::type("7");
        clickControl(dialog, IDOK);
    });
    std::string text;
    EXPECT_EQ(m_generic.getInput(text, "Months:", "Months", 1, 1, 10), 1);
    EXPECT_EQ(text, "7");

    // Only the leading digits count: 3.75 is checked as 3.
    testdriver::answerDialog([](HWND dialog) {
        // The field opens with the 7 accepted above. Typing replaces it, so the initial text must
        // be selected when the dialog appears.
        testdriver::type("3.75");
        clickControl(dialog, IDOK);
    });
    // The upper bound is 3, so the whole value 3.75 would be refused; the text nevertheless comes
    // back as typed, not cut to 3.
    EXPECT_EQ(m_generic.getInput(text, "Rate:", "Rate", 2, 1, 3), 1);
    EXPECT_EQ(text, "3.75");
}

// Finds the wait window by the class Windows gives its dialog boxes. The title is left out of the
// query, since the tests show the window with different captions and with none.
HWND displayWindow() {
    testdriver::WindowQuery query;
    query.className = "#32770";
    query.topLevelOnly = true;
    query.visibleOnly = true;
    return testdriver::findWindow(query);
}

TEST_F(InputDialogsTest, TheWaitWindowFitsItsLinesWaitsAndIsRestoredRatherThanReplaced) {
    // The session's clock measures the waits, which allows exact comparisons: 1500 after the first
    // call and 1700 after the second.
    const std::uint64_t start = session.clock().now();
    const std::string message = "Connecting\nSending your return to the server\nPlease wait";
    // The third argument decides about the Cancel button: it is visible with 2, and hidden with 0
    // and 1 in the next test. The fourth is the time the call waits before it returns.
    EXPECT_TRUE(m_generic.showModelessDisplay(message.c_str(), "Electronic Filing", 2, 1500));
    EXPECT_EQ(session.clock().now() - start, 1500u);

    const HWND display = displayWindow();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(testdriver::inspect(display).text, "Electronic Filing");
    EXPECT_EQ(textOf(display, IDC_MESSAGE), message);
    EXPECT_TRUE(isVisible(display, IDCANCEL));
    EXPECT_EQ(testdriver::cursorName(), "wait");
    // The clip played on while the services waited, nothing pumping messages.
    const testdriver::AnimationState clip = testdriver::animationState(control(display, IDC_ANIMATION));
    EXPECT_TRUE(clip.playing);
    // For an animation control -1 means repeating without end, so the clip lasts however long the
    // window stays.
    EXPECT_EQ(clip.repeat, -1);
    EXPECT_NE(clip.frame, 0) << "the clip stood still while the services waited";

    // The message static is as wide as the widest line and as high as the
    // three lines, measured in the window's own device context.
    CWnd* window = CWnd::FromHandle(display);
    CDC* dc = window->GetDC();
    const CSize widest = dc->GetTextExtent("Sending your return to the server", 33);
    // The width of XXX is the margin on either side, and its height, one line, the margin above
    // and below. The client height is thus two margins and three lines, five line heights in all,
    // plus 10.
    const CSize margin = dc->GetTextExtent("XXX", 3);
    window->ReleaseDC(dc);
    const testdriver::WindowInfo text = testdriver::inspect(control(display, IDC_MESSAGE));
    EXPECT_EQ(text.windowRect.right - text.windowRect.left, widest.cx);
    EXPECT_EQ(text.windowRect.bottom - text.windowRect.top, 3 * widest.cy);
    const testdriver::WindowInfo whole = testdriver::inspect(display);
    EXPECT_EQ(whole.clientRect.right - whole.clientRect.left, 2 * margin.cx + widest.cx);
    EXPECT_EQ(whole.clientRect.bottom - whole.clientRect.top, 2 * margin.cy + 3 * widest.cy + 10);

    // With a window already up the new text and caption are ignored and the old window stays, yet
    // the call still waits its 200.
    EXPECT_TRUE(m_generic.showModelessDisplay("Another text", "Other", 2, 200));
    EXPECT_EQ(displayWindow(), display);
    EXPECT_EQ(textOf(display, IDC_MESSAGE), message);
    EXPECT_EQ(session.clock().now() - start, 1700u);

    // The result is false although the window is gone afterwards, so it must not be read as a
    // failure to close.
    EXPECT_FALSE(m_generic.closeModelessDisplay());
    EXPECT_FALSE(::IsWindow(display));
    EXPECT_NE(testdriver::cursorName(), "wait");
}

TEST_F(InputDialogsTest, AWaitWindowClosedWithCancelIsForgottenByTheServices) {
    m_generic.showModelessDisplay("One line", "", 0, 0);
    HWND display = displayWindow();
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(isVisible(display, IDCANCEL));
    EXPECT_EQ(testdriver::inspect(display).style & WS_CAPTION, 0u);
    // Without this the next call would keep the present window and its text instead of showing the
    // new one.
    m_generic.closeModelessDisplay();

    m_generic.showModelessDisplay("Cancellable", "Wait", 2, 0);
    display = displayWindow();
    ASSERT_NE(display, nullptr);
    EXPECT_NE(testdriver::inspect(display).style & WS_CAPTION, 0u);
    // The window is sized to its message, which leaves the Cancel button of
    // a short message below the client area; Escape cancels all the same.
    testdriver::pressKey(VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(display));

    // Shows that the services no longer hold the cancelled window: if they did, they would try to
    // restore it, and no window with the new text would appear.
    m_generic.showModelessDisplay("A new one", "Wait", 1, 0);
    display = displayWindow();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(textOf(display, IDC_MESSAGE), "A new one");
    EXPECT_FALSE(isVisible(display, IDCANCEL));
}

} // namespace
