#include "datatier/model/DataBodies.h"
#include "datatier/model/StoreState.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace DataMgmt {

void TaxDataStoreHandle::populationComplete() {
    body("populationComplete").getState()->dataChanged = false;
}

} // namespace DataMgmt
