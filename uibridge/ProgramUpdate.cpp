// The data tier's request to update the program: one updater per request,
// which describes the installation to the update program and starts it.

#include "online/updater/WinUpdater.h"
#include "uibridge/UserInterfaceImp.h"

namespace UIBridgeMgmt {

bool UserInterfaceImp::runUpdater(DataMgmt::TaxReturnHandle& taxReturn) {
    WinUpdater updater(taxReturn);
    updater.run();
    return true;
}

} // namespace UIBridgeMgmt
