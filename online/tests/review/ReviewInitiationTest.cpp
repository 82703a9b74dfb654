// Starting a review from the data tier: the factory the application
// installs, the initiators it makes and the wizard run they start.

#include <gtest/gtest.h>

#include "ReviewTestSupport.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "online/review/BaseReviewInitiator.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace reviewtest {
namespace {

using ReviewMgmt::BaseReviewInitiator;
using ReviewMgmt::ReviewInitiatorPtr;

TEST_F(ReviewTest, TheReviewManagerHandsOutANewInitiatorWithAMapperEachTime) {
    ReviewMgmt::ReviewMgr manager;
    EXPECT_TRUE(manager.createReviewInitiator().isNull()); // no factory installed yet
    manager.setReviewInitiatorFactory(
        ReviewMgmt::ReviewInitiatorFactoryPtr(new ReviewMgmt::WinReviewInitiatorFactory));
    const ReviewInitiatorPtr first = manager.createReviewInitiator();
    const ReviewInitiatorPtr second = manager.createReviewInitiator();
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first == second);
    const auto* initiator = dynamic_cast<BaseReviewInitiator*>(first.get());
    ASSERT_NE(initiator, nullptr);
    EXPECT_FALSE(initiator->getReviewMapper().isNull());
}

TEST_F(ReviewTest, TheInitiatorAsksTheDataTierForItsUserInterfaceOnce) {
    BaseReviewInitiator initiator;
    EXPECT_EQ(initiator.getUserInterface(), &dataUi);
    SilentDataUserInterface later;
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&later);
    EXPECT_EQ(initiator.getUserInterface(), &dataUi);
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&dataUi);
}

TEST_F(ReviewTest, StartingAReviewRunsTheWizardOnTheOpenReturn) {
    fillTaxpayer();
    // A model shown by no viewport: the wizard has no owner window.
    MvcMgmt::MvcPresentationModel model;
    BaseReviewInitiator initiator;

    // Cancel, confirmed in the program's own question box.
    testdriver::answerDialog([](HWND dialog) { testdriver::click(GetDlgItem(dialog, Cancel)); });
    testdriver::answerMessageBox(IDYES,
                                 testdriver::MessageBoxMatcher{"Exit from the Wizard?", "Mavlet",
                                                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2});
    EXPECT_FALSE(initiator.startReview(&model));
    EXPECT_EQ(federal.getMVInt8Property("ui_review_requested"), 2);

    // Ended by Finish: the review counts as started.
    federal.setStringProperty("ui_review_question_three", "tooEarly");
    testdriver::answerDialog([](HWND dialog) {
        next(dialog, 6);
        testdriver::click(GetDlgItem(dialog, Send));
        testdriver::click(GetDlgItem(dialog, Finish));
    });
    EXPECT_TRUE(initiator.startReview(&model));
}

} // namespace
} // namespace reviewtest
