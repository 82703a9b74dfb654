// Backing up a store: the member of TaxDataStoreHandle that writes a copy
// of the store to a file the user chooses.

#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/StoreState.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/persistence/StoreFiles.h"

namespace DataMgmt {

bool TaxDataStoreHandle::backUpTaxDataStore() {
    TaxDataStore& store = body("backUpTaxDataStore");
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    Primitives::TaxDataStoreIDPtr chosen = store.getFile().id;
    if (ui == nullptr || !ui->backupReturnAs(chosen, &MavletConfiguration::getInstance()) ||
        chosen.isNull() || chosen.get() == store.getFile().id.get())
        return false;
    // The store's current entries go to the backup (a return never saved has
    // no file to copy); the store keeps its own file and save-needed mark.
    const StoreState marks = *store.getState();
    PersistanceMgmt::StoreFiles::save(store, *chosen->getFileName());
    store.getState()->dataChanged = marks.dataChanged;
    store.getState()->propertyChanged = marks.propertyChanged;
    return true;
}

} // namespace DataMgmt
