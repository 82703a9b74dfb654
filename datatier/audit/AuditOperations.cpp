// The error check's operations of the data manager and of a store.

#include "datatier/cmd/AuditCmd.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace DataMgmt {

void TaxDataMgrHandle::loadAuditRules() {
    TaxDataMgr::getInstance().getAuditRules();
}

void TaxDataMgrHandle::auditAll(const TaxDataStoreHandle& store, bool eFile, bool fromInterview) {
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    const AuditMgmt::AuditReportIter reports(manager.getAuditRules()->audit(store, eFile));
    manager.send(MvcMgmt::MvcMessagePtr(new CmdMgmt::AuditCmd(reports, fromInterview)));
}

AuditMgmt::AuditReportIter TaxDataStoreHandle::auditAllReturns(bool eFile) const {
    return AuditMgmt::AuditReportIter(TaxDataMgr::getInstance().getAuditRules()->audit(*this, eFile));
}

} // namespace DataMgmt
