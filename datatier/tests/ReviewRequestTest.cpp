// A request for a professional review: the program is asked to check the
// return first, and the review is handed out only when the user did not
// go to the Error Check window instead.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/cmd/MainWindowCmds.h"
#include "datatier/review/ReviewMgr.h"

namespace {

using namespace datatiertest;

class NoInitiator : public ReviewMgmt::ReviewInitiator {
public:
    bool startReview(MvcMgmt::MvcPresentationModel*) override { return true; }
    void setReviewMapper(ReviewMgmt::ReviewMapperPtr) override {}
    UIBridgeMgmt::UserInterface* getUserInterface() override { return nullptr; }
};

class Initiators : public ReviewMgmt::ReviewInitiatorFactory {
public:
    ReviewMgmt::ReviewInitiatorPtr createReviewInitiator() override {
        return ReviewMgmt::ReviewInitiatorPtr(new NoInitiator());
    }
};

// The program's check as the user answers it: nothing found, the errors
// looked at (the Error Check window is asked for), or sent as they are.
class CheckingUserInterface : public ScriptedFileDialogs {
public:
    enum class Answer { NothingFound, ShowErrors, Continue };
    void runErrorCheck() override {
        ++checks;
        if (answer == Answer::ShowErrors)
            DataMgmt::TaxDataMgrHandle::getInstance().showErrorCheck(false, false);
    }
    Answer answer = Answer::NothingFound;
    int checks = 0;
};

class ReviewRequestTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        reviews.setReviewInitiatorFactory(ReviewMgmt::ReviewInitiatorFactoryPtr(new Initiators()));
        manager().setReviewManager(&reviews);
        manager().setUserInterface(&checking);
    }
    void TearDown() override {
        manager().setReviewManager(nullptr);
        StoreTest::TearDown();
    }

    ReviewMgmt::ReviewMgr reviews;
    CheckingUserInterface checking;
};

TEST_F(ReviewRequestTest, TheReviewIsHandedOutUnlessTheUserWentToTheErrorsFirst) {
    using Answer = CheckingUserInterface::Answer;
    const struct {
        Answer answer;
        std::vector<short> sent;
    } cases[] = {
        {Answer::NothingFound, {1254}},
        {Answer::Continue, {1254}},
        {Answer::ShowErrors, {1228}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        MessageRecorder recorder({1228, 1254});
        checking.answer = c.answer;
        checking.checks = 0;
        manager().runDataCommand(openStore(), 1254);
        EXPECT_EQ(checking.checks, 1);
        EXPECT_EQ(recorder.ids(), c.sent);
    }
}

TEST_F(ReviewRequestTest, WithoutAUserInterfaceOrAReviewServiceNothingIsChecked) {
    MessageRecorder recorder({1228, 1254});
    manager().setUserInterface(nullptr);
    manager().runDataCommand(openStore(), 1254);
    EXPECT_EQ(recorder.ids(), std::vector<short>{1254});

    manager().setUserInterface(&checking);
    reviews.setReviewInitiatorFactory(ReviewMgmt::ReviewInitiatorFactoryPtr());
    manager().runDataCommand(openStore(), 1254);
    EXPECT_EQ(checking.checks, 0);
    EXPECT_EQ(recorder.ids(), std::vector<short>{1254});
}

} // namespace
