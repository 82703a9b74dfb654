// A program update asked for by the user: the user interface hands it over
// to the update program.

#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"

namespace DataMgmt {

void TaxDataMgrHandle::updateProgram(const TaxDataStoreHandle&, const TaxReturnHandle& taxReturn) {
    UIBridgeMgmt::UserInterface* userInterface = getUserInterface();
    if (userInterface == nullptr)
        return;
    TaxReturnHandle copy = taxReturn;
    userInterface->runUpdater(copy);
}

} // namespace DataMgmt
