// The data-store operations of TaxDataMgrHandle: new, open, open recent,
// save and the questions they ask through the user interface.

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/cmd/DataStoreCmds.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/RecentReturns.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"

namespace DataMgmt {

namespace {

// Message type of an information box with OK.
constexpr unsigned char kInformationMessage = 3;

TaxDataMgr& manager() {
    return TaxDataMgr::getInstance();
}

UIBridgeMgmt::UserInterface* userInterface() {
    return manager().getUserInterfaceHandle();
}

// The answer of the save question; true when there is nobody to ask.
bool mayReplace(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = userInterface();
    if (ui == nullptr || store.isEmpty())
        return true;
    TaxDataStoreHandle current = store;
    return ui->askSaveExistingReturn(current, 0);
}

// Reads the file; a protected one asks its password when interactive. An
// empty handle when the user gave no right password; throws
// MavletException when the file cannot be opened.
TaxDataStoreHandle load(const Primitives::TaxDataStoreIDPtr& id, bool interactive) {
    const TaxDataStorePtr body = PersistanceMgmt::StoreFiles::load(id, manager().getCatalog());
    TaxDataStoreHandle store(body);
    if (!PersistanceMgmt::StoreFiles::isLocked(*body))
        return store;
    UIBridgeMgmt::UserInterface* ui = userInterface();
    if (!interactive || ui == nullptr)
        throw Exceptions::MavletException("The return " + id->getDisplayName(-1) + " is password-protected.",
                                          "TaxDataMgrHandle", "openTaxDataStore");
    if (!ui->verifyFilePassword(store) || PersistanceMgmt::StoreFiles::isLocked(*body))
        return TaxDataStoreHandle();
    if (!body->getFile().loadError.empty())
        throw Exceptions::MavletException(body->getFile().loadError, "TaxDataMgrHandle", "openTaxDataStore");
    return store;
}

// Makes the loaded store the open one and tells the observers.
void adopt(const TaxDataStoreHandle& store, const MvcMgmt::MvcMessagePtr& message) {
    TaxDataStoreManager& stores = manager().getStoreManager();
    stores.adoptTaxDataStore(stores.getOpenStore(), store);
    if (!store.getID()->isTemporary())
        rememberRecentReturn(*store.getID()->getFileName());
    manager().send(message);
}

// Opens a file chosen by the user; a failure is shown and changes nothing.
void openChosen(const Primitives::TaxDataStoreIDPtr& id) {
    TaxDataStoreHandle store;
    try {
        store = load(id, true);
    } catch (const Exceptions::MavletException& failure) {
        if (UIBridgeMgmt::UserInterface* ui = userInterface()) {
            unsigned char answer = 0;
            ui->displayMessage(failure.getErrorText(), kInformationMessage, 1, answer, 0, "");
        }
        return;
    }
    if (!store.isEmpty())
        adopt(store, MvcMgmt::MvcMessagePtr(new CmdMgmt::OpenTaxDataStoreCmd(store)));
}

} // namespace

void TaxDataMgrHandle::newTaxDataStore(const TaxDataStoreHandle& store) {
    if (!store.isEmpty() && store.isSaveNeeded() && !mayReplace(store))
        return;
    const TaxDataStoreHandle fresh(TaxDataStorePtr(new TaxDataStore(manager().getCatalog())));
    adopt(fresh, MvcMgmt::MvcMessagePtr(new CmdMgmt::NewDataStoreCmd(fresh)));
    // The receiver made the new store's returns: the interview starts on them.
    startInterview(fresh);
}

void TaxDataMgrHandle::openTaxDataStore(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = userInterface();
    TaxDataStoreHandle current = store;
    Primitives::TaxDataStoreIDPtr chosen;
    if (ui == nullptr || !ui->openTaxReturn(current, chosen, 0) || chosen.isNull())
        return;
    openChosen(chosen);
}

void TaxDataMgrHandle::openTaxDataStore(const TaxDataStoreHandle& store, const std::string& fileName) {
    if (!mayReplace(store))
        return;
    openChosen(Primitives::TaxDataStoreIDPtr(new PersistanceMgmt::TaxDataStoreFileID(
        IOMgmt::FileNamePtr(new IOMgmt::FileName(fileName)), Primitives::kOwnReturnFile)));
}

void TaxDataMgrHandle::openRecentTaxDataStoreCmd(const TaxDataStoreHandle& store, int index,
                                                 bool interactive) {
    MavletConfiguration* configuration = findConfiguration();
    if (configuration == nullptr)
        throw Exceptions::MavletException("MavletConfiguration has not been initialized.", "TaxDataMgrHandle",
                                          "openRecentTaxDataStoreCmd");
    TaxDataStoreIDIter recent = configuration->getMRUTaxDataStoreIDs();
    for (int i = 0; (index < 0 || i < index) && !recent.atEOL(); ++i)
        recent.next();
    const Primitives::TaxDataStoreIDPtr id = recent.getTaxDataStoreID();
    if (interactive && !mayReplace(store))
        return;
    const TaxDataStoreHandle opened = load(id, interactive);
    if (opened.isEmpty())
        throw Exceptions::MavletException("The return " + id->getDisplayName(-1) +
                                              " was not opened: its password was not given.",
                                          "TaxDataMgrHandle", "openRecentTaxDataStoreCmd");
    adopt(opened, MvcMgmt::MvcMessagePtr(new CmdMgmt::OpenRecentTaxDataStoreCmd(opened)));
    if (interactive)
        startInterview(opened);
}

TaxDataStoreHandleIter TaxDataMgrHandle::getTaxDataStores() const {
    std::vector<TaxDataStoreHandle> stores;
    const TaxDataStoreHandle& open = manager().getStoreManager().getOpenStore();
    if (!open.isEmpty())
        stores.push_back(open);
    return TaxDataStoreHandleIter(std::move(stores));
}

void TaxDataMgrHandle::save(const TaxDataStoreHandle& store, bool interactive, bool onlyWhenNeeded) {
    TaxDataStoreHandle target = store;
    if (onlyWhenNeeded && !target.isSaveNeeded())
        return;
    target.save(interactive);
}

bool TaxDataMgrHandle::isValidStorage(const TaxDataStoreHandle& store) const {
    return !store.isEmpty() && !store.getID()->isTemporary();
}

void TaxDataMgrHandle::recalc(const TaxDataStoreHandle& store, bool all, bool topics) {
    TaxDataStoreHandle target = store;
    target.recalc(all, topics);
}

} // namespace DataMgmt
