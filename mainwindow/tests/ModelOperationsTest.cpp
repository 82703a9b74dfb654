#include <filesystem>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "MainModelTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/cmd/FormCopyCmds.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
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

// The interview's place, as the return keeps it, after the model went on
// from the place given.
class InterviewContinuationTest : public ModelOperationsTest {
protected:
    DataMgmt::TaxReturnHandle federal() { return model().getUSTaxReturn(); }
    std::string place() { return federal().getStringProperty("CURRENT_TOPIC_PATH"); }
    // Shows the interview's page of the topic, as the topic navigator does.
    void placeAt(int topic) {
        DataMgmt::TaxDataMgrHandle::getInstance().showTopicById(
            model().getTaxDataStore(), Primitives::MVImmutableTopicIdentifier(topic));
    }
    std::string answer(int field) {
        return federal().getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false), 1,
                                          Primitives::MVImmutableIdentifier(field));
    }
    static DataMgmt::MavletConfiguration& configuration() {
        return DataMgmt::MavletConfiguration::getInstance();
    }
};

// Last year's return taken in on its transfer page moves the interview on
// to the next page (the update's page is left out: there was none); anywhere
// else, or without the transfer, it stays.
TEST_F(InterviewContinuationTest, AfterLastYearsReturnTheInterviewLeavesTheTransferPage) {
    constexpr int Home = 10, Transfer = 11;
    struct Case {
        int topic;
        int transferred; // ui_prop_lly_status
        const char* after;
    } cases[] = {
        {Transfer, 1, "/Welcome;1/GTKY;1#"},
        {Transfer, 0, "/Welcome;1/LLY;1#"},
        {Home, 1, "/Welcome;1/Home;1#"},
    };
    for (const Case& c : cases) {
        placeAt(c.topic);
        federal().setMVInt8Property("ui_prop_lly_status", static_cast<std::int8_t>(c.transferred));
        model().continueAfterLastYearImport();
        EXPECT_EQ(place(), c.after) << "topic " << c.topic << ", transferred " << c.transferred;
    }
}

// After a program update the interview goes past the pages that offered it:
// the update's page; the getting-to-know-you pages, answered as the
// interview answers them after an update (the About Your 2006 Return page's
// boxes the other way round); a state's update page, on the state's return.
// Once: the update is no longer news afterwards. On another page, or with
// no update, the interview stays and the update stays news.
TEST_F(InterviewContinuationTest, AfterAnUpdateTheInterviewGoesPastItsPagesOnce) {
    constexpr int Updates = 12, GettingStarted = 13, AboutYourReturn = 14, Name = 101;
    struct Case {
        int topic;
        const char* after;
        const char* answers; // fields 1085, 1086 and 14403, "X" for a checked box
        bool stillNews;
    } cases[] = {
        {Updates, "/Welcome;1/GTKY;1#", "X||", false},
        {GettingStarted, "/Welcome;1/Extension;1#", "X||X", false},
        // Its own page, then Filing an Extension, the taxpayer's name,
        // address and filing status.
        {AboutYourReturn, "/Federal;1/Dependents;1#", "|X|X", false},
        {Name, "/Federal;1/Personal;1/Name;1#", "X||", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.topic));
        for (int field : {1085, 1086, 14403})
            federal().setFieldValueBool(Primitives::MVImmutableFormIdentifier(92, false), 1,
                                        Primitives::MVImmutableIdentifier(field), field == 1085);
        configuration().setUpdateStatus(true);
        placeAt(c.topic);
        model().continueAfterProgramUpdate();
        EXPECT_EQ(place(), c.after);
        EXPECT_EQ(answer(1085) + "|" + answer(1086) + "|" + answer(14403), c.answers);
        EXPECT_EQ(configuration().updateStatus(), c.stillNews);
        // The update's pages show again only while the interview goes past them.
        EXPECT_EQ(federal().getMVInt8Property("ui_prop_update_status_fields"), 0);
        model().continueAfterProgramUpdate();
        EXPECT_EQ(place(), c.after) << "went on a second time";
    }

    // The update already told: its page stays.
    configuration().setUpdateStatus(true);
    placeAt(Updates);
    configuration().setUpdateStatus(false);
    model().continueAfterProgramUpdate();
    EXPECT_EQ(place(), "/Welcome;1/Updates;1#");

    // A state's update page goes on in the state's return.
    DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();
    DataMgmt::TaxReturnHandle california = store.createTaxReturn(5);
    configuration().setUpdateStatus(true);
    placeAt(311);
    ASSERT_EQ(place(), "/State;1/StWelcome;1/UpdateState;1#");
    model().continueAfterProgramUpdate();
    EXPECT_EQ(place(), "/State;1/StIncome;1#");
    EXPECT_FALSE(configuration().updateStatus());
    EXPECT_EQ(california.getMVInt8Property("ui_prop_update_status_fields"), 0);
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

namespace mainmodeltest {
namespace {

class MainModelRequestsTest : public MainModelTest {
protected:
    DataMgmt::FormFieldHandle fieldOf(int form, int field) {
        DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();
        return store.getTaxReturn(DataMgmt::kFederalReturn)
            .getTaxForm(Primitives::MVImmutableFormIdentifier(form, false), 1)
            .getFormField(Primitives::MVImmutableIdentifier(field));
    }
};

// The wages line of Form 1040 comes from the W-2 and goes into the total
// income: the user picks one, cancels, or finds a line with no relations.
TEST_F(MainModelRequestsTest, JumpToRelatedListsTheSourcesAndTargetsAndGoesToTheOnePicked) {
    struct Case {
        const char* what;
        int form;
        int field;
        int answer;
        std::vector<std::string> calls;
        int jumpedToForm; // 0: no jump
        int jumpedToField;
    };
    const Case cases[] = {
        {"a source picked", 1, 2070, 0, {"selectFromList Entries Related to this Line"}, 52, 10},
        {"a target picked", 1, 2070, 1, {"selectFromList Entries Related to this Line"}, 1, 100},
        {"cancelled", 1, 2070, -1, {"selectFromList Entries Related to this Line"}, 0, 0},
        {"no relations", 92, 13, 0, {"displayMessage JumpToRelated#NoRelatedEntries"}, 0, 0},
    };
    // The W-2 the wages come from.
    DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();
    store.getTaxReturn(DataMgmt::kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(52, false),
                       Primitives::MVImmutableIdentifier(10), 1, "100", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MavletPresentationModel& main = model();
        viewport.field = fieldOf(c.form, c.field);
        services.calls.clear();
        services.lists.clear();
        services.listAnswer = c.answer;
        DataMgmt::TaxDataMgrHandle::getInstance().attach(
            viewport.getDataObserver(), MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1185)));
        ModelListener jumps(main, {1184});
        struct Jumps : MvcMgmt::MvcObserver {
            void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) override {
                if (auto* jump = dynamic_cast<CmdMgmt::JumpToFieldCmd*>(message.get()))
                    fields.push_back(jump->jumpToFieldDesc());
            }
            std::vector<DataMgmt::FormFieldDescHandle> fields;
        } heard;
        DataMgmt::TaxDataMgrHandle::getInstance().attach(
            &heard, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1185)));
        main.jumpToRelated();
        DataMgmt::TaxDataMgrHandle::getInstance().detach(
            &heard, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(1185)));
        EXPECT_EQ(services.calls, c.calls);
        EXPECT_EQ(jumps.heard, std::vector<short>{1184});
        if (c.form == 1) {
            ASSERT_EQ(services.lists.size(), 1u);
            ASSERT_EQ(services.lists[0].size(), 2u);
            EXPECT_EQ(services.lists[0][0].rfind("COMES FROM ", 0), 0u) << services.lists[0][0];
            EXPECT_EQ(services.lists[0][1].rfind("GOES TO ", 0), 0u) << services.lists[0][1];
        } else {
            EXPECT_EQ(services.messages.back(), "There are no related entries\navailable here.");
        }
        if (c.jumpedToForm == 0) {
            EXPECT_TRUE(heard.fields.empty());
        } else {
            ASSERT_EQ(heard.fields.size(), 1u);
            EXPECT_EQ(heard.fields[0].getFormID().getImmutableID(), c.jumpedToForm);
            EXPECT_EQ(heard.fields[0].getID().getImmutableID(), c.jumpedToField);
        }
    }
}

TEST_F(MainModelRequestsTest, WithoutACurrentFieldJumpToRelatedDoesNothing) {
    MavletPresentationModel& main = model();
    services.calls.clear();
    ModelListener heard(main, {1184});
    main.jumpToRelated();
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_TRUE(services.calls.empty());
}

// The rejection report follows the e-file answer kept in the return; the
// status check asks the service only while an answer is awaited.
TEST_F(MainModelRequestsTest, TheEFileStateDecidesTheRejectionReportAndTheStatusRequest) {
    MavletPresentationModel& main = model();
    DataMgmt::TaxDataStoreHandle store = main.getTaxDataStore();
    DataMgmt::TaxReturnHandle& federal = store.getTaxReturn(DataMgmt::kFederalReturn);
    federal.setStringProperty("CURRENT_TOPIC_PATH", "/File;1/EFile;1#"); // past the home page
    struct Case {
        int fedReturnStatus;
        bool reportEnabled;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}}) {
        federal.setMVInt8Property("efile_fed_return_status", static_cast<std::int8_t>(c.fedReturnStatus));
        main.updateCommandStates();
        EXPECT_EQ(main.isCommandEnabled(1210), c.reportEnabled) << "status " << c.fedReturnStatus;
    }

    // Nothing awaited: only the status page. The status page is the
    // interview's, so the page about to be left is announced.
    ModelListener leaving(main, {17});
    federal.setMVInt8Property("efile_fed_trans_status", 0);
    main.checkEFileStatus();
    EXPECT_EQ(leaving.heard, std::vector<short>{17});
    EXPECT_EQ(ui.statusRequests, 0);
    EXPECT_EQ(federal.getStringProperty("CURRENT_TOPIC_PATH"), "/File;1/EFile;1/EFileStatus;1#");
    // Sent and waiting for the service: it is asked first.
    DataMgmt::TaxDataMgrHandle::getInstance().setMavletConfiguration(
        &DataMgmt::MavletConfiguration::getInstance());
    federal.setMVInt8Property("efile_fed_trans_status", 1);
    main.checkEFileStatus();
    EXPECT_EQ(ui.statusRequests, 1);
}

// Before a professional review the return is audited: a federal return with
// messages offers the error check, which opens when the user accepts; a
// clean audit, or an audit outside the review, offers nothing.
TEST_F(MainModelRequestsTest, TheReviewsErrorCheckIsOfferedOnlyForAFederalReturnWithMessages) {
    MavletPresentationModel& main = model();
    services.errorsAnswer = true;
    main.runErrorCheck();
    EXPECT_EQ(services.callsOf("showErrorsInReturn").size(), 1u) << "a new return has no name";
    EXPECT_EQ(services.callsOf("openErrorCheck").size(), 1u);

    // The audit's message outside the review is not this model's business.
    services.calls.clear();
    DataMgmt::TaxDataStoreHandle store = main.getTaxDataStore();
    DataMgmt::TaxDataMgrHandle::getInstance().auditAll(store, false, false);
    EXPECT_TRUE(services.callsOf("showErrorsInReturn").empty());

    // Declined: no error check.
    main.resumeMainWindowUpdates();
    services.calls.clear();
    services.errorsAnswer = false;
    main.runErrorCheck();
    EXPECT_EQ(services.callsOf("showErrorsInReturn").size(), 1u);
    EXPECT_TRUE(services.callsOf("openErrorCheck").empty());
}

} // namespace
} // namespace mainmodeltest
