/*
 * Lays out a small installation in the session's file system and loads the program's configuration
 * from it. The data tier keeps its state in singletons, so they are freed before and after each
 * test and again at each installation. Files must be written before the configuration is
 * initialised from them.
 */
#include "UpdaterFixture.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "platform/testdriver/FileSystem.h"

#include <gtest/gtest.h>

namespace onlinetest {

namespace {

// The configuration is freed before the persistence manager whose bridge it was given.
void freeDataTier() {
    DataMgmt::TaxDataMgr::freeInstance();
    DataMgmt::MavletConfiguration::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    FileNameMgmt::FileNameDictionaryMgr::getInstance().useDefaultRoots();
}

} // namespace

void UpdaterTest::SetUp() {
    freeDataTier();
}

void UpdaterTest::TearDown() {
    freeDataTier();
}

void UpdaterTest::install(const std::string& catalog, const std::string& promoCode,
                          const std::string& campaignId) {
    // SetUp has already done this, but a test may install more than once, and nothing read from an
    // earlier catalog may survive.
    freeDataTier();
    const std::string folder = kProgramFolder;
    testdriver::writeFile(folder + "\\forms\\catalog.txt", catalog);
    testdriver::writeFile(folder + "\\settings.cfg",
                          "S campaign_id=" + campaignId +
                              "\nS edition_code=D\n"
                              "S program_version=2006.1.0\n"
                              "S promo_code=" +
                              promoCode + "\nS ui_url_update_server=updates.example/mavlet2006\n");
    DataMgmt::MavletConfiguration::initInstance(
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
}

DataMgmt::TaxReturnDescHandle UpdaterTest::installedType(const std::string& abbreviation) {
    for (DataMgmt::TaxReturnDescHandleIter types =
             DataMgmt::TaxDataMgrHandle::getInstance().getInstalledTaxReturnTypes();
         !types.atEOL(); types.next())
        if (types.getTaxReturnDescriptorHandle().getAbbreviation() == abbreviation)
            return types.getTaxReturnDescriptorHandle();
    // Marks the test as failed without stopping it, so the caller goes on with an empty handle.
    ADD_FAILURE() << abbreviation << " is not installed";
    return {};
}

} // namespace onlinetest
