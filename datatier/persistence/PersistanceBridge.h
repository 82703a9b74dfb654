#pragma once

#include "datatier/io/FileName.h"
#include "datatier/persistence/Settings.h"

namespace PersistanceMgmt {

// Reads and writes what the data tier keeps on disk for the program: the
// user's settings file and the installation's own settings.
class PersistanceBridge {
public:
    // The files the file-name dictionary names.
    PersistanceBridge();
    PersistanceBridge(IOMgmt::FileNamePtr configurationFile, IOMgmt::FileNamePtr installationSettingsFile);
    virtual ~PersistanceBridge() = default;

    // No file yet reads as no settings.
    virtual Settings readConfiguration();
    // Throws MavletException when the file cannot be written; the old file then stays.
    virtual void writeConfiguration(const Settings& settings);
    virtual Settings readInstallationSettings();

    const IOMgmt::FileNamePtr& getConfigurationFile() const { return m_configurationFile; }

private:
    IOMgmt::FileNamePtr m_configurationFile;
    IOMgmt::FileNamePtr m_installationSettingsFile;
};

// Holds the program's persistence bridge.
class PersistanceMgr {
public:
    static PersistanceMgr& getInstance();
    static void freeInstance();

    PersistanceBridge* getPersistanceBridge() { return &m_bridge; }

private:
    PersistanceMgr() = default;
    PersistanceBridge m_bridge;
};

} // namespace PersistanceMgmt
