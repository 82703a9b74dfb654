/*
 * Checks how message types become Windows message boxes and how the pressed button becomes the
 * caller's answer. Each test holds a Session, queues the button with answerMessageBox before
 * calling the bridge, and then reads the recorded box back from messageBoxes. displayMessage
 * answers with a number, showMessageBox with a bool, and displayMessageParts first joins its text
 * from pieces.
 */
#include <gtest/gtest.h>

#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Session.h"
#include "uibridge/UIGenericBridgeImp.h"

namespace {

// The answer is the button's place in the box, counted from 1, not its Windows ID: No is 2 beside
// Yes, while Cancel is 3 after Yes and No but 2 after OK.
struct MessageCase {
    unsigned char messageType;
    unsigned char defaultButton;
    int pressed; // the button the user presses (0: no box expected)
    std::string caption;
    UINT style;           // what the box was asked to be
    unsigned char answer; // what the caller gets
};

class UIGenericBridgeImpTest : public ::testing::TestWithParam<MessageCase> {
protected:
    // Declared before the bridge, so the session exists first and is destroyed last.
    testdriver::Session m_session;
    UIBridgeMgmt::UIGenericBridgeImp m_generic;
};

TEST_P(UIGenericBridgeImpTest, ShowsTheMessageOfItsTypeAndMapsTheButtonPressed) {
    const MessageCase& c = GetParam();
    if (c.pressed != 0)
        testdriver::answerMessageBox(c.pressed);
    // No row expects 99, so a match proves that the bridge wrote the answer, also the 0 for types
    // that show no box.
    unsigned char answer = 99;
    m_generic.displayMessage("The text", c.messageType, c.defaultButton, answer, 0, "NoHelp");
    EXPECT_EQ(answer, c.answer);
    const auto& shown = testdriver::messageBoxes();
    if (c.pressed == 0) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    // Has to stop the test on a mismatch, because the lines below read shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The text");
    EXPECT_EQ(shown[0].caption, c.caption);
    EXPECT_EQ(shown[0].type, c.style);
}

// Default button 2 or 3 adds MB_DEFBUTTON2 or MB_DEFBUTTON3; button 1 adds nothing, as
// MB_DEFBUTTON1 is zero. Types 4 and 5 show no box, and types 16 and 18 bring captions of their
// own.
INSTANTIATE_TEST_SUITE_P(
    MessageTypes, UIGenericBridgeImpTest,
    ::testing::Values(
        MessageCase{9, 1, IDYES, "Mavlet", MB_YESNOCANCEL | MB_ICONQUESTION, 1},
        MessageCase{9, 1, IDNO, "Mavlet", MB_YESNOCANCEL | MB_ICONQUESTION, 2},
        MessageCase{9, 3, IDCANCEL, "Mavlet", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, 3},
        MessageCase{1, 2, IDNO, "Mavlet", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, 2},
        MessageCase{2, 1, IDCANCEL, "Mavlet", MB_OKCANCEL | MB_ICONQUESTION, 2},
        MessageCase{4, 1, 0, "", 0, 0}, MessageCase{5, 1, 0, "", 0, 0},
        MessageCase{7, 1, IDOK, "Mavlet", MB_OK | MB_ICONINFORMATION, 1},
        MessageCase{16, 1, IDYES, "Confirm Delete", MB_YESNO | MB_ICONQUESTION, 1},
        MessageCase{18, 1, IDCANCEL, "DRAFT FORMS - DO NOT FILE", MB_OKCANCEL | MB_ICONWARNING, 2}));

// The kinds select the buttons alone: 9 gives Yes, No and Cancel here without the question icon
// that displayMessage adds.
TEST(UIGenericBridgeImpMessageBox, AnswersTrueOnlyForOkYesAndRetry) {
    testdriver::Session session;
    UIBridgeMgmt::UIGenericBridgeImp generic;
    const struct {
        unsigned char kind;
        int pressed;
        UINT style;
        bool answer;
    } cases[] = {
        {9, IDYES, MB_YESNOCANCEL, true},     {9, IDNO, MB_YESNOCANCEL, false},
        {9, IDCANCEL, MB_YESNOCANCEL, false}, {6, IDRETRY, MB_RETRYCANCEL, true},
        {2, IDOK, MB_OKCANCEL, true},         {0, IDOK, MB_OK, true},
    };
    for (const auto& c : cases) {
        testdriver::answerMessageBox(c.pressed);
        // The cast makes a failure print the kind as a number; an unsigned char would print as a
        // character.
        EXPECT_EQ(generic.showMessageBox("Question", "Caption", c.kind, 0), c.answer) << int(c.kind);
        EXPECT_EQ(testdriver::messageBoxes().back().type, c.style);
        EXPECT_EQ(testdriver::messageBoxes().back().caption, "Caption");
    }
    // No answer is queued for these two kinds. They must return false at once and leave the number
    // of recorded boxes as it was.
    const std::size_t shown = testdriver::messageBoxes().size();
    EXPECT_FALSE(generic.showMessageBox("Hidden", "Self or Spouse", 131, 0));
    EXPECT_FALSE(generic.showMessageBox("Hidden", "Calculated Entry", 132, 0));
    EXPECT_EQ(testdriver::messageBoxes().size(), shown);
}

TEST(UIGenericBridgeImpParts, JoinsTheSixPiecesInOrder) {
    testdriver::Session session;
    UIBridgeMgmt::UIGenericBridgeImp generic;
    testdriver::answerMessageBox(IDOK);
    unsigned char answer = 0;
    // The pieces are joined without separators: spaces and the line break come from the pieces
    // themselves, and the empty third one leaves no gap.
    generic.displayMessageParts("one ", "two ", "", "three", "\n", "four", 3, 1, answer, 0, "NoHelp");
    EXPECT_EQ(testdriver::messageBoxes().back().text, "one two three\nfour");
    EXPECT_EQ(answer, IDOK);
}

} // namespace
