#include "commands/MoneyIntegrationMgr.h"

namespace MoneyIntegration {

namespace {

// The answers of a computer on which the finance program is not installed.
class NoMoneyInstalled : public MoneyIntegrationMgr {
public:
    bool isMoneyInstalled() override { return false; }
    int getMoneyVersion() override { return -1; }
    MSTaxMoneyInterfacePtr createMoneyInterface(int) override { return MSTaxMoneyInterfacePtr(); }
    int getImportType() override { return 200; }
};

MoneyIntegrationMgr* installed = nullptr;

} // namespace

MoneyIntegrationMgr& MoneyIntegrationMgr::getInstance() {
    static NoMoneyInstalled none;
    return installed != nullptr ? *installed : none;
}

void MoneyIntegrationMgr::setInstance(MoneyIntegrationMgr* manager) {
    installed = manager;
}

} // namespace MoneyIntegration
