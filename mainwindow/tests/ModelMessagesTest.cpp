/*
 * Checks how the main window's model follows the data tier as tax returns are created, replaced
 * and opened, and as the data tier sends messages of its own. The fixture's model() builds the
 * model on demand with a new return already in place. The tests then act mostly through the data
 * tier singleton and read the effects from the calls recorded by services and viewport, from a
 * ModelListener, or from properties of the return. The records accumulate, so a test that counts
 * calls either clears them first or relies on the setup having added none.
 */
#include <gtest/gtest.h>

#include "MainModelTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnType.h"

namespace mainmodeltest {
namespace {

using UIMgmt::MavletPresentationModel;

DataMgmt::TaxDataMgrHandle& dataTier() {
    return DataMgmt::TaxDataMgrHandle::getInstance();
}

using ModelMessagesTest = MainModelTest;

// Nothing is triggered here beyond building the model: the test inspects what the creation of the
// first return left behind, both in the return's properties and in the recorded calls.
TEST_F(ModelMessagesTest, TheFirstNewReturnGetsItsInterfacePropertiesQuietly) {
    MavletPresentationModel& main = model();

    ASSERT_FALSE(main.getTaxDataStore().isEmpty());
    const DataMgmt::TaxReturnHandle& federal = main.getCurrentReturn();
    ASSERT_FALSE(federal.isEmpty());
    EXPECT_EQ(federal.getType(), DataMgmt::kFederalReturn);
    EXPECT_TRUE(federal == main.getUSTaxReturn());
    struct Expected {
        const char* key;
        int value;
        // Picks the getter by the property's width. 5501 needs the 16-bit one; small values such
        // as -1 or 0 are still read at the width listed for their property.
        bool wide;
    };
    for (const Expected& expected :
         {Expected{"ui_prop_interview_topic_id", 1, true},
          Expected{"ui_prop_file_efile_error_msgs", -1, true},
          Expected{"ui_prop_start_state_tab_screen", 0, true},
          Expected{"ui_prop_last_active_tab", 5501, true}, Expected{"ui_prop_error_check_errors", -1, true},
          Expected{"ui_prop_import_status", 1, false}, Expected{"ui_prop_lly_status", 0, false},
          Expected{"ui_prop_show_hide_interview_form", 1, false}}) {
        ASSERT_TRUE(federal.propertyExists(expected.key)) << expected.key;
        EXPECT_EQ(expected.wide ? federal.getMVInt16Property(expected.key)
                                : federal.getMVInt8Property(expected.key),
                  expected.value)
            << expected.key;
    }
    EXPECT_TRUE(federal.propertyExists("ui_memo"));
    // Nothing to close, retitle or reset before the window shows a return.
    EXPECT_TRUE(services.callsOf("closeAllWindows").empty());
    EXPECT_TRUE(services.callsOf("updateMainWindowTitle").empty());
    EXPECT_TRUE(viewport.callsOf("selectTab").empty());
}

TEST_F(ModelMessagesTest, ALaterNewReturnReplacesTheShownOne) {
    MavletPresentationModel& main = model();
    ModelListener listener(main, {MavletPresentationModel::Msg_DataStoreShown});
    // Held by value, so it still stands for the old store when the model has moved on to the new
    // one.
    const DataMgmt::TaxDataStoreHandle first = main.getTaxDataStore();

    dataTier().newTaxDataStore(main.getTaxDataStore());

    EXPECT_FALSE(main.getTaxDataStore() == first);
    EXPECT_EQ(main.getCurrentReturn().getType(), DataMgmt::kFederalReturn);
    // The calls were not cleared after the setup, so a count of one also shows that the first
    // return added none.
    EXPECT_EQ(services.callsOf("closeAllWindows").size(), 1u);
    EXPECT_EQ(services.callsOf("closeMemoPad").size(), 1u);
    EXPECT_EQ(services.callsOf("updateMainWindowTitle").size(), 1u);
    EXPECT_EQ(listener.heard, std::vector<short>{MavletPresentationModel::Msg_DataStoreShown});
    // 5501 is the value a new return starts with in ui_prop_last_active_tab, so the replacement
    // ends on the new return's own tab.
    EXPECT_EQ(viewport.callsOf("selectTab"), std::vector<std::string>{"selectTab 5501 false"});
}

// The suspension has to be lifted on both paths. If an exception from closeAllWindows skipped the
// second call, auto-save would stay off for the rest of the session.
TEST_F(ModelMessagesTest, AutoSaveIsSuspendedWhileAReturnIsReplacedEvenWhenThatFails) {
    MavletPresentationModel& main = model();
    struct Case {
        bool closeFails;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        // Each case starts from empty records, so the expected pair of calls belongs to one
        // replacement only.
        services.calls.clear();
        services.failing.clear();
        if (c.closeFails)
            services.failing.insert("closeAllWindows");
        if (c.closeFails)
            EXPECT_THROW(dataTier().newTaxDataStore(main.getTaxDataStore()), Exceptions::MavletException);
        else
            dataTier().newTaxDataStore(main.getTaxDataStore());
        const std::vector<std::string> suspensions = services.callsOf("setAutoSaveSuspended");
        EXPECT_EQ(suspensions,
                  (std::vector<std::string>{"setAutoSaveSuspended true", "setAutoSaveSuspended false"}))
            << "close fails: " << c.closeFails;
    }
    // The last case left closeAllWindows failing; without this the next replacement would throw
    // before the check is reached.
    services.failing.clear();
    services.calls.clear();
    // With auto-save not initialised there is nothing to suspend, so neither of the two calls may
    // appear.
    services.autoSaveInitialized = false;
    dataTier().newTaxDataStore(main.getTaxDataStore());
    EXPECT_TRUE(services.callsOf("setAutoSaveSuspended").empty());
}

TEST_F(ModelMessagesTest, OpeningASavedReturnAnnouncesItAndResetsTheErrorCheckMark) {
    MavletPresentationModel& main = model();
    DataMgmt::TaxReturnHandle federal = main.getCurrentReturn();
    // Set before saving, so that the file itself carries the mark 1 and the 0 read after opening
    // can only come from a reset.
    federal.setMVInt8Property("ui_prop_error_check_invoked", 1);
    const std::string path = saveReturnFile("Pat");
    // Puts an unrelated return in place, so that reading "Pat" afterwards proves the file was
    // loaded. The listener and the clearing come after this step to keep its effects out of the
    // counts.
    dataTier().newTaxDataStore(main.getTaxDataStore());
    ModelListener listener(main, {MavletPresentationModel::Msg_DataStoreOpened});
    services.calls.clear();

    dataTier().openTaxDataStore(main.getTaxDataStore(), path);

    EXPECT_EQ(listener.heard, std::vector<short>{MavletPresentationModel::Msg_DataStoreOpened});
    const DataMgmt::TaxReturnHandle& opened = main.getCurrentReturn();
    EXPECT_EQ(opened.getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false), 1,
                                      Primitives::MVImmutableIdentifier(1)),
              "Pat");
    EXPECT_EQ(opened.getMVInt8Property("ui_prop_error_check_invoked"), 0);
    EXPECT_EQ(services.callsOf("closeAllWindows").size(), 1u);
    EXPECT_EQ(services.callsOf("updateMainWindowTitle").size(), 1u);
}

// Both cases load a file saved with the mark set to 1. The non-interactive model keeps it, so the
// return is left as stored, while the interactive one resets it to 0.
TEST_F(ModelMessagesTest, ARecentReturnInBatchPrintingIsOnlyInstalled) {
    struct Case {
        bool interactive;
        int errorCheckInvoked;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        model().getUSTaxReturn().setMVInt8Property("ui_prop_error_check_invoked", 1);
        saveReturnFile("Recent");
        // Drops the fixture's model before a second one is built, so only one model follows the
        // data tier. In the next pass model() builds a fresh one.
        m_model.reset();

        MavletPresentationModel main;
        main.openInitialReturn(true, c.interactive);

        ASSERT_FALSE(main.getTaxDataStore().isEmpty());
        EXPECT_EQ(main.isInteractive(), c.interactive);
        EXPECT_TRUE(main.getCurrentReturn() == main.getUSTaxReturn());
        EXPECT_EQ(main.getCurrentReturn().getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false),
                                                           1, Primitives::MVImmutableIdentifier(1)),
                  "Recent");
        EXPECT_EQ(main.getCurrentReturn().getMVInt8Property("ui_prop_error_check_invoked"),
                  c.errorCheckInvoked)
            << "interactive: " << c.interactive;
    }
}

TEST_F(ModelMessagesTest, AReportClosedByTheDataTierClosesTheReportWindowUntilTheModelIsGone) {
    // Called only to bring the model into being, so that it is listening when the message is sent.
    model();
    DataMgmt::TaxDataMgr::getInstance().send(1252);
    EXPECT_EQ(services.callsOf("closeReport").size(), 1u);

    // The count must stay at one: a destroyed model has to be detached by now, or the data tier
    // would call into a dead observer.
    m_model.reset();
    DataMgmt::TaxDataMgr::getInstance().send(1252);
    EXPECT_EQ(services.callsOf("closeReport").size(), 1u);
}

TEST_F(ModelMessagesTest, OnlyTheFederalReturnCanBeInitialised) {
    MavletPresentationModel& main = model();
    DataMgmt::TaxDataStoreHandle store = main.getTaxDataStore();
    const DataMgmt::TaxReturnHandle state = store.createTaxReturn(5);
    // Caught by hand because EXPECT_THROW checks only the type, and the text and method name
    // matter here too.
    try {
        main.initUserInterface(state);
        FAIL() << "no exception";
    } catch (const Exceptions::MavletException& error) {
        EXPECT_EQ(error.getErrorText(), "TaxReturnHandle is not a US tax return.");
        EXPECT_EQ(error.getMethodName(), "initUserInterface(usTaxReturnHandle)");
    }
}

TEST_F(ModelMessagesTest, AnUntouchedNewReturnNeedsNoSaving) {
    UIMgmt::MavletPresentationModel& main = model();
    EXPECT_FALSE(main.getTaxDataStore().isSaveNeeded());
    // So replacing it asks nothing.
    DataMgmt::TaxDataMgrHandle::getInstance().newTaxDataStore(main.getTaxDataStore());
    EXPECT_EQ(ui.saveQuestions, 0);
    EXPECT_FALSE(main.getTaxDataStore().isSaveNeeded());
}

} // namespace
} // namespace mainmodeltest
