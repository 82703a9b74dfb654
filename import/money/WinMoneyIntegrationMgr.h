#pragma once

#include "commands/MoneyIntegrationMgr.h"

namespace MoneyIntegration {

// Finds the installed version of the finance program in the registry: the
// newest of 16, 15, 14 and 12 whose installation value can be read, and
// whose tax-partner library is registered and present. The program's one
// instance is installed at start-up; it probes on first use and again when
// the platform's settings were reloaded (a new test session).
class WinMoneyIntegrationMgr : public MoneyIntegrationMgr {
public:
    WinMoneyIntegrationMgr() = default;

    // The program's instance, made the MoneyIntegrationMgr on first call.
    static WinMoneyIntegrationMgr& install();

    bool isMoneyInstalled() override;
    int getMoneyVersion() override;
    MSTaxMoneyInterfacePtr createMoneyInterface(int importType) override;
    int getImportType() override;

private:
    void probe();

    bool m_found = false;
    int m_version = -1;
    int m_importType = 200;
    bool m_probed = false;
    unsigned m_settingsGeneration = 0;
};

} // namespace MoneyIntegration
