/*
 * Gives each help test its installation, configuration and data store, and takes them down again.
 * SetUp frees singletons an earlier test may have left, installs the program files, makes the help
 * folder and then creates the configuration and a store with a federal return. The file helpers
 * read and write inside that folder, so they need SetUp to have run.
 */
#include "screens/tests/HelpTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/testdriver/FileSystem.h"

namespace helptest {

const char* const kInstallation = "C:\\Program Files\\Mavlet";

namespace {

void freeSingletons() {
    DataMgmt::TaxDataMgr::freeInstance();
    DataMgmt::MavletConfiguration::freeInstance();
    Utils::UtilitiesMgr::freeInstance();
    PersistanceMgmt::PersistanceMgr::freeInstance();
    FileNameMgmt::FileNameDictionaryMgr::getInstance().useDefaultRoots();
}

} // namespace

void HelpDataTest::SetUp() {
    freeSingletons();
    testdriver::installProgramFiles(std::string(MAVLET_SOURCE_DIR) + "/install");
    std::filesystem::create_directories(helpFolder());
    DataMgmt::MavletConfiguration::initInstance(
        PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    store.createTaxReturn(DataMgmt::kFederalReturn);
}

void HelpDataTest::TearDown() {
    // The store was made from the data manager's catalog, so it is let go while the manager still
    // exists.
    store = DataMgmt::TaxDataStoreHandle();
    freeSingletons();
}

std::string HelpDataTest::helpFolder() {
    return testdriver::posixPath(std::string(kInstallation) + "\\help\\us");
}

// Binary mode keeps line ends as written, which the script test with CR LF lines relies on.
void HelpDataTest::writeHelpFile(const std::string& name, const std::string& text) {
    std::ofstream(helpFolder() + "/" + name, std::ios::binary) << text;
}

std::string HelpDataTest::readHelpFile(const std::string& name) {
    std::ifstream in(helpFolder() + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace helptest
