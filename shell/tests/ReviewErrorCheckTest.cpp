// The check before a professional review, on the running program: asked for
// a review from the Help menu, the data tier has the program check the
// return first. A return with errors offers them; "Show Errors" opens the
// Error Check window in its review mode (no reminder first, the ordinary
// rules, the federal return) and the review waits; "Continue" goes on to
// the review. A return without messages goes to the review at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunningProgramSupport.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/Controls.h"
#include "platform/testdriver/Input.h"
#include "platform/testdriver/Menus.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/WindowShot.h"
#include "platform/testdriver/Windows.h"
#include "resources/ResourceIds.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationFrame.h"
#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using namespace testdriver;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kInfo(92, false);
const MVImmutableFormIdentifier kW2(52, false);
constexpr char ErrorsInReturn[] = "#192";

class ReviewErrorCheckTest : public shelltest::RunningProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // A complete return: no error, no warning.
        const struct {
            MVImmutableFormIdentifier form;
            int field;
            const char* value;
        } entries[] = {
            {kInfo, 1, "Ann"},          {kInfo, 3, "Lee"}, {kInfo, 7, "123-45-6789"},
            {kInfo, 9, "04/15/1970"},   {kInfo, 30, "1"},  {kInfo, 20, "1 Main St"},
            {kInfo, 22, "Springfield"}, {kInfo, 23, "IL"}, {kInfo, 24, "62701"},
            {kW2, 10, "60450"},         {kW2, 11, "7000"}, {kW2, 61, "36-1234567"},
            {kW2, 62, "Acme"},
        };
        for (const auto& entry : entries)
            set(entry.form, entry.field, entry.value);
    }

    void set(const MVImmutableFormIdentifier& form, int field, const std::string& text) {
        federal().setFieldValue(form, MVImmutableIdentifier(field), 1, text, false);
    }
    // Two errors: no last name, more withheld than earned.
    void plantTwoErrors() {
        set(kInfo, 3, "");
        set(kW2, 11, "70000");
    }

    // Help > Professional Review > Request a Review.
    void requestReview() { chooseMenu(m_main->m_hWnd, {"Help", "Professional Review", "Request a Review"}); }
    // The review wizard comes up next; the person leaves it at once.
    void expectTheReviewWizard() {
        answerDialog(
            [](HWND wizard) {
                answerMessageBox(IDYES, {"Exit from the Wizard?"});
                click(GetDlgItem(wizard, IDCANCEL));
            },
            DialogMatcher{resources::EmptyDialog, ""});
    }
    // The errors-in-return question, answered with the button of that id.
    void expectTheErrorsQuestion(int button, const char* shot) {
        answerDialog(
            [button, shot](HWND dialog) {
                EXPECT_EQ(windowText(dialog), "Errors in Your Return");
                saveWindowPng(dialog, std::string(MAVLET_SOURCE_DIR) + "/build/shots/" + shot + ".png");
                click(findControl(dialog, button));
            },
            DialogMatcher{ErrorsInReturn, ""});
    }

    HWND errorCheckWindow() { return findWindow({"Error Check 2006", "", "", {}, nullptr, true}); }
    UIMgmt::ErrorCheckNavViewport* errorCheck() {
        auto* frame = dynamic_cast<SecondaryFrame*>(
            m_application.getWindowRegistry().findWindow(UIBridgeMgmt::ErrorCheckWindowId));
        if (frame == nullptr || frame->getView() == nullptr)
            return nullptr;
        return dynamic_cast<UIMgmt::ErrorCheckNavViewport*>(frame->getView()->getViewport());
    }
};

// "Show Errors": the Error Check window opens on the federal return with
// the ordinary rules and without the final check's reminder (none is
// scripted, so one shown would fail the test), the main window waits, and
// no review starts (no wizard is scripted either).
TEST_F(ReviewErrorCheckTest, ShowErrorsOpensTheErrorCheckInsteadOfTheReview) {
    plantTwoErrors();
    expectTheErrorsQuestion(IDOK, "review-errors-in-return");
    requestReview();
    EXPECT_EQ(pendingAnswers(), 0u);

    HWND window = errorCheckWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(m_main->m_hWnd)) << "the main window waits";
    UIMgmt::ErrorCheckNavViewport* errors = errorCheck();
    ASSERT_NE(errors, nullptr);
    EXPECT_FALSE(errors->isInEfiling());
    EXPECT_EQ(errors->getOpenedReturnType(), DataMgmt::kFederalReturn);
    EXPECT_EQ(errors->getErrorCount(), 2);
    EXPECT_EQ(federal().getMVInt8Property("ui_prop_error_check_invoked"), 1);
    EXPECT_FALSE(federal().propertyExists("ui_review_requested")) << "no review was started";
    saveWindowPng(window, std::string(MAVLET_SOURCE_DIR) + "/build/shots/review-error-check.png");

    // Closed, it gives the main window back; asked again, the review offers
    // the errors again.
    clickCloseBox(window);
    runUntilIdle();
    EXPECT_EQ(errorCheckWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(m_main->m_hWnd));
    expectTheErrorsQuestion(IDCANCEL, "review-errors-in-return-again");
    expectTheReviewWizard();
    requestReview();
    EXPECT_EQ(pendingAnswers(), 0u);
    EXPECT_EQ(errorCheckWindow(), nullptr);
}

// "Continue" sends the return with its errors: the review starts and no
// Error Check window opens. A return without messages is not asked about.
TEST_F(ReviewErrorCheckTest, ContinueOrACleanReturnGoesOnToTheReview) {
    struct Case {
        const char* name;
        bool withErrors;
    };
    for (const Case& c : {Case{"clean", false}, Case{"continue", true}}) {
        SCOPED_TRACE(c.name);
        if (c.withErrors) {
            plantTwoErrors();
            expectTheErrorsQuestion(IDCANCEL, "review-errors-in-return-continue");
        }
        expectTheReviewWizard();
        requestReview();
        EXPECT_EQ(pendingAnswers(), 0u);
        EXPECT_EQ(errorCheckWindow(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(m_main->m_hWnd));
        // Left unfinished, the review can be asked for again.
        EXPECT_EQ(federal().getMVInt8Property("ui_review_requested"), 2);
    }
}

// The data tier's own request through the user interface it was given does
// the same on the running program.
TEST_F(ReviewErrorCheckTest, TheDataTiersRequestOpensTheErrorCheckWhenTheUserAsksToSeeTheErrors) {
    plantTwoErrors();
    UIBridgeMgmt::UserInterface* userInterface = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    ASSERT_NE(userInterface, nullptr);

    expectTheErrorsQuestion(IDCANCEL, "review-errors-in-return-declined");
    userInterface->runErrorCheck();
    runUntilIdle();
    EXPECT_EQ(errorCheckWindow(), nullptr);

    expectTheErrorsQuestion(IDOK, "review-errors-in-return-accepted");
    userInterface->runErrorCheck();
    runUntilIdle();
    ASSERT_NE(errorCheckWindow(), nullptr);
    ASSERT_NE(errorCheck(), nullptr);
    EXPECT_EQ(errorCheck()->getErrorCount(), 2);
    EXPECT_EQ(pendingAnswers(), 0u);
}

} // namespace
