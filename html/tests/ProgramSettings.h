#pragma once

// The program's settings for the length of a test: made empty, freed after.

#include "datatier/config/MavletConfiguration.h"
#include "datatier/persistence/PersistanceBridge.h"

namespace htmltest {

struct ProgramSettings {
    ProgramSettings() {
        DataMgmt::MavletConfiguration::initInstance(
            PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    }
    ~ProgramSettings() {
        DataMgmt::MavletConfiguration::freeInstance();
        PersistanceMgmt::PersistanceMgr::freeInstance();
    }
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    DataMgmt::MavletConfiguration& get() { return DataMgmt::MavletConfiguration::getInstance(); }
};

} // namespace htmltest
