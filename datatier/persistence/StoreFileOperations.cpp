// The members of TaxDataStoreHandle that keep a store in its return file.

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/CmdIds.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/persistence/RecentReturns.h"
#include "datatier/persistence/RecoveryFile.h"
#include "datatier/persistence/ReturnFileSettings.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"

namespace DataMgmt {

namespace {

// Writes the store to the file of the identity and makes it the store's.
void writeAs(TaxDataStore& store, const Primitives::TaxDataStoreIDPtr& id) {
    const IOMgmt::FileNamePtr file = id->getFileName();
    PersistanceMgmt::StoreFiles::save(store, *file);
    PersistanceMgmt::RecoveryFile::drop(store);
    store.getFile().id = id->isTemporary()
                             ? Primitives::TaxDataStoreIDPtr(
                                   new PersistanceMgmt::TaxDataStoreFileID(file, Primitives::kOwnReturnFile))
                             : id;
    rememberRecentReturn(*file);
}

// Writes the store as writeAs does; a file that cannot be written is told
// through the user interface (why, and to save it elsewhere with Save As),
// the store staying open and unsaved. False when it was not written.
bool writeOrTell(TaxDataStore& store, const Primitives::TaxDataStoreIDPtr& id) {
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    try {
        writeAs(store, id);
        return true;
    } catch (const PersistanceMgmt::StoreFiles::SaveFailure& failure) {
        if (ui == nullptr)
            throw;
        unsigned char answer = 0;
        ui->displayMessage(failure.getErrorText(), UIBridgeMgmt::UserInterface::InformationMessage, 1, answer,
                           0, "");
        return false;
    }
}

} // namespace

Primitives::TaxDataStoreIDPtr TaxDataStoreHandle::getID() const {
    return body("getID").getFile().id;
}

std::string TaxDataStoreHandle::getDisplayName(int width) const {
    return body("getDisplayName").getFile().id->getDisplayName(width);
}

std::string TaxDataStoreHandle::getOpeningNotice() const {
    return body("getOpeningNotice").getFile().openingNotice;
}

void TaxDataStoreHandle::save(bool interactive) {
    TaxDataStore& store = body("save");
    if (store.getFile().id->isTemporary()) {
        if (interactive)
            saveAs();
        return;
    }
    if (interactive)
        writeOrTell(store, store.getFile().id);
    else
        writeAs(store, store.getFile().id);
}

bool TaxDataStoreHandle::saveAs() {
    TaxDataStore& store = body("saveAs");
    TaxDataMgr& manager = TaxDataMgr::getInstance();
    UIBridgeMgmt::UserInterface* ui = manager.getUserInterfaceHandle();
    TaxDataStoreHandle self = *this;
    Primitives::TaxDataStoreIDPtr chosen = store.getFile().id;
    if (ui == nullptr || !ui->saveReturnAs(self, chosen, "", 0, false) || chosen.isNull())
        return false;
    if (!writeOrTell(store, chosen))
        return false;
    ui->updateMainWindowTitle();
    manager.send(CmdMgmt::kMsg_SaveAs);
    return true;
}

void TaxDataStoreHandle::passwordProtect() {
    TaxDataStore& store = body("passwordProtect");
    UIBridgeMgmt::UserInterface* ui = TaxDataMgr::getInstance().getUserInterfaceHandle();
    TaxDataStoreHandle self = *this;
    std::string password;
    if (ui == nullptr || !ui->setReturnPassword(self, password)) {
        PersistanceMgmt::wipe(password);
        return;
    }
    store.getFile().key = password.empty()
                              ? PersistanceMgmt::ReturnKey()
                              : PersistanceMgmt::ReturnKey::fromNewPassword(
                                    password, PersistanceMgmt::ReturnFileSettings::keyIterations());
    PersistanceMgmt::wipe(password);
    store.getState()->dataChanged = true;
    save(true);
}

bool TaxDataStoreHandle::isPasswordProtected() const {
    const TaxDataStore& store = body("isPasswordProtected");
    return store.getFile().key.isSet() || PersistanceMgmt::StoreFiles::isLocked(store);
}

bool TaxDataStoreHandle::verifyPassword(const std::string& password) {
    TaxDataStore& store = body("verifyPassword");
    if (PersistanceMgmt::StoreFiles::isLocked(store))
        return PersistanceMgmt::StoreFiles::unlock(store, password);
    const PersistanceMgmt::ReturnKey& key = store.getFile().key;
    return key.isSet() ? key.matches(password) : password.empty();
}

} // namespace DataMgmt
