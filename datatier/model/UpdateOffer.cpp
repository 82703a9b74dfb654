#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"

namespace DataMgmt {

namespace {

constexpr short kMsg_OfferUpdate = 1279;

} // namespace

void TaxDataMgrHandle::offerUpdateCmd() {
    manager().send(kMsg_OfferUpdate);
}

} // namespace DataMgmt
