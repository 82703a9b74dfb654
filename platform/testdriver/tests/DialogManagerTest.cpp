// The dialog manager through the driver: dialogs from templates in dialog
// units, Tab, Enter and Escape, the default button, modal loops nested and
// ended by EndDialog, and message boxes answered by script.

#include "platform/testdriver/Input.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace testdriver;

// Runs modal and modeless dialogs from templates in memory, with scripted answers standing in for
// the user. A test queues its answer first and then opens the dialog; the answer is called from
// inside the modal loop, so its code runs before the opening call returns. One dialog procedure
// serves all the dialogs and reports through a shared list of commands and a flag that refuses
// Cancel, both reset before each fixture test. Several tests expect the driver itself to report a
// failure when a script and the program don't match.
constexpr int EditId = 10;
constexpr int DrawnId = 12;
constexpr int NestedId = 14;

// The order of the entries is the tab order. Only the first four have WS_TABSTOP, so Tab goes
// edit, OK, Cancel, owner-drawn button and round again, passing over the label and More. Positions
// and sizes are in dialog units, not pixels.
const DLGITEMTEMPLATE items[] = {
    {"Edit", EditId, "text", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 10, 10, 100, 12},
    {"Button", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 30, 50, 14},
    {"Button", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 70, 30, 50, 14},
    {"Button", DrawnId, "", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 130, 30, 20, 14},
    {"Static", 13, "Label", WS_VISIBLE, 0, 10, 50, 100, 10},
    {"Button", NestedId, "More", WS_VISIBLE | BS_PUSHBUTTON, 0, 130, 50, 50, 14},
};

// WS_VISIBLE is left out because a modal dialog is shown by its loop; the modeless test has to add
// it. The item count is taken from the array, so a new control needs no second edit here.
const DLGTEMPLATE dialogTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                 0,
                                 10,
                                 10,
                                 200,
                                 100,
                                 "Choices",
                                 "MS Sans Serif",
                                 8,
                                 items,
                                 static_cast<WORD>(std::size(items))};

// Has no controls, so it serves both as the nested dialog and as the case where no button can be
// the default.
const DLGTEMPLATE bareTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                               0,
                               0,
                               0,
                               100,
                               50,
                               "Bare",
                               "MS Sans Serif",
                               8,
                               nullptr,
                               0};

// Filled by each dialog that uses dialogProc, nested ones included, in the order their commands
// arrive.
std::vector<int> commands;
bool refuseCancel = false;

INT_PTR dialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop.
    if (msg == WM_INITDIALOG)
        return TRUE;
    // Buttons' clicks only: the edit box reports its focus too.
    if (msg != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    // The IDOK or IDCANCEL that Enter, Escape or the close box produces without a click has 0 in
    // the high word, the value of BN_CLICKED, so it arrives here too.
    const int id = LOWORD(wParam);
    commands.push_back(id);
    if (id == NestedId) {
        // This call returns only when the nested dialog has ended, so the outer dialog's
        // WM_COMMAND is still being handled all that time. The nested result is dropped.
        DialogBoxIndirectParamA(nullptr, &bareTemplate, dialog, dialogProc, 0);
    } else if (id == IDOK || (id == IDCANCEL && !refuseCancel)) {
        // A refused Cancel has already been added to commands, so tests can count attempts that
        // left the dialog open.
        EndDialog(dialog, id);
    }
    return TRUE;
}

class DialogManagerTest : public SessionTest {
protected:
    void SetUp() override {
        commands.clear();
        refuseCancel = false;
        WNDCLASSA wc{0, DefWindowProcA, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Owner"};
        ASSERT_NE(RegisterClassA(&wc), 0);
        owner = CreateWindowExA(0, "Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 400,
                                nullptr, nullptr, nullptr, nullptr);
        runUntilIdle();
    }

    // Blocks until the dialog ends and returns the value given to EndDialog. The answer must be
    // queued beforehand, or the driver reports a failure and cancels the dialog.
    INT_PTR run(const DLGTEMPLATE& t = dialogTemplate) {
        return DialogBoxIndirectParamA(nullptr, &t, owner, dialogProc, 0);
    }

    HWND owner = nullptr;
};

TEST_F(DialogManagerTest, EnterPressesTheDefaultButtonWhileTheOwnerWaitsDisabled) {
    bool ownerEnabledMeanwhile = true;
    HWND focusAtStart = nullptr;
    // Capturing locals by reference works because the answer is used up inside run(), while they
    // are still in scope.
    answerDialog([&](HWND dialog) {
        ownerEnabledMeanwhile = IsWindowEnabled(owner);
        focusAtStart = focusWindow();
        EXPECT_EQ(GetDlgCtrlID(focusAtStart), EditId); // the first tab stop
        EXPECT_EQ(inspect(dialog).className, "#32770");
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
        // The focus is in the edit box, which is no push button, so Enter goes to the default
        // button, OK.
        pressKey(VK_RETURN);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_NE(focusAtStart, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(activeWindow(), owner);
    EXPECT_EQ(commands, std::vector<int>{IDOK});
    // Apart from the owner, no window may outlive the dialog.
    EXPECT_TRUE(windowLeaks({owner}).empty());
}

TEST_F(DialogManagerTest, TabWalksTheTabStopsAndEnterPressesAFocusedPushButton) {
    std::vector<int> visited;
    answerDialog([&](HWND) {
        // Starting at the edit box, four Tabs visit OK, Cancel and the owner-drawn button, then
        // wrap to the edit box. The first Shift+Tab wraps back to the owner-drawn button and the
        // second reaches Cancel.
        for (int i = 0; i < 4; ++i) {
            pressKey(VK_TAB);
            visited.push_back(GetDlgCtrlID(focusWindow()));
        }
        pressKey(VK_TAB, Shift);
        visited.push_back(GetDlgCtrlID(focusWindow()));
        pressKey(VK_TAB, Shift);
        pressKey(VK_RETURN); // on Cancel
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(visited, (std::vector<int>{IDOK, IDCANCEL, DrawnId, EditId, DrawnId}));
}

TEST_F(DialogManagerTest, EnterOnAnOwnerDrawnButtonSendsTheDefaultId) {
    answerDialog([](HWND dialog) {
        // With TRUE as the last argument, wParam is the handle of the control to focus rather than
        // a direction.
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, DrawnId)), TRUE);
        pressKey(VK_RETURN);
    });
    // Had Enter sent DrawnId, dialogProc would only have logged it and the dialog would have
    // stayed open.
    EXPECT_EQ(run(), IDOK);
}

TEST_F(DialogManagerTest, EscapeAndTheCloseBoxCancelUnlessTheDialogRefuses) {
    answerDialog([](HWND) { pressKey(VK_ESCAPE); });
    EXPECT_EQ(run(), IDCANCEL);

    answerDialog([](HWND dialog) {
        refuseCancel = true;
        pressKey(VK_ESCAPE);
        clickCloseBox(dialog);
        EXPECT_TRUE(IsWindowVisible(dialog));
        refuseCancel = false;
        clickCloseBox(dialog);
    });
    EXPECT_EQ(run(), IDCANCEL);
    // One Cancel comes from the first dialog and three from the second: Escape and the close box
    // while refused, then the close box once allowed.
    EXPECT_EQ(commands, (std::vector<int>{IDCANCEL, IDCANCEL, IDCANCEL, IDCANCEL}));
}

TEST_F(DialogManagerTest, TheDefaultButtonMovesWithItsStyle) {
    answerDialog([](HWND dialog) {
        EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
        // Moves the default style along with the id: OK becomes a plain push button and Cancel the
        // default one, as the two style checks show.
        SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0);
        EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDCANCEL);
        EXPECT_EQ(inspect(GetDlgItem(dialog, IDOK)).style & BS_TYPEMASK, BS_PUSHBUTTON);
        EXPECT_EQ(inspect(GetDlgItem(dialog, IDCANCEL)).style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
        // A focused push button would take Enter itself, so the focus goes to the edit box to make
        // the default id decide.
        SetFocus(GetDlgItem(dialog, EditId));
        pressKey(VK_RETURN);
    });
    EXPECT_EQ(run(), IDCANCEL);

    // Without any button the dialog's default is IDOK.
    answerDialog([](HWND dialog) {
        EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
        pressKey(VK_RETURN);
    });
    EXPECT_EQ(run(bareTemplate), IDOK);
}

TEST_F(DialogManagerTest, NextDialogControlMovesTheFocusAndSelectsAnEditsText) {
    answerDialog([](HWND dialog) {
        HWND edit = GetDlgItem(dialog, EditId);
        // With FALSE as the last argument, wParam 0 means the next tab stop and nonzero the
        // previous one: first edit to OK, then back.
        SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
        EXPECT_EQ(GetDlgCtrlID(focusWindow()), IDOK);
        // Attached after the focus has left the edit box, so it sees just the messages of the move
        // back.
        MessageSpy spy(edit);
        SendMessageA(dialog, WM_NEXTDLGCTL, 1, FALSE);
        EXPECT_EQ(focusWindow(), edit);
        // A failed ASSERT leaves only this lambda and skips EndDialog; the driver then also
        // reports that the dialog was not ended.
        ASSERT_EQ(spy.of(EM_SETSEL).size(), 1u);
        EXPECT_EQ(spy.of(EM_SETSEL)[0].lParam, -1);
        EndDialog(dialog, 5);
    });
    EXPECT_EQ(run(), 5);
}

TEST_F(DialogManagerTest, TemplatesAreLaidOutInDialogUnitsOfTheirFont) {
    answerDialog([](HWND dialog) {
        // Four horizontal and eight vertical dialog units make one base unit each way, so after
        // mapping, right and bottom hold the font's base width and height in pixels.
        RECT units{0, 0, 4, 8};
        MapDialogRect(dialog, &units);
        EXPECT_GT(units.right, 2);
        EXPECT_GT(units.bottom, 8);
        RECT client;
        GetClientRect(dialog, &client);
        // If the base width were 6 pixels, 200 units would give 200 * 6 / 4 = 300 pixels.
        EXPECT_EQ(client.right, MulDiv(200, units.right, 4));
        EXPECT_EQ(client.bottom, MulDiv(100, units.bottom, 8));
        WindowInfo ok = inspect(GetDlgItem(dialog, IDOK));
        WindowInfo frame = inspect(dialog);
        // Window rectangles are in screen coordinates, so the dialog's client origin is subtracted
        // to get the template position.
        EXPECT_EQ(ok.windowRect.left - frame.clientRect.left, MulDiv(10, units.right, 4));
        EXPECT_EQ(ok.windowRect.bottom - ok.windowRect.top, MulDiv(14, units.bottom, 8));
        EXPECT_EQ(ok.font, inspect(dialog).font);
        EXPECT_NE(ok.font, nullptr);
        EndDialog(dialog, 1);
    });
    run();
}

TEST_F(DialogManagerTest, ModalLoopsNestAndEachEndsWithItsOwnDialog) {
    std::vector<std::string> events;
    answerDialog([&](HWND outer) {
        // Queued from within the outer answer, just before the click that opens the nested dialog,
        // so that dialog finds it.
        answerDialog([&](HWND inner) {
            events.push_back("inner");
            EXPECT_FALSE(IsWindowEnabled(outer)); // the inner dialog's owner waits
            EndDialog(inner, 77);
        });
        // Returns only after the nested loop has ended, which fixes the order of events. 77 ends
        // the nested dialog alone; 42 is what run() gives back.
        click(GetDlgItem(outer, NestedId));
        events.push_back("back in outer");
        EXPECT_TRUE(IsWindowEnabled(outer));
        EndDialog(outer, 42);
    });
    EXPECT_EQ(run(), 42);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "back in outer"}));
}

// A window that the dialog's work opened (a report of an import) is where
// the person returns when the dialog ends, even after going back to the
// dialog to close it; without one, the owner is active again.
TEST_F(DialogManagerTest, AWindowOpenedWhileTheDialogRanIsActiveWhenItEnds) {
    HWND report = nullptr;
    answerDialog([&](HWND dialog) {
        report = CreateWindowExA(0, "Owner", "Report", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        runUntilIdle();
        EXPECT_EQ(GetActiveWindow(), report);
        // Activates the dialog again, so the report can't become active at the end merely by
        // having been active last.
        SetActiveWindow(dialog);
        EndDialog(dialog, IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(GetActiveWindow(), report);
    EXPECT_EQ(topLevelWindows().front(), report);

    answerDialog([&](HWND dialog) { EndDialog(dialog, IDCANCEL); });
    // The report is still open but was opened before this dialog, so it has no claim and the owner
    // becomes active again.
    SetActiveWindow(owner);
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogManagerTest, AModalLoopWithoutAnAnswerFailsAtOnceAndIsCancelled) {
    INT_PTR result = 0;
    // The macro passes only if the statement raises exactly one nonfatal failure containing this
    // text. The assignment keeps the result for the check that follows.
    EXPECT_NONFATAL_FAILURE(result = run(), "no matching scripted answer");
    EXPECT_EQ(result, IDCANCEL);

    // This answer matches the dialog but returns without calling EndDialog, so the driver has to
    // end the dialog with IDCANCEL.
    answerDialog([](HWND) {}, DialogMatcher{"", "Choices"});
    EXPECT_NONFATAL_FAILURE(result = run(), "was not ended");
    EXPECT_EQ(result, IDCANCEL);

    // The next answer is for a message box, not for this dialog: it stays
    // for the message box.
    answerMessageBox(IDYES);
    EXPECT_NONFATAL_FAILURE(result = run(), "no matching scripted answer");
    // The mismatch did not use up the answer, so the message box below still gets it.
    EXPECT_EQ(pendingAnswers(), 1u);
    EXPECT_EQ(MessageBoxA(owner, "x", "y", MB_YESNO), IDYES);
}

TEST_F(DialogManagerTest, MessageBoxesAreAnsweredByScriptAndRecorded) {
    answerMessageBox(IDNO, MessageBoxMatcher{"save", "", MB_YESNOCANCEL | MB_ICONQUESTION});
    answerMessageBox(IDOK);
    EXPECT_EQ(MessageBoxA(owner, "Do you want to save?", "Mavlet", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    // A null caption is shown as "Error", which the record below confirms.
    EXPECT_EQ(MessageBoxA(nullptr, "Done.", nullptr, MB_OK), IDOK);
    ASSERT_EQ(messageBoxes().size(), 2u);
    EXPECT_EQ(messageBoxes()[0].owner, owner);
    EXPECT_EQ(messageBoxes()[0].answer, IDNO);
    EXPECT_EQ(messageBoxes()[1].caption, "Error");
    EXPECT_TRUE(IsWindowEnabled(owner));

    int answer = 0;
    // With no answer left, the failure text quotes the message and the box returns IDCANCEL.
    EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(owner, "Unexpected", "Mavlet", MB_OKCANCEL), "Unexpected");
    EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(DialogManagerTest, AModelessDialogHandlesItsKeysThroughTheLoopAndEndDialogHidesIt) {
    DLGTEMPLATE visible = dialogTemplate;
    visible.style |= WS_VISIBLE;
    // Returns at once without a modal loop, so the owner stays enabled.
    HWND dialog = CreateDialogIndirectParamA(nullptr, &visible, owner, dialogProc, 0);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Keys of a modeless dialog reach it only through IsDialogMessageA in
    // the program's own loop.
    win32::user::ScopedMessageFilter loop(
        [dialog](MSG& msg) { return IsDialogMessageA(dialog, &msg) != FALSE; });
    pressKey(VK_ESCAPE);
    EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
    // dialogProc called EndDialog, which only hides a modeless dialog; the window lives on until
    // DestroyWindow.
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindow(dialog));
    DestroyWindow(dialog);
}

TEST(WindowDriverTest, WaitingForInputThatNeverComesFailsAtOnce) {
    // Uses a session of its own instead of the fixture's. With an empty queue GetMessageA would
    // wait forever, so the driver reports a failure instead.
    EXPECT_NONFATAL_FAILURE(
        {
            testdriver::Session session;
            MSG msg;
            GetMessageA(&msg, nullptr, 0, 0);
        },
        "waits for input");
}

TEST(WindowDriverTest, AnAnswerNeverUsedFailsAtTheEndOfTheSession) {
    // The failure is raised when the session is destroyed at the closing brace, so the whole block
    // has to sit inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            testdriver::Session session;
            answerMessageBox(IDOK);
        },
        "never used");
}

} // namespace
