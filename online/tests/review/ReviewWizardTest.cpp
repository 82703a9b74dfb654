// The review wizard as the user walks it: its values, what it reads from
// and writes back to the return, and the way between its pages.

#include <gtest/gtest.h>

#include "ReviewTestSupport.h"
#include "TestPeers.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/WizardPage.h"

namespace reviewtest {
namespace {

using WizardMgmt::MavletReviewWizard;

TEST_F(ReviewTest, ValuesStartWithTheirTextsAndUnknownIdsStayOut) {
    TestReviewWizard wizard(ui);
    EXPECT_EQ(wizard.getWizardValue(47), "$29.95");
    EXPECT_EQ(wizard.getWizardValue(1), "<Address1>");
    EXPECT_EQ(wizard.getWizardValue(12),
              "\nPlease correct your credit card information or enter another credit card.");
    EXPECT_EQ(wizard.getWizardValue(55), "2006");
    for (int id : {0, 9, 35, 58}) {
        wizard.setWizardValue(id, "changed");
        EXPECT_EQ(wizard.getWizardValue(id), "") << id;
    }
    wizard.setWizardValue(38, "Is my refund right?");
    EXPECT_EQ(wizard.getWizardValue(38), "Is my refund right?");
}

TEST_F(ReviewTest, TheFilersNameNamesOneOrBothFilers) {
    struct Case {
        std::string first, last, spouseFirst, spouseLast, joint, expected;
    };
    const Case cases[] = {
        {"Ann", "Lee", "", "", "", "Ann Lee"},
        {"Ann", "Lee", "Bob", "Lee", "X", "Ann & Bob Lee"},
        {"Ann", "Lee", "Bob", "Ray", "X", "Ann Lee & Bob Ray"},
        // No "&" without a first name in front; the blank after the empty
        // last name stays.
        {"", "", "Bob", "Ray", "X", " Bob Ray"},
    };
    for (const Case& c : cases) {
        TestReviewWizard wizard(ui);
        wizard.setReturn(federal);
        wizard.setWizardValue(41, c.first);
        wizard.setWizardValue(42, c.last);
        setField(2, c.spouseFirst);
        setField(4, c.spouseLast);
        setField(493, c.joint);
        EXPECT_EQ(wizard.getFilersName(), c.expected) << c.expected;
    }
}

TEST_F(ReviewTest, OpeningReadsTheReturnAndKeepsANewUserIdentity) {
    fillTaxpayer();
    setField(671, "555-0101");
    setField(672, "555-0102");
    federal.setStringProperty("ui_review_question_two", "Stored second");
    federal.setStringProperty("ui_review_evening_phone", "555-0199");
    TestReviewWizard wizard(ui);
    wizard.setReturn(federal);
    runWizard(wizard, [&](HWND dialog) {
        EXPECT_EQ(testdriver::inspect(dialog).text, "Mavlet Professional Review");
        EXPECT_EQ(pageOf(wizard), "Welcome");
        EXPECT_EQ(wizard.getWizardValue(41), "Ann");
        EXPECT_EQ(wizard.getWizardValue(49), "123-45-6789");
        EXPECT_EQ(wizard.getWizardValue(46), "62701");
        EXPECT_EQ(wizard.getWizardValue(53), "Ann Lee");
        EXPECT_EQ(wizard.getWizardValue(40), "Stored second");
        EXPECT_EQ(wizard.getWizardValue(17), "555-0101"); // no stored phone: the field
        EXPECT_EQ(wizard.getWizardValue(21), "555-0199"); // the stored one
        EXPECT_FALSE(wizard.isMissingAtStart());
        // The page's background, both sides of the divider, in the wizard's
        // content colour, with the banner at the top of the left strip.
        const HWND page = controlstest::windowOf(*wizard.getCurrentPage());
        for (POINT at : {POINT{50, 250}, POINT{300, 200}})
            EXPECT_EQ(testdriver::windowPixel(page, at) & 0xFFFFFF, RGB(247, 244, 227)) << at.x;
        EXPECT_NE(testdriver::windowPixel(page, POINT{50, 60}) & 0xFFFFFF, RGB(247, 244, 227));
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
    const std::string user = federal.getStringProperty("ui_review_msgbrd_user_id");
    EXPECT_EQ(user.size(), 38u);
    EXPECT_EQ(user.front(), '{');
    EXPECT_EQ(user.back(), '}');
}

TEST_F(ReviewTest, QuestionPagesNeedAQuestionAndSkipTheThirdWhenTheRestAreEmpty) {
    fillTaxpayer();
    TestReviewWizard wizard(ui);
    wizard.setReturn(federal);
    const int ended = runWizard(wizard, [&](HWND dialog) {
        next(dialog);
        EXPECT_EQ(pageOf(wizard), "Question One");
        next(dialog);
        EXPECT_EQ(pageOf(wizard), "Question One");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "Please enter at least one question about your return.");
        EXPECT_EQ(ui.shown[0].helpKey, "MavletReviewWizard#Questions");

        typeQuestion(wizard, " "); // blanks count as a question
        next(dialog, 2);
        EXPECT_EQ(pageOf(wizard), "Contact Information");
        testdriver::click(GetDlgItem(dialog, Back));
        EXPECT_EQ(pageOf(wizard), "Question Two");

        wizard.setWizardValue(39, "Third");
        next(dialog);
        EXPECT_EQ(pageOf(wizard), "Question Three");
        next(dialog);
        EXPECT_EQ(pageOf(wizard), "Contact Information");
        // Every personal value is there: Information Missing is never shown.
        next(dialog);
        EXPECT_EQ(pageOf(wizard), "Payment Data");
        testdriver::click(GetDlgItem(dialog, Back));
        EXPECT_EQ(pageOf(wizard), "Contact Information");

        ui.answers = {2};
        testdriver::click(GetDlgItem(dialog, Cancel));
        EXPECT_EQ(pageOf(wizard), "Contact Information"); // No keeps it open
        ui.answers = {1};
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
    EXPECT_EQ(ended, Cancel);
    EXPECT_EQ(
        ui.shown.back().text,
        "Exit from the Wizard?\nThe Review Initiator Wizard has collected your tax information, but we have "
        "not completed all the steps.\n\nPlease click No to continue the review.\nClick Yes to exit the "
        "Wizard without finishing all the steps.");
    EXPECT_EQ(ui.shown.back().type, 1);
    EXPECT_EQ(ui.shown.back().buttons, 2);
    // A confirmed Cancel keeps the answers and marks the review unfinished.
    EXPECT_EQ(federal.getMVInt8Property("ui_review_requested"), 2);
    EXPECT_EQ(federal.getStringProperty("ui_review_question_one"), " ");
    EXPECT_EQ(federal.getStringProperty("ui_review_question_three"), "Third");
    EXPECT_EQ(federal.getStringProperty("ui_review_question_two"), "");
}

TEST_F(ReviewTest, AQuestionTypedOnItsPageIsKeptWhicheverWayThePageIsLeft) {
    fillTaxpayer();
    TestReviewWizard wizard(ui);
    wizard.setReturn(federal);
    federal.setStringProperty("ui_review_question_two", "Stored second");
    runWizard(wizard, [&](HWND dialog) {
        next(dialog);
        typeQuestion(wizard, "Why is line 7 so high?");
        next(dialog);
        EXPECT_EQ(wizard.getWizardValue(38), "Why is line 7 so high?");
        EXPECT_EQ(pageOf(wizard), "Question Two");
        EXPECT_EQ(questionBoxText(wizard), "Stored second");
        typeQuestion(wizard, " and more");
        testdriver::click(GetDlgItem(dialog, Back));
        EXPECT_EQ(wizard.getWizardValue(40), "Stored second and more");
        EXPECT_EQ(questionBoxText(wizard), "Why is line 7 so high?");
        ui.answers = {1};
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
    EXPECT_EQ(federal.getStringProperty("ui_review_question_one"), "Why is line 7 so high?");
    EXPECT_EQ(federal.getStringProperty("ui_review_question_two"), "Stored second and more");
}

TEST_F(ReviewTest, MissingPersonalDataShowsItsPageUntilTheUserGoesBackFromPayment) {
    fillTaxpayer();
    setField(22, ""); // no city
    TestReviewWizard wizard(ui);
    wizard.setReturn(federal);
    wizard.setWizardValue(38, "First");
    wizard.setWizardValue(40, "Second");
    runWizard(wizard, [&](HWND dialog) {
        EXPECT_TRUE(wizard.isMissingAtStart());
        next(dialog, 5);
        EXPECT_EQ(pageOf(wizard), "Information Missing");
        // The city typed on the page; the page marks it complete.
        SetWindowTextA(testdriver::findWindow({"", "", "", 12 + 11, dialog, false, true}), "Chicago");
        next(dialog);
        EXPECT_EQ(pageOf(wizard), "Payment Data");
        testdriver::click(GetDlgItem(dialog, Back));
        EXPECT_EQ(pageOf(wizard), "Information Missing");
        testdriver::click(GetDlgItem(dialog, Back));
        EXPECT_EQ(pageOf(wizard), "Contact Information");
        next(dialog);
        EXPECT_EQ(pageOf(wizard), "Payment Data");
        ui.answers = {1};
        testdriver::click(GetDlgItem(dialog, Cancel));
    });
    // The completed value went back into the return when the wizard closed.
    EXPECT_EQ(field(22), "Chicago");
    EXPECT_EQ(field(20), "1 Main St");
}

TEST_F(ReviewTest, ATooEarlyQuestionLeadsPastSendWithoutATransfer) {
    fillTaxpayer();
    serviceAt(onlinetest::closedPort()); // any upload would fail and say so
    TestReviewWizard wizard(ui);
    wizard.setReturn(federal);
    wizard.setWizardValue(39, "tooEarly: testing");
    const int ended = runWizard(wizard, [&](HWND dialog) {
        next(dialog, 6);
        EXPECT_EQ(pageOf(wizard), "Send Return");
        // Back asks the page with its own id: nothing is sent.
        testdriver::click(GetDlgItem(dialog, Back));
        EXPECT_EQ(pageOf(wizard), "Payment Data");
        next(dialog);
        EXPECT_TRUE(shown(dialog, Send));
        EXPECT_FALSE(shown(dialog, Next));
        EXPECT_EQ(wizard.getDefaultButton() & 0xFFFF, Send);
        testdriver::click(GetDlgItem(dialog, Send));
        EXPECT_EQ(pageOf(wizard), "Available January 15");
        EXPECT_TRUE(shown(dialog, Finish));
        EXPECT_FALSE(shown(dialog, Cancel));
        testdriver::click(GetDlgItem(dialog, Back));
        EXPECT_EQ(pageOf(wizard), "Send Return");
        testdriver::click(GetDlgItem(dialog, Send));
        testdriver::click(GetDlgItem(dialog, Finish));
    });
    EXPECT_EQ(ended, Close);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(federal.getMVInt8Property("ui_review_requested"), 2);
}

TEST_F(ReviewTest, ASentReviewEndsOnCompleteAndFinishMarksItRequested) {
    fillTaxpayer();
    configuration().setBooleanProperty("ui_prop_rvw_simulate_transfer", true);
    writeWorkFile("ClientInfoResp", "<PaymentResponse><RESPONSE>49</RESPONSE></PaymentResponse>");
    TestReviewWizard wizard(ui);
    wizard.setReturn(federal);
    wizard.setWizardValue(38, "First");
    const int ended = runWizard(wizard, [&](HWND dialog) {
        next(dialog, 5);
        EXPECT_EQ(pageOf(wizard), "Send Return");
        testdriver::click(GetDlgItem(dialog, Send));
        EXPECT_EQ(pageOf(wizard), "Complete");
        EXPECT_TRUE(shown(dialog, Finish));
        EXPECT_FALSE(shown(dialog, Cancel));
        EXPECT_FALSE(testdriver::inspect(GetDlgItem(dialog, Back)).enabled);
        testdriver::click(GetDlgItem(dialog, Finish));
    });
    EXPECT_EQ(ended, Close);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(federal.getMVInt8Property("ui_review_requested"), 1);
    EXPECT_FALSE(federal.getStringProperty("ui_review_msgbrd_psswd").empty());
}

TEST_F(ReviewTest, AServiceThatIsNotOpenYetSendsCompleteOnToItsPage) {
    fillTaxpayer();
    configuration().setBooleanProperty("ui_prop_rvw_simulate_transfer", true);
    writeWorkFile("ClientInfoResp", "<PaymentResponse><RESPONSE>145</RESPONSE></PaymentResponse>");
    TestReviewWizard wizard(ui);
    wizard.setReturn(federal);
    wizard.setWizardValue(38, "First");
    runWizard(wizard, [&](HWND dialog) {
        next(dialog, 5);
        testdriver::click(GetDlgItem(dialog, Send));
        EXPECT_TRUE(wizard.isTooEarlyReply());
        EXPECT_EQ(pageOf(wizard), "Available January 15");
        testdriver::click(GetDlgItem(dialog, Finish));
    });
    EXPECT_EQ(federal.getMVInt8Property("ui_review_requested"), 2);
}

} // namespace
} // namespace reviewtest
