#include "MainModelTestSupport.h"

#include <filesystem>

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/testdriver/FileSystem.h"

namespace mainmodeltest {

namespace {

void freeSingletons() {
    DataMgmt::TaxDataMgr::freeInstance();
    DataMgmt::MavletConfiguration::freeInstance();
    Utils::UtilitiesMgr::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    FileNameMgmt::FileNameDictionaryMgr::getInstance().useDefaultRoots();
}

} // namespace

namespace {

std::vector<std::string> startingWith(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

} // namespace

std::vector<std::string> RecordingServices::callsOf(const std::string& prefix) const {
    return startingWith(calls, prefix);
}

std::vector<std::string> FakeNavigationViewport::callsOf(const std::string& prefix) const {
    return startingWith(calls, prefix);
}

void RecordingServices::record(const std::string& call) {
    calls.push_back(call);
    const std::string name = call.substr(0, call.find(' '));
    if (failing.count(name) != 0)
        throw Exceptions::MavletException(name + " failed.");
}

void ScriptedUserInterface::showThreeButtonDialog(int messageNumber, int dialogType, const std::string& title,
                                                  const std::string& text, const std::string& checkBoxText,
                                                  int, const std::string& button1, const std::string& button2,
                                                  const std::string& button3, int& answer,
                                                  const std::string&) {
    if (!checkBoxText.empty() && notAskedAgain.count(messageNumber) != 0)
        return;
    questions.push_back(std::to_string(messageNumber) + "|" + std::to_string(dialogType) + "|" + title + "|" +
                        text + "|" + checkBoxText + "|" + button1 + "," + button2 + "," + button3);
    answer = questionAnswer;
    if (tickBox && !checkBoxText.empty())
        notAskedAgain.insert(messageNumber);
}

bool ScriptedUserInterface::saveReturnAs(DataMgmt::TaxDataStoreHandle&, Primitives::TaxDataStoreIDPtr& file,
                                         std::string, int, bool) {
    if (fileToSaveAs.empty())
        return false;
    file = Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(fileToSaveAs)), Primitives::kOwnReturnFile));
    return true;
}

ModelListener::ModelListener(MvcMgmt::MvcSubject& subject, std::vector<short> ids)
    : m_subject(subject), m_ids(std::move(ids)) {
    for (short id : m_ids)
        m_subject.addObserver(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
}

ModelListener::~ModelListener() {
    for (short id : m_ids)
        m_subject.removeObserver(this, MvcMgmt::MvcMessagePtr(new MvcMgmt::MvcMessage(id)));
}

void ModelListener::update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr& message) {
    heard.push_back(message->getId());
    messages.push_back(message);
}

void MainModelTest::SetUp() {
    freeSingletons();
    testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
    DataMgmt::MavletConfiguration::initInstance(
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&ui);
    UIRetailCmdMgmt::RetailServices::setInstance(&services);
}

void MainModelTest::TearDown() {
    m_model.reset();
    UIRetailCmdMgmt::RetailServices::setInstance(nullptr);
    freeSingletons();
}

UIMgmt::MavletPresentationModel& MainModelTest::model() {
    if (!m_model) {
        m_model = std::make_unique<UIMgmt::MavletPresentationModel>();
        m_model->setNavigationViewport(&viewport);
        m_model->openInitialReturn(false, true);
    }
    return *m_model;
}

std::string MainModelTest::saveReturnFile(const std::string& name) {
    const std::string path = std::string("C:\\") + name + ".m06";
    DataMgmt::TaxDataStoreHandle store = model().getTaxDataStore();
    store.getTaxReturn(DataMgmt::kFederalReturn)
        .setFieldValue(Primitives::MVImmutableFormIdentifier(92, false), Primitives::MVImmutableIdentifier(1),
                       1, name, false);
    ui.fileToSaveAs = path;
    EXPECT_TRUE(store.saveAs());
    ui.fileToSaveAs.clear();
    return path;
}

} // namespace mainmodeltest
