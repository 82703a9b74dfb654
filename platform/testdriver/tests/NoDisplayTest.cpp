// The running program with nothing shown (no display, no test driver
// answering): nobody can answer a question, so message boxes say their text
// on standard error and answer as cautiously as they can, and dialogs are
// cancelled, instead of waiting for ever.

#include "platform/testdriver/SessionTest.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

namespace {

using testdriver::SessionTest;

// The window system as the program finds it without a display: no modal
// handler while the object lives.
class NoDisplayTest : public SessionTest {
protected:
    NoDisplayTest() : m_handler(win32::user::setModalHandler(nullptr)) {}
    ~NoDisplayTest() override { win32::user::setModalHandler(m_handler); }

private:
    win32::user::ModalHandler* m_handler;
};

struct BoxCase {
    UINT type;
    int answer;
};

class UnseenMessageBoxTest : public NoDisplayTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(UnseenMessageBoxTest, SaysItsTextOnStandardErrorAndAnswersCautiously) {
    ::testing::internal::CaptureStderr();
    const int answer = MessageBoxA(nullptr, "Save your changes?", "Mavlet", GetParam().type);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Mavlet: Save your changes?\n");
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Buttons, UnseenMessageBoxTest,
                         ::testing::Values(BoxCase{MB_OK, IDOK}, BoxCase{MB_OKCANCEL, IDCANCEL},
                                           BoxCase{MB_YESNOCANCEL, IDCANCEL}, BoxCase{MB_YESNO, IDNO},
                                           BoxCase{MB_RETRYCANCEL, IDCANCEL},
                                           BoxCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}));

const DLGTEMPLATE question{
    WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 100, 50, "Question", "MS Sans Serif", 8, nullptr, 0};

INT_PTR ignoreEverything(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

TEST_F(NoDisplayTest, AModalDialogIsCancelled) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, &question, nullptr, ignoreEverything, 0), IDCANCEL);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Question: there is no display to answer this dialog on; it is cancelled.\n");
}

} // namespace
