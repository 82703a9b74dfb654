#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "datatier/cmd/DataStoreCmds.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/persistence/ReturnFileSettings.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "platform/testdriver/FileSystem.h"

namespace datatiertest {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;

namespace {

std::string describe(const PropertyBag::Entry& entry) {
    return entry.key + (entry.isNumber ? "=#" + std::to_string(entry.number) : "=\"" + entry.text + "\"");
}

void expectSameProperties(const PropertyBag& expected, const PropertyBag& actual, const std::string& where) {
    std::vector<std::string> left, right;
    for (const PropertyBag::Entry& entry : expected.getEntries())
        left.push_back(describe(entry));
    for (const PropertyBag::Entry& entry : actual.getEntries())
        right.push_back(describe(entry));
    EXPECT_EQ(left, right) << where;
}

void expectSameFields(const TaxForm& expected, const TaxForm& actual, const std::string& where) {
    for (const FormFieldPtr& field : expected.getFields()) {
        const FormFieldPtr other = actual.findField(field->getDesc()->getID());
        const std::string at = where + " field " + std::to_string(field->getDesc()->getID());
        ASSERT_FALSE(other.isNull()) << at;
        EXPECT_EQ(other->getValue(), field->getValue()) << at;
        EXPECT_EQ(other->overridden, field->overridden) << at;
        EXPECT_EQ(other->imported, field->imported) << at;
        EXPECT_EQ(other->llyLoaded, field->llyLoaded) << at;
        EXPECT_EQ(other->tentative, field->tentative) << at;
        EXPECT_EQ(other->itemized, field->itemized) << at;
        EXPECT_EQ(other->listCarried, field->listCarried) << at;
        EXPECT_EQ(other->listTitle, field->listTitle) << at;
        ASSERT_EQ(other->items.size(), field->items.size()) << at;
        for (std::size_t i = 0; i < field->items.size(); ++i) {
            EXPECT_EQ(other->items[i].getTitle(), field->items[i].getTitle()) << at;
            EXPECT_EQ(other->items[i].getValue(), field->items[i].getValue()) << at;
        }
    }
}

} // namespace

Primitives::TaxDataStoreIDPtr fileId(const std::string& path) {
    return Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(path)), Primitives::kOwnReturnFile));
}

std::vector<std::string> filesBeside(const std::string& path) {
    std::string folder = testdriver::posixPath(path);
    folder.erase(folder.rfind('/'));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!entry.path().filename().string().ends_with(".~lock"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void StoreTest::SetUp() {
    InstalledTest::SetUp();
    MavletConfiguration::initInstance(PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    // Passwords set in tests cost the fewest key rounds a file may name.
    MavletConfiguration::getInstance().setIntegerProperty(
        PersistanceMgmt::ReturnFileSettings::kKeyIterationsKey, 100000);
    manager().setUserInterface(&ui);
}

TaxDataMgrHandle& StoreTest::manager() {
    return TaxDataMgrHandle::getInstance();
}

TaxDataStoreHandle StoreTest::openStore() {
    return TaxDataMgr::getInstance().getStoreManager().getOpenStore();
}

void ScriptedFileDialogs::displayMessage(const std::string& text, unsigned char, unsigned char,
                                         unsigned char& answer, int, const std::string&) {
    shown.push_back(text);
    answer = messageAnswer;
}

void ScriptedFileDialogs::showThreeButtonDialog(int, int, const std::string& title, const std::string& text,
                                                const std::string&, int, const std::string&,
                                                const std::string&, const std::string&, int& answer,
                                                const std::string&) {
    shown.push_back(title + ": " + text);
    asked.push_back("showThreeButtonDialog");
    if (threeButtonAnswers.empty()) {
        answer = 2;
        return;
    }
    answer = threeButtonAnswers.front();
    threeButtonAnswers.erase(threeButtonAnswers.begin());
}

bool ScriptedFileDialogs::openTaxReturn(TaxDataStoreHandle&, Primitives::TaxDataStoreIDPtr& chosen, int) {
    asked.push_back("openTaxReturn");
    if (fileToOpen.empty())
        return false;
    chosen = fileId(fileToOpen);
    return true;
}

bool ScriptedFileDialogs::saveReturnAs(TaxDataStoreHandle&, Primitives::TaxDataStoreIDPtr& file, std::string,
                                       int, bool) {
    asked.push_back("saveReturnAs");
    if (fileToSaveAs.empty())
        return false;
    file = fileId(fileToSaveAs);
    return true;
}

bool ScriptedFileDialogs::setReturnPassword(TaxDataStoreHandle&, std::string& password) {
    asked.push_back("setReturnPassword");
    if (setPasswords.empty())
        return false;
    password = setPasswords.front();
    setPasswords.erase(setPasswords.begin());
    return true;
}

bool ScriptedFileDialogs::verifyFilePassword(TaxDataStoreHandle& store) {
    asked.push_back("verifyFilePassword");
    EXPECT_TRUE(store.isPasswordProtected());
    for (int tries = 0; tries < 3 && !filePasswords.empty(); ++tries) {
        const std::string password = filePasswords.front();
        filePasswords.erase(filePasswords.begin());
        if (store.verifyPassword(password))
            return true;
    }
    return false;
}

bool ScriptedFileDialogs::askSaveExistingReturn(TaxDataStoreHandle&, int) {
    asked.push_back("askSaveExistingReturn");
    return saveAnswer;
}

MessageRecorder::MessageRecorder(std::vector<short> ids) : m_ids(std::move(ids)) {
    for (short id : m_ids)
        TaxDataMgrHandle::getInstance().attach(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
}

MessageRecorder::~MessageRecorder() {
    for (short id : m_ids)
        TaxDataMgrHandle::getInstance().detach(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
}

void MessageRecorder::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    SeenMessage entry{message->getId(), TaxDataStoreHandle()};
    if (auto* storeMessage = dynamic_cast<CmdMgmt::DataStoreCmd*>(message.get()))
        entry.store = storeMessage->getTaxDataStore();
    seen.push_back(entry);
}

std::vector<short> MessageRecorder::ids() const {
    std::vector<short> result;
    for (const SeenMessage& entry : seen)
        result.push_back(entry.id);
    return result;
}

void fillSampleReturn(TaxDataStoreHandle& store) {
    const MVImmutableFormIdentifier taxpayer(92, false), form1040(1, false), w2(52, false),
        scheduleB(7, false);
    TaxReturnHandle federal = store.createTaxReturn(kFederalReturn);
    federal.setFieldValue(taxpayer, 1, 1, "Pat", false);
    federal.setFieldValue(taxpayer, 3, 1, "O'Neil & Sons <Caf\xE9> \x81", false);
    federal.setFieldValue(taxpayer, 7, 1, "123-45-6789", false);
    federal.setFieldValue(taxpayer, 30, 1, "2", false);
    federal.setFieldValue(taxpayer, 31, 1, "X", false);
    federal.setFieldValue(taxpayer, 20, 1, "1 Main St\r\nRear\tdoor", false);
    federal.setFieldValue(taxpayer, 13, 1,
                          "\x01"
                          "2 macro",
                          false); // a control character
    federal.setFieldValue(w2, 10, 1, "52000", false);
    federal.setFieldValue(w2, 11, 1, "6000", false);
    federal.setFieldValueBool(w2, 1, 1, true);
    federal.setFieldValue(w2, 10, 3, "1200", false); // copy 2 stays empty
    federal.setFieldValue(scheduleB, 39, 1, "150", false);

    FormField& wages = federal.getTaxForm(w2, 1).getFormField(10).body("test");
    wages.imported = true;
    wages.llyLoaded = true;
    FormField& dependents = federal.getTaxForm(taxpayer, 1).getFormField(35).body("test");
    dependents.setValue("1");
    dependents.tentative = true;
    FormField& estimates = federal.getTaxForm(form1040, 1).getFormField(169).body("test");
    estimates.itemized = true;
    estimates.listCarried = true;
    estimates.listTitle = "Estimates & \"payments\"";
    estimates.items = {ItemizedItem("April", 60000), ItemizedItem("June\x02", -125)};
    estimates.setValue("599");
    FormField& selfEmployment = federal.getTaxForm(form1040, 1).getFormField(157).body("test");
    selfEmployment.overridden = true;
    selfEmployment.setValue("250");

    federal.setMVInt8Property("ui_prop_import_status", 0);
    federal.setMVInt16Property("ui_prop_form_copy", -2);
    federal.setStringProperty("CURRENT_TOPIC_PATH", "/Federal;1/Income;1#");
    federal.setStringProperty("ui_prop_note", "tab\there\x03");
    federal.setStringProperty("ui_prop_empty", "");
    SessionPropertiesPtr copy3 = federal.getTaxForm(w2, 3).getClientProperties();
    copy3->setMVInt8Property("formprop_import_source", 3);
    copy3->setStringProperty("formprop_import_source_tbl", "123");

    TaxReturnHandle state = store.createTaxReturn(5);
    state.setFieldValue(MVImmutableFormIdentifier(10297, false), 2, 1, "300", false);
    // As the program keeps a return: its lines figured.
    TaxDataMgr::getInstance().figure(store, false);
}

void expectSameStores(const TaxDataStoreHandle& expected, const TaxDataStoreHandle& actual) {
    const std::vector<TaxReturnPtr> left = expected.getBody()->getReturns();
    const std::vector<TaxReturnPtr> right = actual.getBody()->getReturns();
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t r = 0; r < left.size(); ++r) {
        TaxReturn& one = *left[r];
        TaxReturn& other = *right[r];
        const std::string where = "return " + std::to_string(one.getDesc()->id);
        ASSERT_EQ(other.getDesc()->id, one.getDesc()->id);
        expectSameProperties(one.getProperties(), other.getProperties(), where);
        for (const TaxFormDescPtr& desc : one.getFormDescs()) {
            const std::vector<TaxFormPtr>& copies = one.getCopies(desc->getID());
            const std::vector<TaxFormPtr>& otherCopies = other.getCopies(desc->getID());
            const std::string form = where + " form " + std::to_string(desc->getID());
            ASSERT_EQ(otherCopies.size(), copies.size()) << form;
            for (std::size_t c = 0; c < copies.size(); ++c) {
                const std::string at = form + " copy " + std::to_string(c + 1);
                EXPECT_EQ(otherCopies[c]->getCopy(), copies[c]->getCopy()) << at;
                expectSameProperties(*copies[c]->getClientProperties(),
                                     *otherCopies[c]->getClientProperties(), at);
                expectSameFields(*copies[c], *otherCopies[c], at);
            }
        }
    }
}

} // namespace datatiertest
