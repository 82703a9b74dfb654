#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/persistence/TaxDataStoreManager.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using namespace DataMgmt;
using datatiertest::MessageRecorder;

std::string returnFile(const std::string& name) {
    return "C:\\Users\\Pat\\Returns\\" + name + ".m06";
}

class DataStoreCommandsTest : public datatiertest::StoreTest {
protected:
    // A new open store holding a federal return, as the program makes one.
    TaxDataStoreHandle newReturn() {
        MessageRecorder created({1190});
        manager().newTaxDataStore(openStore());
        EXPECT_EQ(created.seen.size(), 1u);
        if (created.seen.empty())
            return TaxDataStoreHandle();
        TaxDataStoreHandle store = created.seen[0].store;
        store.createTaxReturn(kFederalReturn);
        return store;
    }

    // A new return saved under the name.
    TaxDataStoreHandle savedReturn(const std::string& name) {
        TaxDataStoreHandle store = newReturn();
        ui.fileToSaveAs = returnFile(name);
        manager().save(store, true, false);
        return store;
    }

    std::vector<std::string> recentReturns() {
        std::vector<std::string> names;
        for (TaxDataStoreIDIter ids = MavletConfiguration::getInstance().getMRUTaxDataStoreIDs();
             !ids.atEOL(); ids.next())
            names.push_back(ids.getTaxDataStoreID()->getDisplayName(-1));
        return names;
    }
};

TEST_F(DataStoreCommandsTest, ANewStoreIsOpenEmptyAndUntitled) {
    MessageRecorder recorder({1190, 1191, 1234});
    manager().newTaxDataStore(TaxDataStoreHandle());
    ASSERT_EQ(recorder.ids(), std::vector<short>{1190});
    const TaxDataStoreHandle store = recorder.seen[0].store;
    ASSERT_FALSE(store.isEmpty());
    EXPECT_TRUE(store.getID()->isTemporary());
    EXPECT_EQ(store.getDisplayName(-1), "Untitled");
    EXPECT_TRUE(store.getTaxReturns().atEOL());
    EXPECT_FALSE(manager().isValidStorage(store));
    TaxDataStoreHandleIter stores = manager().getTaxDataStores();
    ASSERT_FALSE(stores.atEOL());
    EXPECT_TRUE(stores.getTaxDataStoreHandle() == store);
    EXPECT_TRUE(ui.asked.empty()); // nothing to save yet
    EXPECT_EQ(ui.recentFormsCleared, 1);
}

TEST_F(DataStoreCommandsTest, TheSaveQuestionCanStopANewStore) {
    const TaxDataStoreHandle store = newReturn();
    ASSERT_TRUE(store.isSaveNeeded());
    MessageRecorder recorder({1190});
    ui.saveAnswer = false;
    manager().newTaxDataStore(store);
    EXPECT_EQ(ui.asked, std::vector<std::string>{"askSaveExistingReturn"});
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(openStore() == store);

    ui.saveAnswer = true;
    manager().newTaxDataStore(store);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_FALSE(openStore() == store);
}

TEST_F(DataStoreCommandsTest, OpeningAsksForTheFileAndShowsWhyOneFails) {
    const TaxDataStoreHandle saved = savedReturn("Pat");
    MessageRecorder recorder({1191});

    ui.fileToOpen = "";
    manager().openTaxDataStore(saved);
    ui.fileToOpen = returnFile("missing");
    manager().openTaxDataStore(saved);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{"The return file " + returnFile("missing") +
                                       " cannot be found: it may have been moved, renamed or deleted."});

    ui.fileToOpen = returnFile("Pat");
    manager().openTaxDataStore(saved);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_TRUE(openStore() == recorder.seen[0].store);
    EXPECT_EQ(recorder.seen[0].store.getDisplayName(-1), returnFile("Pat"));
    EXPECT_TRUE(manager().isValidStorage(recorder.seen[0].store));
}

TEST_F(DataStoreCommandsTest, SavingATemporaryStoreAsksForAFileOnlyWhenInteractive) {
    TaxDataStoreHandle store = newReturn();
    manager().save(store, false, false);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_TRUE(store.isSaveNeeded());

    ui.fileToSaveAs = ""; // cancelled
    manager().save(store, true, true);
    EXPECT_EQ(ui.asked, std::vector<std::string>{"saveReturnAs"});
    EXPECT_FALSE(manager().isValidStorage(store));

    ui.fileToSaveAs = returnFile("Pat");
    manager().save(store, true, true);
    EXPECT_TRUE(manager().isValidStorage(store));
    EXPECT_TRUE(testdriver::fileExists(returnFile("Pat")));
    EXPECT_EQ(*manager().getDynamicText(store.getTaxReturn(kFederalReturn), 5), "Pat.m06");

    // Saved and unchanged: only-when-needed writes nothing.
    testdriver::writeFile(returnFile("Pat"), "left alone");
    manager().save(store, true, true);
    EXPECT_EQ(testdriver::readFile(returnFile("Pat")), "left alone");
    // What wrote the file meanwhile is asked about; replaced, the file is written.
    ui.threeButtonAnswers = {0};
    manager().save(store, true, false);
    EXPECT_NE(testdriver::readFile(returnFile("Pat")), "left alone");
}

// AutoSave keeps a return that has no file yet in the recovery file of the
// returns folder, and it still asks to be saved. The next start offers it
// back as a return without a name; it goes once the return is saved under
// a name, or when the person declines it or closes the return unsaved.
TEST_F(DataStoreCommandsTest, AutoSaveKeepsANewReturnInTheRecoveryFileUntilItIsSavedOrDeclined) {
    const std::string recovery = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                     .getFileNameDictionary()
                                     .getRecoveryFile()
                                     ->getDisplayName(-1);
    const Primitives::MVImmutableFormIdentifier taxpayer(92, false);
    const auto typeIntoANewReturn = [&](const std::string& name) {
        TaxDataStoreHandle store = newReturn();
        store.getTaxReturn(kFederalReturn).setFieldValue(taxpayer, 1, 1, name, false);
        manager().save(store, false, true);
        EXPECT_TRUE(testdriver::fileExists(recovery));
        EXPECT_TRUE(store.isSaveNeeded()) << "kept is not saved";
        EXPECT_TRUE(store.getID()->isTemporary());
        return store;
    };
    const auto firstName = [](TaxDataStoreHandle store) {
        return store.getTaxReturn(kFederalReturn)
            .getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false), 1,
                              Primitives::MVImmutableIdentifier(1));
    };

    // Offered and taken: the return comes back as it was typed, and goes on
    // asking to be saved; saved under a name, the recovery file goes.
    typeIntoANewReturn("Robin");
    MessageRecorder opened({1191});
    EXPECT_TRUE(manager().offerRecoveredReturn(openStore()));
    ASSERT_EQ(opened.seen.size(), 1u);
    TaxDataStoreHandle recovered = opened.seen[0].store;
    EXPECT_EQ(firstName(recovered), "Robin");
    EXPECT_TRUE(recovered.getID()->isTemporary());
    EXPECT_TRUE(recovered.isSaveNeeded());
    EXPECT_TRUE(testdriver::fileExists(recovery)) << "gone before the return was saved";
    ui.fileToSaveAs = returnFile("Robin");
    manager().save(recovered, true, false);
    EXPECT_FALSE(testdriver::fileExists(recovery));
    EXPECT_FALSE(manager().offerRecoveredReturn(openStore())) << "nothing is left to offer";

    // Declined at the start: it goes, and the open return stays.
    typeIntoANewReturn("Sam");
    const TaxDataStoreHandle sam = openStore();
    ui.messageAnswer = 0;
    EXPECT_FALSE(manager().offerRecoveredReturn(sam));
    EXPECT_FALSE(testdriver::fileExists(recovery));
    EXPECT_TRUE(openStore() == sam);

    // Closed unsaved after the save question: it goes with the return.
    ui.messageAnswer = 1;
    typeIntoANewReturn("Lee");
    newReturn();
    EXPECT_FALSE(testdriver::fileExists(recovery));

    // A password-protected return is kept sealed with its password.
    TaxDataStoreHandle guarded = typeIntoANewReturn("Kim");
    ui.setPasswords = {"secret words"};
    ui.fileToSaveAs = ""; // the protection is set; the first save is cancelled
    guarded.passwordProtect();
    manager().save(guarded, false, true);
    EXPECT_EQ(testdriver::readFile(recovery).find("Kim"), std::string::npos) << "kept in the clear";
    ui.filePasswords = {"secret words"};
    ASSERT_TRUE(manager().offerRecoveredReturn(openStore()));
    EXPECT_EQ(firstName(openStore()), "Kim");
}

TEST_F(DataStoreCommandsTest, TheRecentReturnsKeepTheFourLatestFirst) {
    for (const char* name : {"A", "B", "C", "D", "E"})
        savedReturn(name);
    EXPECT_EQ(recentReturns(),
              (std::vector<std::string>{returnFile("E"), returnFile("D"), returnFile("C"), returnFile("B")}));

    // Opening a return puts it first, without a second entry.
    ui.fileToOpen = returnFile("C");
    manager().openTaxDataStore(openStore());
    EXPECT_EQ(recentReturns(),
              (std::vector<std::string>{returnFile("C"), returnFile("E"), returnFile("D"), returnFile("B")}));

    // The list is kept with the program settings.
    MavletConfiguration::getInstance().save(1);
    MavletConfiguration::freeInstance();
    MavletConfiguration::initInstance(PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    EXPECT_EQ(recentReturns().front(), returnFile("C"));
}

TEST_F(DataStoreCommandsTest, ARecentReturnOpensByItsPlaceInTheList) {
    for (const char* name : {"A", "B", "C"})
        savedReturn(name);
    MessageRecorder recorder({1234});
    manager().openRecentTaxDataStoreCmd(openStore(), 1);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].store.getDisplayName(-1), returnFile("B"));
    EXPECT_TRUE(openStore() == recorder.seen[0].store);
    EXPECT_EQ(recentReturns().front(), returnFile("B"));

    for (int index : {3, -1})
        try {
            manager().openRecentTaxDataStoreCmd(openStore(), index);
            ADD_FAILURE() << "opened entry " << index;
        } catch (const Exceptions::MavletException& failure) {
            EXPECT_EQ(failure.getErrorText(), "Attempt to read past the end of the iterator.");
        }

    testdriver::writeFile(returnFile("C"),
                          "<mavlet-return format=\"1\" tax-year=\"2006\"><return type=\"9\"/>"
                          "</mavlet-return>");
    const int before = static_cast<int>(recorder.seen.size());
    try {
        manager().openRecentTaxDataStoreCmd(openStore(), 1, false);
        ADD_FAILURE() << "a return of a type not installed opened";
    } catch (const Exceptions::MavletException& failure) {
        EXPECT_NE(failure.getErrorText().find(" is not installed"), std::string::npos);
    }
    EXPECT_EQ(static_cast<int>(recorder.seen.size()), before);
}

TEST_F(DataStoreCommandsTest, ACancelledSaveQuestionLeavesTheRecentReturnUnopened) {
    savedReturn("A");
    TaxDataStoreHandle changed = openStore();
    changed.getTaxReturn(kFederalReturn).setStringProperty("ui_prop_note", "changed");
    MessageRecorder recorder({1234});
    ui.saveAnswer = false;
    manager().openRecentTaxDataStoreCmd(changed, 0);
    EXPECT_TRUE(recorder.seen.empty());
    manager().openRecentTaxDataStoreCmd(changed, 0, false); // not interactive: no question
    EXPECT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(ui.asked.back(), "askSaveExistingReturn");
}

TEST_F(DataStoreCommandsTest, TheFileOfTheCommandLineIsTheMostRecentReturn) {
    savedReturn("A");
    MavletConfiguration::getInstance().save(1);
    MavletConfiguration::freeInstance();
    const std::string option = "-file:" + returnFile("Startup");
    char program[] = "Mavlet.exe";
    std::vector<char> argument(option.begin(), option.end());
    argument.push_back('\0');
    char* argv[] = {program, argument.data(), nullptr};
    Utils::UtilitiesMgr::initInstance(2, argv, "");
    MavletConfiguration::initInstance(PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    EXPECT_EQ(recentReturns(), (std::vector<std::string>{returnFile("Startup"), returnFile("A")}));
    savedReturn("B");
    EXPECT_EQ(recentReturns(),
              (std::vector<std::string>{returnFile("B"), returnFile("Startup"), returnFile("A")}));
}

} // namespace
