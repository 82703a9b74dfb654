#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <stdexcept>
#include <string>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/FormLines.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/DamagedFile.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/persistence/ReturnAdmission.h"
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
using datatiertest::filesBeside;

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
    // It ends with the digest of everything before it, and only its owner may read it.
    const std::size_t digest = bytes.rfind("<?mavlet-digest sha256=\"");
    ASSERT_NE(digest, std::string::npos);
    EXPECT_EQ(bytes.size() - digest, std::string("<?mavlet-digest sha256=\"\"?>\n").size() + 64);
    EXPECT_EQ(std::filesystem::status(testdriver::posixPath(kPath)).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(filesBeside(kPath), std::vector<std::string>{"Pat's Taxes.m06"});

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
    EXPECT_EQ(filesBeside(kPath), std::vector<std::string>{"Pat's Taxes.m06"});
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
    EXPECT_EQ(sealed.substr(8, 6), std::string("\x02\x01\x00\x01\x86\xA0", 6)) << "format 2, 100,000 rounds";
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

// Documents without a digest, as files written before digests were kept:
// what the strict reading refuses, with the line it names. "Damaged" marks
// the refusals a backup may help with.
TEST_F(ReturnFileTest, StrictReadingRefusesWhatTheFormatDoesNotHoldAndNamesTheLine) {
    const std::string head = "<?xml version=\"1.0\"?>\n<mavlet-return format=\"1\" tax-year=\"2006\">\n";
    const std::string tail = "\n</mavlet-return>\n";
    const std::string federal = head + "<return type=\"1\">\n";
    const std::string w2 = federal + "<form id=\"52\" copy=\"1\">\n";
    const std::string end = "\n</return>" + tail;
    const std::string formEnd = "\n</form>" + end;
    struct Case {
        std::string bytes;
        std::string says;
        bool damaged;
    } cases[] = {
        {"", "is damaged: it is empty.", true},
        {"MVRETSEC", "The protected return file " + std::string(kPath) + " is damaged.", true},
        {"<other/>", "is not a return file", false},
        {"Dear tax office,\nmy wages were 60450.\n", "is not a return file of this program.", false},
        {"<mavlet-return format=\"2\" tax-year=\"2007\"/>", "newer version", false},
        {"<mavlet-return format=\"1\"/>", "is damaged at line 1: it names no tax year.", true},
        {"<mavlet-return format=\"1\" tax-year=\"20o6\"/>",
         "is damaged at line 1: \"tax-year\" of a \"mavlet-return\" element is \"20o6\".", true},
        {"<mavlet-return format=\"1\" tax-year=\"06\"/>",
         "is damaged at line 1: \"tax-year\" of a \"mavlet-return\" element is \"06\".", true},
        {"<mavlet-return format=\"1\" tax-year=\"2006\" owner=\"x\"/>",
         "line 1: a \"mavlet-return\" element has an attribute \"owner\", which it does not take.", true},
        {federal + "<return/>" + end, "line 4: an element \"return\" stands where \"form\" belongs.", true},
        {head + "<return type=\"x\"/>" + tail, "line 3: \"type\" of a \"return\" element is \"x\".", true},
        {head + "<return type=\"1\"/>\n<return type=\"1\"/>" + tail,
         "line 4: the return of type 1 is given twice.", true},
        {head + "<return type=\"7\" abbreviation=\"ny\"/>" + tail, "The ny return of ", false},
        {federal + "<form id=\"4711\" copy=\"1\"/>" + end, "form 4711", false},
        {federal + "<form id=\"10297\" copy=\"1\"/>" + end, "form 10297", false},
        {federal + "<form id=\"52\" copy=\"31\"/>" + end, "line 4: \"copy\" of a \"form\" element is \"31\".",
         true},
        {federal + "<form id=\"52\" copy=\"2\"/>\n<form id=\"52\" copy=\"2\"/>" + end,
         "line 5: copy 2 of form 52 is given twice.", true},
        {w2 + "<field id=\"99999\"/>" + formEnd, "field 99999", false},
        {w2 + "<field id=\"10\" value=\"1\"/>\n<field id=\"10\" value=\"2\"/>" + formEnd,
         "line 6: field 10 of form 52 is given twice.", true},
        {w2 + "<field id=\"10\" value-hex=\"4\"/>" + formEnd, "line 5: \"value-hex\" is not hexadecimal.",
         true},
        {w2 + "<field id=\"10\" imported=\"yes\"/>" + formEnd,
         "line 5: \"imported\" of a \"field\" element is \"yes\".", true},
        {w2 + "<field id=\"10\" valeu=\"52000\"/>" + formEnd,
         "line 5: a \"field\" element has an attribute \"valeu\", which it does not take.", true},
        {w2 + "<field id=\"10\" value=\"1\">\n<item cents=\"1e3\"/>\n</field>" + formEnd,
         "line 6: \"cents\" of a \"item\" element is \"1e3\".", true},
        {w2 + "<item cents=\"1\"/>" + formEnd, "line 5: an element \"item\" stands where \"field\" belongs.",
         true},
        {federal + "<property key=\"k\"/>" + end, "line 4: the property k needs either a number or a text.",
         true},
        {federal + "<property key=\"k\" number=\"40000\"/>" + end, "\"number\"", true},
        {federal + "<property key=\"k\" number=\"1\">\n<form id=\"52\" copy=\"1\"/>\n</property>" + end,
         "line 5: an element \"form\" stands inside a \"property\" element, which holds none.", true},
        {federal + "wages 52000" + end, "line 4: the text \"wages 52000\" stands between the elements.",
         true},
        {federal + "<![CDATA[x]]>" + end, "the text \"x\" stands between the elements.", true},
        {federal + "<?note x?>" + end, "line 4: the document holds markup a return file has none of", true},
        {w2 + "<field id=\"10\" value=\"&wages;\"/>" + formEnd, "is damaged at line 5: ", true},
        {w2 + "<field id=\"10\" id=\"11\"/>" + formEnd, "is damaged at line 5: ", true},
        {"<!DOCTYPE r [<!ENTITY a \"b\">]>\n<mavlet-return/>", "line 1: a document type declaration", true},
        {federal, "is damaged at line 3: ", true},
        {head + "</mavlet-return>\n<?mavlet-digest sha256=\"00\"?>\n",
         "line 4: its check value is not in order.", true},
        {head + "</mavlet-return>\n<?mavlet-digest sha256=\"" + std::string(64, '0') + "\"?>\n",
         "is damaged: its contents differ from what was saved.", true},
    };
    for (const Case& c : cases) {
        writeFile(kPath, c.bytes);
        try {
            PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
            ADD_FAILURE() << "accepted: " << c.bytes;
        } catch (const Exceptions::MavletException& failure) {
            EXPECT_NE(failure.getErrorText().find(c.says), std::string::npos)
                << c.bytes << "\n -> " << failure.getErrorText();
            EXPECT_EQ(dynamic_cast<const PersistanceMgmt::DamagedFile*>(&failure) != nullptr, c.damaged)
                << failure.getErrorText();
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
    writeFile(lastYearPath, PersistanceMgmt::SealedFile::seal(
                                PersistanceMgmt::ReturnFile::writeDocument(*store.getBody(), 2005),
                                store.getBody()->getFile().key));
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

// A return file as a hand may have edited it, given a fresh digest: one
// value of the taxpayer worksheet and the W-2 replaced.
std::string editedReturn(int form, int field, const std::string& value) {
    std::string fields92 = "<field id=\"1\" value=\"Pat\"/><field id=\"7\" value=\"123-45-6789\"/>"
                           "<field id=\"24\" value=\"62701\"/>";
    std::string fields52 = "<field id=\"10\" value=\"60450\"/><field id=\"11\" value=\"5000\"/>";
    std::string& fields = form == 92 ? fields92 : fields52;
    const std::string id = "<field id=\"" + std::to_string(field) + "\" value=\"";
    const std::size_t at = fields.find(id) + id.size();
    fields.replace(at, fields.find('"', at) - at, value);
    return PersistanceMgmt::ReturnFile::withDigest(
        "<?xml version=\"1.0\"?>\n<mavlet-return format=\"1\" tax-year=\"2006\">\n<return type=\"1\">\n"
        "<form id=\"92\" copy=\"1\">" +
        fields92 + "</form>\n<form id=\"52\" copy=\"1\">" + fields52 +
        "</form>\n</return>\n</mavlet-return>\n");
}

// Every value is read as its field takes a typed entry: what the field
// would refuse is left out and the person told which field held what and
// why, the rest of the return opening; with nobody to tell (printing from
// the command line) the file is refused, naming the field.
TEST_F(ReturnFileTest, ValuesTheirFieldsWouldRefuseAreLeftOutAndToldOrRefuseTheFile) {
    struct Case {
        int form, field;
        std::string value;
        std::string field_named;
        std::string reason;
    } cases[] = {
        {92, 7, "123,45-6789", "Taxpayer Information, line 2, Your social security number",
         "Blank or invalid SSN"},
        {52, 10, "1e9", "W-2 (copy 1), box 1, Wages, tips, other compensation",
         "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {52, 10, "-60450", "W-2 (copy 1), box 1, Wages", "cannot be negative."},
        {52, 10, "12345678901234567890123", "W-2 (copy 1), box 1, Wages",
         "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {52, 10, "6O450", "W-2 (copy 1), box 1, Wages",
         "Please enter an amount in dollars, such as 1,234 or 1,234.56."},
        {92, 24, "12x4", "Taxpayer Information, line 8, Zip code", "Please enter a zip code."},
    };
    const Primitives::MVImmutableFormIdentifier taxpayer(92, false), w2(52, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        writeFile(kPath, editedReturn(c.form, c.field, c.value));
        ui.shown.clear();
        TaxDataStoreHandle opened = reopen(kPath);
        ASSERT_FALSE(opened.isEmpty());
        ASSERT_EQ(ui.shown.size(), 1u);
        const std::string& told = ui.shown[0];
        EXPECT_NE(told.find(c.field_named), std::string::npos) << told;
        EXPECT_NE(told.find("\"" + c.value.substr(0, 30)), std::string::npos) << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        const TaxReturnHandle federal = opened.getTaxReturn(kFederalReturn);
        EXPECT_EQ(federal.getFieldAsString(c.form == 92 ? taxpayer : w2, 1, c.field), "");
        EXPECT_EQ(federal.getFieldAsString(taxpayer, 1, 1), "Pat") << "the rest opens";
        EXPECT_TRUE(opened.isSaveNeeded());

        const TaxDataStorePtr body =
            PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
        try {
            PersistanceMgmt::ReturnAdmission::admitValues(*body, nullptr, false, kPath);
            ADD_FAILURE() << "admitted";
        } catch (const Exceptions::MavletException& refusal) {
            EXPECT_NE(refusal.getErrorText().find(c.field_named), std::string::npos)
                << refusal.getErrorText();
            EXPECT_NE(refusal.getErrorText().find(c.reason), std::string::npos) << refusal.getErrorText();
        }
    }

    // A value the field takes is kept as the field keeps a typed one, without a word.
    writeFile(kPath, editedReturn(52, 10, "60,450"));
    ui.shown.clear();
    TaxDataStoreHandle opened = reopen(kPath);
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(opened.getTaxReturn(kFederalReturn).getTaxForm(w2, 1).getFormField(10).body("test").getValue(),
              "60450");
}

// A file that cannot be written keeps its old contents and the store its
// changes: saving from the program tells why and what to do, Save As to
// another file writes it there.
TEST_F(ReturnFileTest, SavingOntoAReadOnlyFileTellsWhyAndSaveAsWritesElsewhere) {
    saveAs(kPath);
    const std::string saved = readFile(kPath);
    store.getTaxReturn(kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), 1, 1, "Chris", false);
    testdriver::setReadOnly(kPath, true);
    ui.shown.clear();
    store.save(true);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0],
              "Your return could not be saved in " + std::string(kPath) +
                  ": the file is read-only.\n\nThe return is still open with your changes, and the "
                  "file was left as it was. To keep your changes, choose Save As... on the File "
                  "menu and save the return in another folder or under another name.");
    EXPECT_EQ(readFile(kPath), saved);
    EXPECT_TRUE(store.isSaveNeeded());
    EXPECT_EQ(store.getDisplayName(-1), kPath);

    const std::string other = "C:\\Users\\Pat\\Other\\mine.m06";
    saveAs(other);
    EXPECT_FALSE(store.isSaveNeeded());
    EXPECT_EQ(store.getDisplayName(-1), other);
    EXPECT_EQ(reopen(other)
                  .getTaxReturn(kFederalReturn)
                  .getFieldAsString(Primitives::MVImmutableFormIdentifier(92, false), 1, 1),
              "Chris");
    EXPECT_EQ(readFile(kPath), saved);
}

// What a saved return legitimately holds opens unchanged and without a word:
// the shipped sample, and the sample holding what the rules of typing would
// not take in one go but a return keeps (W-2 box 2 above box 1 and social
// security wages and tips above the year's ceiling, either line first in
// the file; a dependent born before 1990 with the child tax credit box
// checked), dates of birth, an overridden calculated line, an imported
// negative amount and the calculated lines, one of them a sum larger than a
// person may type.
TEST_F(ReturnFileTest, WhatASavedReturnHoldsOpensUnchangedWithoutAWord) {
    using namespace FormLines;
    const Primitives::MVImmutableFormIdentifier taxpayer(TaxpayerForm, false), form1040(Form1040, false),
        w2(W2Form, false);
    const auto asFileHolds = [](const std::string& path) {
        return TaxDataStoreHandle(
            PersistanceMgmt::StoreFiles::load(fileId(path), TaxDataMgr::getInstance().getCatalog()));
    };
    const std::string sample = std::string(kInstallation) + "\\samples\\sample.m06";
    ui.shown.clear();
    store = reopen(sample);
    ASSERT_FALSE(store.isEmpty());
    EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];
    datatiertest::expectSameStores(asFileHolds(sample), store);
    EXPECT_FALSE(store.isSaveNeeded());

    TaxReturnHandle federal = store.getTaxReturn(kFederalReturn);
    federal.setFieldValue(w2, W2::FederalWithheld, 1, "70000", false);
    federal.setFieldValue(w2, W2::SocialSecurityWages, 1, "94000", false);
    federal.setFieldValue(w2, W2::SocialSecurityTips, 1, "1000", false);
    // A date of birth ticks its box of being 65 or older, as typing it does.
    federal.setFieldValue(taxpayer, Taxpayer::BirthDate, 1, "02/29/1940", false);
    federal.setFieldValue(taxpayer, Taxpayer::YouOld, 1, "X", false);
    const int dependent = F1040::FirstDependent;
    federal.setFieldValue(form1040, dependent + F1040::DependentName, 1, "Sam Sample", false);
    federal.setFieldValue(form1040, dependent + F1040::DependentBirthDate, 1, "05/01/1985", false);
    federal.setFieldValue(form1040, dependent + F1040::DependentChildCredit, 1, "X", false);
    federal.setFieldValue(form1040, F1040::Agi, 1, "50000", false);
    federal.getTaxForm(form1040, 1).getFormField(F1040::Agi).body("test").overridden = true;
    federal.setFieldValue(w2, W2::SocialSecurityWages, 2, "-500", false);
    federal.getTaxForm(w2, 2).getFormField(W2::SocialSecurityWages).body("test").imported = true;
    // Two W-2s of the most a box takes: line 7 adds up to more than a person may type.
    federal.setFieldValue(w2, W2::Wages, 2, "9999999999", false);
    federal.setFieldValue(w2, W2::Wages, 3, "9999999999", false);
    TaxDataMgr::getInstance().figure(store, false);
    ASSERT_EQ(federal.getFieldAsString(form1040, 1, F1040::Wages), "20,000,060,448");
    ASSERT_EQ(federal.getFieldAsString(form1040, 1, F1040::Agi), "50,000");
    saveAs(kPath);
    const std::string saved = readFile(kPath);
    ASSERT_NE(saved.find("<field id=\"11\" value=\"70000\"/>"), std::string::npos) << saved;

    // The same file with box 2 written before box 1, and after it.
    const std::string content = saved.substr(0, saved.rfind("<?mavlet-digest"));
    const std::string wages = "<field id=\"10\" value=\"60450\"/>";
    const std::size_t at = content.find(wages);
    ASSERT_NE(at, std::string::npos) << content;
    std::string boxTwoFirst = content;
    boxTwoFirst.erase(at, wages.size());
    boxTwoFirst.insert(boxTwoFirst.find("\n", boxTwoFirst.find("<field id=\"11\" value=\"70000\"/>")) + 1,
                       wages + "\n");
    for (const std::string& file : {saved, PersistanceMgmt::ReturnFile::withDigest(boxTwoFirst)}) {
        writeFile(kPath, file);
        ui.shown.clear();
        const TaxDataStoreHandle reopened = reopen(kPath);
        ASSERT_FALSE(reopened.isEmpty());
        EXPECT_TRUE(ui.shown.empty()) << ui.shown[0];
        datatiertest::expectSameStores(store, reopened);
        EXPECT_FALSE(reopened.isSaveNeeded());
        // Nor is it refused where nobody is asked (printing from the command line).
        const TaxDataStorePtr body =
            PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
        EXPECT_NO_THROW(PersistanceMgmt::ReturnAdmission::admitValues(*body, nullptr, false, kPath));
    }
}

} // namespace

namespace {

// Whatever its name, a file is known as a return by what it holds, however
// much comes before the return's root: a print is never written over it.
// The look never waits on a file that is none (a pipe, or a link to one,
// would hold a reader up for ever) and takes such a thing for no return.
TEST_F(ReturnFileTest, AReturnIsKnownByItsRootWhereverItStartsAndTheLookNeverWaits) {
    saveAs(kPath);
    const std::string saved = readFile(kPath);
    const std::string declaration = saved.substr(0, saved.find('\n') + 1);
    const std::string content = saved.substr(0, saved.rfind("<?mavlet-digest"));
    const std::string commented =
        declaration + "<!-- " + std::string(700, 'c') + " -->\n" + content.substr(declaration.size());
    const char* const folder = "C:\\Users\\Pat\\Returns\\";
    writeFile(std::string(folder) + "Pat.bak", PersistanceMgmt::ReturnFile::withDigest(commented));
    ASSERT_FALSE(reopen(std::string(folder) + "Pat.bak").isEmpty()) << "a return as it may be written";

    struct Case {
        const char* name;
        std::string bytes;
        bool isReturn;
    };
    const Case files[] = {
        {"Doctype.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE mavlet-return [ <!ENTITY e \"<x>\"> ]>\n<mavlet-return "
         "format=\"1\">",
         true},
        {"Letter.txt", "Dear tax office,\n<mavlet-return> is what the file says.\n", false},
        {"Quoted.xml", "<?xml version=\"1.0\"?><!-- <mavlet-return> --><notes/>", false},
        {"Longer.xml", "<mavlet-returns/>", false},
        {"Out.pdf", "%PDF-1.5\n", false},
        {"Empty.pdf", "", false},
    };
    for (const Case& file : files)
        writeFile(std::string(folder) + file.name, file.bytes);
    const std::string posixFolder = testdriver::posixPath(folder);
    ASSERT_EQ(::mkfifo((posixFolder + "/Pipe.pdf").c_str(), 0600), 0);
    std::filesystem::create_symlink(posixFolder + "/Pipe.pdf", posixFolder + "/Link.pdf");
    std::filesystem::create_symlink("/dev/null", posixFolder + "/Device.pdf");
    testdriver::makeFolder(std::string(folder) + "Folder.pdf");

    auto looks = std::async(std::launch::async, [&] {
        std::vector<std::pair<std::string, bool>> seen;
        for (const char* name : {"Pat.bak", "Pipe.pdf", "Link.pdf", "Device.pdf", "Folder.pdf"})
            seen.emplace_back(name, PersistanceMgmt::ReturnFile::isReturnFile(folder + std::string(name)));
        for (const Case& file : files)
            seen.emplace_back(file.name,
                              PersistanceMgmt::ReturnFile::isReturnFile(folder + std::string(file.name)));
        return seen;
    });
    if (looks.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // A writer lets a reader held up on the pipe go.
        const int writer = ::open((posixFolder + "/Pipe.pdf").c_str(), O_WRONLY | O_NONBLOCK);
        looks.wait();
        ::close(writer);
        FAIL() << "the look waited on the pipe";
    }
    std::map<std::string, bool> expected{{"Pat.bak", true},
                                         {"Pipe.pdf", false},
                                         {"Link.pdf", false},
                                         {"Device.pdf", false},
                                         {"Folder.pdf", false}};
    for (const Case& file : files)
        expected[file.name] = file.isReturn;
    for (const auto& [name, isReturn] : looks.get())
        EXPECT_EQ(isReturn, expected.at(name)) << name;
}

} // namespace
