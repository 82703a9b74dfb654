// A save AutoSave cannot make (the return has grown past what the program
// opens, the file is read-only) is told in the person's words, with what
// they can do, once for the same reason; the return stays open with its
// changes and the file as it was. A save the person asks for says the same.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnFileSettings.h"
#include "platform/testdriver/FileSystem.h"

namespace autosaverefusaltest {
namespace {

using namespace DataMgmt;
using datatiertest::MessageRecorder;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Lee.m06";
const Primitives::MVImmutableFormIdentifier kInfoWorksheet(92, false);

void setSizeLimit(int megabytes) {
    MavletConfiguration::getInstance().setIntegerProperty(PersistanceMgmt::ReturnFileSettings::kSizeLimitKey,
                                                          megabytes);
}

// Makes the return hold well over 1 MB: an import record of 10,000 notes.
void growPastOneMegabyte(const TaxDataStoreHandle& store) {
    TaxDataStore& body = *store.getBody();
    for (int line = 0; line < 10000; ++line)
        body.getEntryList(kEntryListImport)
            .addItem(body.getStringPool().addString(std::string(100, 'x')),
                     Primitives::MVImmutableFormIdentifier(0, false), 0, Primitives::MVImmutableIdentifier(0),
                     0, kEntryItemNote);
    body.getState()->dataChanged = true;
}

class AutoSaveRefusalTest : public datatiertest::StoreTest {
protected:
    TaxDataStoreHandle newReturn() {
        MessageRecorder created({1190});
        manager().newTaxDataStore(openStore());
        TaxDataStoreHandle store = created.seen.at(0).store;
        store.createTaxReturn(kFederalReturn).setFieldValue(kInfoWorksheet, 1, 1, "Lee", false);
        return store;
    }

    TaxDataStoreHandle savedReturn() {
        TaxDataStoreHandle store = newReturn();
        ui.fileToSaveAs = kPath;
        manager().save(store, true, false);
        return store;
    }

    static std::string recoveryFile() {
        return FileNameMgmt::FileNameDictionaryMgr::getInstance()
            .getFileNameDictionary()
            .getRecoveryFile()
            ->getDisplayName(-1);
    }
};

TEST_F(AutoSaveRefusalTest, AReturnTooLargeToSaveIsToldInWordsOnceAndNothingIsLost) {
    struct Case {
        const char* what;
        bool named;
        const char* begins; // the message's first words
        const char* advice; // what it tells the person to do
    } cases[] = {
        {"a saved return", true,
         "AutoSave did not save your return: it has grown too large to be saved automatically (it would make "
         "a "
         "file of 1.",
         "Your return is still open here with all your changes, and the file "
         "C:\\Users\\Pat\\Returns\\Lee.m06 "
         "keeps what was saved last. To keep your changes, make the return smaller: delete the forms, copies "
         "and itemized entries it does not need (imported transactions among them), then save it with File > "
         "Save."},
        {"a return never saved", false,
         "AutoSave did not save your return: it has grown too large to be saved automatically (it would make "
         "a "
         "file of 1.",
         "Your return is still open here with all your changes. To keep your changes, make the return "
         "smaller: "
         "delete the forms, copies and itemized entries it does not need (imported transactions among them), "
         "then save it with File > Save As...."},
    };
    for (const Case& c : cases) {
        setSizeLimit(64);
        TaxDataStoreHandle store = c.named ? savedReturn() : newReturn();
        const std::string file = c.named ? kPath : recoveryFile();
        const std::string before = c.named ? readFile(file) : "";
        growPastOneMegabyte(store);
        setSizeLimit(1);
        ui.shown.clear();

        EXPECT_NO_THROW(manager().save(store, false, true)) << c.what;
        ASSERT_EQ(ui.shown.size(), 1u) << c.what;
        const std::string told = ui.shown[0];
        EXPECT_TRUE(told.starts_with(c.begins)) << c.what << ": " << told;
        EXPECT_NE(told.find(" MB, larger than the 1 MB the program opens, and a return saved so could not be "
                            "opened again).\n\n" +
                            std::string(c.advice)),
                  std::string::npos)
            << c.what << ": " << told;
        EXPECT_EQ(told.find("Exception"), std::string::npos) << told;
        EXPECT_TRUE(store.isSaveNeeded()) << c.what;
        if (c.named)
            EXPECT_EQ(readFile(file), before) << c.what;
        else
            EXPECT_FALSE(std::filesystem::exists(testdriver::posixPath(file))) << c.what;

        // AutoSave meets it again at every turn: it is told once.
        manager().save(store, false, true);
        EXPECT_EQ(ui.shown.size(), 1u) << c.what;
        // Once a save succeeds, a refusal later is told again.
        setSizeLimit(64);
        manager().save(store, false, true);
        EXPECT_EQ(ui.shown.size(), 1u) << c.what;
        growPastOneMegabyte(store);
        setSizeLimit(1);
        manager().save(store, false, true);
        EXPECT_EQ(ui.shown.size(), 2u) << c.what;
        manager().newTaxDataStore(openStore());
    }
}

TEST_F(AutoSaveRefusalTest, AFileThatMayNotBeWrittenIsToldWithWhatToDoInstead) {
    TaxDataStoreHandle store = savedReturn();
    store.getTaxReturn(kFederalReturn).setFieldValue(kInfoWorksheet, 1, 1, "Kim", false);
    testdriver::setReadOnly(kPath, true);
    ui.shown.clear();
    EXPECT_NO_THROW(manager().save(store, false, true));
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{
                  "AutoSave did not save your return in " + std::string(kPath) +
                  ": the file is read-only.\n\nYour return is still open here with all your changes, and "
                  "the file was left as it was. To keep your changes, choose Save As... on the File "
                  "menu and save the return in another folder or under another name."});
    EXPECT_TRUE(store.isSaveNeeded());
    manager().save(store, false, true);
    EXPECT_EQ(ui.shown.size(), 1u) << "told once";
    testdriver::setReadOnly(kPath, false);
}

TEST_F(AutoSaveRefusalTest, ASaveThePersonAsksForSaysWhatToDoWithAReturnTooLarge) {
    TaxDataStoreHandle store = savedReturn();
    growPastOneMegabyte(store);
    setSizeLimit(1);
    ui.shown.clear();
    store.save(true);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0].starts_with("Your return could not be saved in " + std::string(kPath) +
                                        ": it would make a file of 1."))
        << ui.shown[0];
    EXPECT_TRUE(ui.shown[0].ends_with(" MB, larger than the 1 MB the program opens, and a return saved so "
                                      "could not be opened again.\n\nThe "
                                      "return is still open with your changes, and the file was left as it "
                                      "was. To save it, make the return "
                                      "smaller: delete the forms, copies and itemized entries it does not "
                                      "need (imported transactions among "
                                      "them), then save it again."))
        << ui.shown[0];
    EXPECT_TRUE(store.isSaveNeeded());
}

} // namespace
} // namespace autosaverefusaltest
