#include "datatier/persistence/PersistanceBridge.h"

#include <utility>

#include "datatier/filenames/FileNameDictionary.h"

namespace PersistanceMgmt {

namespace {

FileNameMgmt::FileNameDictionary& dictionary() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
}

PersistanceMgr* theInstance = nullptr;

} // namespace

PersistanceBridge::PersistanceBridge()
    : PersistanceBridge(dictionary().getConfigurationFile(), dictionary().getInstallationSettingsFile()) {}

PersistanceBridge::PersistanceBridge(IOMgmt::FileNamePtr configurationFile,
                                     IOMgmt::FileNamePtr installationSettingsFile)
    : m_configurationFile(std::move(configurationFile)),
      m_installationSettingsFile(std::move(installationSettingsFile)) {}

Settings PersistanceBridge::readConfiguration() {
    return readSettingsFile(*m_configurationFile);
}

void PersistanceBridge::writeConfiguration(const Settings& settings) {
    writeSettingsFile(*m_configurationFile, settings);
}

Settings PersistanceBridge::readInstallationSettings() {
    return readSettingsFile(*m_installationSettingsFile);
}

PersistanceMgr& PersistanceMgr::getInstance() {
    if (theInstance == nullptr)
        theInstance = new PersistanceMgr();
    return *theInstance;
}

void PersistanceMgr::freeInstance() {
    delete theInstance;
    theInstance = nullptr;
}

} // namespace PersistanceMgmt
