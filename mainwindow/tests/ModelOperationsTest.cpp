#include <filesystem>

#include <gtest/gtest.h>

#include "MainModelTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "platform/testdriver/FileSystem.h"

namespace mainmodeltest {
namespace {

using UIMgmt::MavletPresentationModel;

class ModelOperationsTest : public MainModelTest {
protected:
    // Whether the viewport hears the data tier's jump message.
    bool viewportFollowsJumps() {
        viewport.observer.heard.clear();
        DataMgmt::TaxDataMgr::getInstance().send(1185);
        return !viewport.observer.heard.empty();
    }
    void attachViewport() {
        DataMgmt::TaxDataMgrHandle::getInstance().attach(
            viewport.getDataObserver(), MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1185)));
    }
};

TEST_F(ModelOperationsTest, WithoutAnOpenableRecentReturnTheProgramStartsANewOne) {
    const std::string path = saveReturnFile("Gone");
    m_model.reset();
    struct Case {
        bool fileExists;
        const char* name;
    };
    for (const Case& c : {Case{true, "Gone"}, Case{false, ""}}) {
        if (!c.fileExists)
            std::filesystem::remove(testdriver::posixPath(path));
        MavletPresentationModel main;
        main.openInitialReturn(true, true);
        ASSERT_FALSE(main.getTaxDataStore().isEmpty());
        EXPECT_EQ(main.getCurrentReturn().getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false),
                                                           1, Primitives::MVImmutableIdentifier(1)),
                  c.name);
    }
}

TEST_F(ModelOperationsTest, ARecentReturnThatCannotBeOpenedIsExplained) {
    MavletPresentationModel& main = model();
    const DataMgmt::TaxDataStoreHandle open = main.getTaxDataStore();

    main.openRecentReturn(3);

    EXPECT_EQ(services.callsOf("displayMessage"),
              std::vector<std::string>{"displayMessage OpenTaxDataStore#Failure#RecentFile"});
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& text = services.messages.front();
    EXPECT_EQ(
        text.rfind("The tax return you have selected cannot be loaded due \nto the following error:\n\n", 0),
        0u);
    const std::string advice =
        "\n\nYou should update the program and try again after the \nupdate completes.  "
        "You may update at any time by \nselecting Update Mavlet from the Tools menu.";
    EXPECT_EQ(text.substr(text.size() - advice.size()), advice);
    EXPECT_TRUE(main.getTaxDataStore() == open);
}

TEST_F(ModelOperationsTest, FormsCentralOwnsTheReturnUntilItCloses) {
    MavletPresentationModel& main = model();
    attachViewport();
    ModelListener listener(main, {1247});

    main.onFormsCentralClosed(); // not open: nothing at all
    EXPECT_TRUE(listener.heard.empty());

    main.openFormsCentral();
    EXPECT_EQ(services.callsOf("openFormsCentral").size(), 1u);
    EXPECT_FALSE(viewportFollowsJumps());

    main.onFormsCentralClosed();
    EXPECT_EQ(listener.heard, std::vector<short>{1247});
    EXPECT_TRUE(viewportFollowsJumps());
    main.onFormsCentralClosed();
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(ModelOperationsTest, FormsCentralThatFailsToOpenLeavesTheMainWindowFollowing) {
    MavletPresentationModel& main = model();
    attachViewport();
    ModelListener listener(main, {1247});
    services.failing.insert("openFormsCentral");

    EXPECT_THROW(main.openFormsCentral(), Exceptions::MavletException);

    EXPECT_TRUE(viewportFollowsJumps());
    main.onFormsCentralClosed();
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(ModelOperationsTest, TheFormPaneOpensAndClosesThroughTheViewport) {
    MavletPresentationModel& main = model();
    ModelListener listener(main, {MavletPresentationModel::Msg_FormPaneClosed});
    viewport.calls.clear();

    main.showFormPane();
    main.closeFormPane();
    main.hideInterviewForm();
    main.showInterviewForm();
    main.selectStepButton(5541);

    EXPECT_EQ(viewport.calls, (std::vector<std::string>{
                                  "jumpToField true", "jumpToField false", "setInterviewFormHidden true",
                                  "setInterviewFormHidden false", "selectStepButton 5541"}));
    EXPECT_EQ(listener.heard, std::vector<short>{MavletPresentationModel::Msg_FormPaneClosed});
    viewport.commitAnswer = false;
    EXPECT_FALSE(main.commitFieldEdit());
}

TEST_F(ModelOperationsTest, RecalculatingSelectsTheTabAndForgetsTheErrorCheck) {
    MavletPresentationModel& main = model();
    main.getUSTaxReturn().setMVInt8Property("ui_prop_error_check_invoked", 1);
    main.recalculate(5502);
    EXPECT_EQ(viewport.callsOf("selectTab"), std::vector<std::string>{"selectTab 5502 true"});
    EXPECT_EQ(main.getUSTaxReturn().getMVInt8Property("ui_prop_error_check_invoked"), 0);
}

TEST_F(ModelOperationsTest, PrintingTheFormPrintsTheSelectedCopyOrTheFormShown) {
    MavletPresentationModel& main = model();
    DataMgmt::TaxReturnHandle federal = main.getUSTaxReturn();
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    viewport.displayedForm = federal.getOrCreateForm(w2, 1);
    viewport.selectedCopy = federal.getOrCreateForm(w2, 2);

    viewport.copyCount = 0;
    main.printCurrentForm();
    viewport.copyCount = 2;
    main.printCurrentForm();

    EXPECT_EQ(services.callsOf("confirmPrint"),
              (std::vector<std::string>{"confirmPrint 52/1", "confirmPrint 52/2"}));
}

TEST_F(ModelOperationsTest, OperationsRunTheirCommandsThroughTheModel) {
    MavletPresentationModel& main = model();
    ModelListener listener(main, {1163, 1176, 1219, 1226, 1238, 1264});
    main.showAbout();
    main.exitProgram(); // silent
    main.onButtonRack(4);
    main.openAskATaxAdvisor();
    main.openReport(7);
    main.autoUpdate();
    EXPECT_EQ(listener.heard, (std::vector<short>{1163, 1219, 1226, 1238, 1264}));
    EXPECT_EQ(services.callsOf("openHelpCentral"),
              std::vector<std::string>{"openHelpCentral uicontext:AskATaxAdvisor"});
    EXPECT_EQ(services.callsOf("exitApplication").size(), 1u);
}

TEST_F(ModelOperationsTest, TheMessageBoardIdentityCannotChangeTheAddress) {
    MavletPresentationModel& main = model();
    DataMgmt::TaxReturnHandle federal = main.getCurrentReturn();
    federal.setStringProperty("ui_review_msgbrd_user_id", "u-1");
    federal.setStringProperty("ui_review_msgbrd_psswd", "a&b=c #d");
    const std::string board = DataMgmt::MavletConfiguration::getInstance().getReviewMsgBoardURL();

    main.showURLWithIds();

    EXPECT_EQ(services.callsOf("openInBrowser"),
              std::vector<std::string>{"openInBrowser " + board + "?UGUID=u-1&PGUID=a%26b%3Dc%20%23d"});
}

TEST_F(ModelOperationsTest, AConfirmedNewCopyIsAddedAndShown) {
    MavletPresentationModel& main = model();
    DataMgmt::TaxReturnHandle federal = main.getUSTaxReturn();
    const Primitives::MVImmutableFormIdentifier w2(52, false);
    viewport.selectedCopy = federal.getOrCreateForm(w2, 1);
    const int copies = federal.getFormCount(w2);

    ui.questionAnswer = 1; // No
    main.newFormCopy();
    EXPECT_EQ(federal.getFormCount(w2), copies);

    ui.questionAnswer = 0; // Yes
    main.newFormCopy();
    EXPECT_EQ(federal.getFormCount(w2), copies + 1);
    EXPECT_EQ(viewport.callsOf("showCreatedFormCopy"),
              std::vector<std::string>{"showCreatedFormCopy 52/" + std::to_string(copies + 1)});

    // A copy made for someone else is not the main window's to show.
    DataMgmt::TaxDataMgrHandle::getInstance().createFormCopy(viewport.selectedCopy.getDescriptorHandle());
    EXPECT_EQ(viewport.callsOf("showCreatedFormCopy").size(), 1u);
}

TEST_F(ModelOperationsTest, AFormWithAllItsCopiesGetsNoNewOne) {
    MavletPresentationModel& main = model();
    DataMgmt::TaxReturnHandle federal = main.getUSTaxReturn();
    viewport.selectedCopy = federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(92, false), 1);

    main.newFormCopy();
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{"You already have the maximum number of copies of this form."});

    // Nothing waits for a copy any more.
    viewport.selectedCopy = federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(52, false), 1);
    DataMgmt::TaxDataMgrHandle::getInstance().createFormCopy(viewport.selectedCopy.getDescriptorHandle());
    EXPECT_TRUE(viewport.callsOf("showCreatedFormCopy").empty());
}

} // namespace
} // namespace mainmodeltest
