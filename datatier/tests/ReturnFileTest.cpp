#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/persistence/ReturnCipher.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "datatier/persistence/TaxDataStoreManager.h"
#include "datatier/persistence/WholeFile.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using namespace DataMgmt;
using datatiertest::MessageRecorder;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Pat's Taxes.m06";

using datatiertest::fileId;

// One filled store that was never saved.
class ReturnFileTest : public datatiertest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = TaxDataStoreHandle(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        datatiertest::fillSampleReturn(store);
    }

    void saveAs(const std::string& path) {
        ui.fileToSaveAs = path;
        ASSERT_TRUE(store.saveAs());
    }

    // Opens the file as the user would, answering the password dialog with
    // the passwords given; the store opened, or an empty one.
    TaxDataStoreHandle reopen(const std::string& path, std::vector<std::string> passwords = {}) {
        MessageRecorder opened({1191});
        ui.filePasswords = std::move(passwords);
        manager().openTaxDataStore(TaxDataStoreHandle(), path);
        if (opened.seen.empty())
            return TaxDataStoreHandle();
        EXPECT_EQ(opened.seen.size(), 1u);
        return opened.seen[0].store;
    }

    TaxDataStoreHandle store;
};

TEST_F(ReturnFileTest, ASavedStoreReopensWithEveryFormCopyFieldMarkAndProperty) {
    MessageRecorder recorder({1213});
    saveAs(kPath);
    EXPECT_EQ(recorder.ids(), std::vector<short>{1213});
    EXPECT_EQ(ui.titleUpdates, 1);
    EXPECT_FALSE(store.isSaveNeeded());
    EXPECT_FALSE(store.getID()->isTemporary());
    EXPECT_EQ(store.getDisplayName(-1), kPath);

    const std::string bytes = readFile(kPath);
    EXPECT_EQ(
        bytes.rfind(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mavlet-return format=\"1\" tax-year=\"2006\">", 0),
        0u);
    EXPECT_FALSE(testdriver::fileExists(std::string(kPath) + ".tmp"));

    const TaxDataStoreHandle opened = reopen(kPath);
    ASSERT_FALSE(opened.isEmpty());
    datatiertest::expectSameStores(store, opened);
    EXPECT_FALSE(opened.isSaveNeeded());
    EXPECT_FALSE(opened.isCalcNeeded());
    EXPECT_FALSE(opened.isPasswordProtected());
    EXPECT_EQ(opened.getDisplayName(-1), kPath);
    EXPECT_TRUE(openStore() == opened);

    // Written again unchanged, the file is the same byte for byte.
    TaxDataStoreHandle again = opened;
    again.save(false);
    EXPECT_EQ(readFile(kPath), bytes);
}

TEST_F(ReturnFileTest, AFailedRenameLeavesTheOldFileAndTheStoreUnsaved) {
    saveAs(kPath);
    const std::string saved = readFile(kPath);
    store.getTaxReturn(kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, "Chris", false);

    testdriver::setReadOnly(kPath, true); // the move over the old file fails
    EXPECT_THROW(store.save(false), Exceptions::MavletException);
    EXPECT_EQ(readFile(kPath), saved);
    EXPECT_FALSE(testdriver::fileExists(std::string(kPath) + ".tmp"));
    EXPECT_TRUE(store.isSaveNeeded());

    testdriver::setReadOnly(kPath, false);
    store.save(false);
    EXPECT_FALSE(store.isSaveNeeded());
    EXPECT_EQ(reopen(kPath)
                  .getTaxReturn(kFederalReturn)
                  .getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false), 1, 1),
              "Chris");
}

TEST_F(ReturnFileTest, ACrashBeforeTheRenameLeavesTheOldFileToOpen) {
    saveAs(kPath);
    const std::string saved = readFile(kPath);
    // The program dies once the new file is written and before it replaces the old one.
    auto dies = [](const std::string&, const std::string&) -> bool { throw std::runtime_error("crash"); };
    EXPECT_THROW(PersistanceMgmt::WholeFile::writeReplacing(kPath, "half", dies), std::runtime_error);
    EXPECT_EQ(readFile(kPath), saved);

    const TaxDataStoreHandle opened = reopen(kPath);
    ASSERT_FALSE(opened.isEmpty());
    datatiertest::expectSameStores(store, opened);
}

TEST_F(ReturnFileTest, AProtectedFileHidesItsDataAndOpensOnlyWithItsPassword) {
    saveAs(kPath);
    ui.setPasswords = {"s3cret words"};
    store.passwordProtect();
    EXPECT_TRUE(store.isPasswordProtected());
    EXPECT_FALSE(store.isSaveNeeded());
    EXPECT_TRUE(store.verifyPassword("s3cret words"));

    const std::string sealed = readFile(kPath);
    EXPECT_EQ(sealed.rfind("MVRETSEC", 0), 0u);
    for (const char* clear : {"Pat", "52000", "123-45-6789", "O'Neil", "Estimates", "CURRENT_TOPIC_PATH",
                              "mavlet-return", "s3cret"})
        EXPECT_EQ(sealed.find(clear), std::string::npos) << clear;

    // A wrong password: nothing opens and nothing is said beyond the dialog's own words.
    const TaxDataStoreHandle before = openStore();
    EXPECT_TRUE(reopen(kPath, {"one"}).isEmpty());
    EXPECT_TRUE(openStore() == before);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(reopen(kPath, {}).isEmpty()); // the dialog cancelled

    TaxDataStoreHandle opened = reopen(kPath, {"s3cret words"});
    ASSERT_FALSE(opened.isEmpty());
    datatiertest::expectSameStores(store, opened);
    EXPECT_TRUE(opened.isPasswordProtected());

    // Saved again it stays sealed, under a new nonce.
    opened.save(false);
    const std::string resealed = readFile(kPath);
    EXPECT_EQ(resealed.rfind("MVRETSEC", 0), 0u);
    EXPECT_NE(resealed, sealed);
    EXPECT_FALSE(reopen(kPath, {"s3cret words"}).isEmpty());

    // An empty password removes the protection.
    ui.setPasswords = {""};
    opened.passwordProtect();
    EXPECT_FALSE(opened.isPasswordProtected());
    EXPECT_EQ(readFile(kPath).rfind("<?xml", 0), 0u);
}

TEST_F(ReturnFileTest, AChangedProtectedFileDoesNotOpen) {
    saveAs(kPath);
    ui.setPasswords = {"pw"};
    store.passwordProtect();
    const std::string sealed = readFile(kPath);

    std::string document = sealed;
    document[sealed.size() / 2] ^= 0x01; // the encrypted document
    writeFile(kPath, document);
    EXPECT_TRUE(reopen(kPath, {"pw"}).isEmpty());

    std::string header = sealed;
    header[20] ^= 0x01; // the salt, which the tag covers too
    writeFile(kPath, header);
    EXPECT_TRUE(reopen(kPath, {"pw"}).isEmpty());

    std::string iterations = sealed;
    iterations[10] = 0x7F; // an absurd iteration count is refused before any key is made
    writeFile(kPath, iterations);
    EXPECT_TRUE(reopen(kPath, {"pw"}).isEmpty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], "The protected return file is damaged.");
}

TEST_F(ReturnFileTest, DamagedFilesFailWithTheDataTiersException) {
    const std::string head = "<?xml version=\"1.0\"?><mavlet-return format=\"1\" tax-year=\"2006\">";
    const std::string tail = "</mavlet-return>";
    struct Case {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"", "is damaged"},
        {"MVRETSEC", "is damaged"},
        {"<other/>", "is not a return file"},
        {"<mavlet-return format=\"2\" tax-year=\"2007\"/>", "newer version"},
        {"<mavlet-return format=\"1\"/>", "no tax year"},
        {head + "<return type=\"1\"><return/></return>" + tail, "\"return\" stands where \"form\" belongs"},
        {head + "<return type=\"x\"/>" + tail, "\"type\""},
        {head + "<return type=\"1\"/><return type=\"1\"/>" + tail, "given twice"},
        {head + "<return type=\"7\" abbreviation=\"ny\"/>" + tail, "The ny return of "},
        {head + "<return type=\"1\"><form id=\"4711\" copy=\"1\"/></return>" + tail, "form 4711"},
        {head + "<return type=\"1\"><form id=\"10297\" copy=\"1\"/></return>" + tail, "form 10297"},
        {head + "<return type=\"1\"><form id=\"52\" copy=\"31\"/></return>" + tail, "\"copy\""},
        {head + "<return type=\"1\"><form id=\"52\" copy=\"2\"/><form id=\"52\" copy=\"2\"/></return>" + tail,
         "given twice"},
        {head + "<return type=\"1\"><form id=\"92\" copy=\"1\"><field id=\"99999\"/></form></return>" + tail,
         "field 99999"},
        {head +
             "<return type=\"1\"><form id=\"92\" copy=\"1\"><field id=\"1\" "
             "value-hex=\"4\"/></form></return>" +
             tail,
         "not hexadecimal"},
        {head +
             "<return type=\"1\"><form id=\"92\" copy=\"1\"><field id=\"1\" "
             "imported=\"yes\"/></form></return>" +
             tail,
         "\"imported\""},
        {head + "<return type=\"1\"><property key=\"k\"/></return>" + tail, "either a number or a text"},
        {head + "<return type=\"1\"><property key=\"k\" number=\"40000\"/></return>" + tail, "\"number\""},
        {head +
             "<return type=\"1\"><form id=\"92\" copy=\"1\"><field id=\"1\"><item cents=\"1e3\"/></field>"
             "</form></return>" +
             tail,
         "\"cents\""},
        {head + "<return type=\"1\">" + tail, "is damaged"},
    };
    for (const Case& c : cases) {
        writeFile(kPath, c.bytes);
        try {
            PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
            ADD_FAILURE() << "accepted: " << c.bytes;
        } catch (const Exceptions::MavletException& failure) {
            EXPECT_NE(failure.getErrorText().find(c.says), std::string::npos)
                << c.bytes << "\n -> " << failure.getErrorText();
        }
    }

    // Opened by the user, a damaged file is shown and the open store stays.
    MessageRecorder opened({1191});
    writeFile(kPath, head + "<return type=\"7\"/>" + tail);
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    EXPECT_TRUE(opened.seen.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].find(" is not installed."), std::string::npos);
}

TEST_F(ReturnFileTest, EveryTruncationOfAFileFailsCleanly) {
    saveAs(kPath);
    const std::string plain = readFile(kPath);
    for (std::size_t length = 0; length < plain.size(); length += 7) {
        writeFile(kPath, plain.substr(0, length));
        EXPECT_THROW(PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog()),
                     Exceptions::MavletException)
            << length;
    }

    writeFile(kPath, plain);
    ui.setPasswords = {"pw"};
    store.passwordProtect();
    const std::string sealed = readFile(kPath);
    PersistanceMgmt::ReturnKey::Salt salt;
    std::uint32_t iterations = 0;
    PersistanceMgmt::SealedFile::readHeader(sealed, salt, iterations);
    const PersistanceMgmt::ReturnKey key = PersistanceMgmt::ReturnKey::fromPassword("pw", salt, iterations);
    std::string document;
    ASSERT_TRUE(PersistanceMgmt::SealedFile::open(sealed, key, document));
    for (std::size_t length = 0; length < sealed.size(); length += 11) {
        try {
            EXPECT_FALSE(PersistanceMgmt::SealedFile::open(sealed.substr(0, length), key, document))
                << length;
        } catch (const Exceptions::MavletException& failure) {
            EXPECT_EQ(failure.getErrorText(), "The protected return file is damaged.") << length;
        }
    }
}

TEST_F(ReturnFileTest, TheStoreManagerLoadsWithAPasswordOrAnswersAnEmptyStore) {
    saveAs(kPath);
    TaxDataStoreManager& stores = TaxDataMgr::getInstance().getStoreManager();
    const TaxDataStoreHandle plain = stores.openTaxDataStore(TaxDataStoreHandle(), fileId(kPath),
                                                             TaxDataStoreManager::kOpenReturn, "", "", "");
    ASSERT_FALSE(plain.isEmpty());
    datatiertest::expectSameStores(store, plain);

    ui.setPasswords = {"pw"};
    store.passwordProtect();
    EXPECT_TRUE(stores.openTaxDataStore(TaxDataStoreHandle(), fileId(kPath), 1, kPath, kPath, "").isEmpty());
    EXPECT_TRUE(
        stores.openTaxDataStore(TaxDataStoreHandle(), fileId("C:\\none.m06"), 1, "", "", "").isEmpty());

    // Last year's return becomes a new, unsaved return beside it, still protected.
    const std::string lastYearPath = "C:\\Users\\Pat\\Returns\\Pat's Taxes.m05";
    writeFile(lastYearPath, readFile(kPath));
    const TaxDataStoreHandle lastYear = stores.openTaxDataStore(
        TaxDataStoreHandle(), fileId(lastYearPath), TaxDataStoreManager::kOpenLastYearReturn, "", "", "pw");
    ASSERT_FALSE(lastYear.isEmpty());
    EXPECT_TRUE(lastYear.getID()->isTemporary());
    EXPECT_EQ(lastYear.getID()->getFileName()->getDisplayName(-1), kPath);
    EXPECT_TRUE(lastYear.isPasswordProtected());

    stores.adoptTaxDataStore(TaxDataStoreHandle(), lastYear);
    EXPECT_TRUE(openStore() == lastYear);
    EXPECT_EQ(ui.recentFormsCleared, 1);
}

} // namespace
