#include "datatier/model/DataBodies.h"
#include "datatier/model/StoreState.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace DataMgmt {

void TaxDataStoreHandle::populationComplete() {
    TaxDataStore& store = body("populationComplete");
    // The starting point holds the figures its empty entries give (the
    // standard deduction, the exemption), as every return the program keeps
    // does: a new return saved before anything is typed into it opens again
    // as it was written.
    TaxDataMgr::getInstance().figure(*this, false);
    store.getState()->dataChanged = false;
}

} // namespace DataMgmt
