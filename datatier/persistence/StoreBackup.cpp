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
    // no file to copy); the store keeps its own file, its stamp and its
    // save-needed mark.
    const StoreState marks = *store.getState();
    try {
        PersistanceMgmt::StoreFiles::saveCopy(store, *chosen->getFileName());
    } catch (const PersistanceMgmt::StoreFiles::SaveFailure& failure) {
        if (failure.getPath().empty())
            throw;
        unsigned char answer = 0;
        ui->displayMessage(
            "The backup could not be written to " + failure.getPath() + ": " + failure.getReason() +
                ".\n\nYour return and its file are as they were. Choose Backup Tax Return... on "
                "the File menu again and back it up in another folder.",
            UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "");
        return false;
    }
    store.getState()->dataChanged = marks.dataChanged;
    store.getState()->propertyChanged = marks.propertyChanged;
    return true;
}

} // namespace DataMgmt
