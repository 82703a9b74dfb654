/*
 * Sets up and clears the data tier's shared instances around each test, so that settings and an
 * open return do not carry over to the next. The constructor clears first, then installs the
 * program files, creates the configuration and connects the call-backs; the destructor only
 * clears. The two static helpers reach the data tier through TaxDataMgr and rely on that setup.
 */
#include "uibridge/tests/ReturnTestSupport.h"

#include <filesystem>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/persistence/ReturnFileSettings.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "datatier/persistence/TaxDataStoreManager.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/testdriver/FileSystem.h"

namespace dialogtest {

namespace {

void freeDataTier() {
    DataMgmt::TaxDataMgr::freeInstance();
    DataMgmt::MavletConfiguration::freeInstance();
    Utils::UtilitiesMgr::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    FileNameMgmt::FileNameDictionaryMgr::getInstance().useDefaultRoots();
}

} // namespace

ReturnTest::ReturnTest() {
    freeDataTier();
    testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
    // Must come before the property below, which is set on the instance created here.
    DataMgmt::MavletConfiguration::initInstance(
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    // Passwords set in tests cost the fewest key rounds a file may name.
    DataMgmt::MavletConfiguration::getInstance().setIntegerProperty(
        PersistanceMgmt::ReturnFileSettings::kKeyIterationsKey, 100000);
    m_userInterface.setImplementation(&m_dataBridge);
    DataMgmt::TaxDataMgrHandle::getInstance().setUserInterface(&m_userInterface);
}

ReturnTest::~ReturnTest() {
    // A destructor's body runs before the members are destroyed, so the bridge and the handle
    // still exist while the data tier is freed.
    freeDataTier();
}

DataMgmt::TaxDataStoreHandle ReturnTest::savedReturn(const std::string& path) {
    DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    // save takes no path, so the store needs its file ID first.
    store.body("savedReturn").getFile().id =
        Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
            IOMgmt::FileNamePtr(new IOMgmt::FileName(path)), Primitives::kOwnReturnFile));
    store.save(false);
    return store;
}

DataMgmt::TaxDataStoreHandle ReturnTest::openReturn() {
    return DataMgmt::TaxDataMgr::getInstance().getStoreManager().getOpenStore();
}

} // namespace dialogtest
