#include "datatier/persistence/TaxDataStoreManager.h"

#include "datatier/base/MavletException.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/import/LastYearCarryOver.h"
#include "datatier/io/WinPath.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/persistence/RecoveryFile.h"
#include "datatier/persistence/ReturnAdmission.h"
#include "datatier/persistence/StoreFiles.h"

namespace DataMgmt {

namespace {

// The user interface's information message box.

// The file's name with this year's return extension in place of its own.
std::string thisYearsName(const IOMgmt::FileName& file) {
    std::string name = file.getShortName();
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return IOMgmt::WinPath::join(file.getDisplayPath(false),
                                 name + FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                            .getFileNameDictionary()
                                            .getReturnFileExtension());
}

} // namespace

TaxDataStoreHandle TaxDataStoreManager::openTaxDataStore(TaxDataStoreHandle /*current*/,
                                                         Primitives::TaxDataStoreIDPtr id, int mode,
                                                         std::string /*displayName*/,
                                                         std::string /*chosenName*/, std::string password) {
    using namespace PersistanceMgmt::ReturnAdmission;
    if (id.isNull())
        return TaxDataStoreHandle();
    const std::string path = id->getDisplayName(-1);
    TaxDataStorePtr store;
    try {
        store = PersistanceMgmt::StoreFiles::load(id, TaxDataMgr::getInstance().getCatalog());
        const bool locked = PersistanceMgmt::StoreFiles::isLocked(*store);
        const bool unlocked = locked && PersistanceMgmt::StoreFiles::unlock(*store, password);
        PersistanceMgmt::wipe(password);
        // A missing or wrong password: the caller asks for one.
        if (locked && !unlocked)
            return TaxDataStoreHandle();
        if (!store->getFile().loadError.empty())
            throw Exceptions::MavletException(store->getFile().loadError, "TaxDataStoreManager",
                                              "openTaxDataStore");
        const Purpose purpose =
            mode == kOpenLastYearReturn ? Purpose::LastYearsReturn : Purpose::ThisYearsReturn;
        requireTaxYear(*store, purpose, path);
        if (!admitUnchecked(*store, purpose, getUserInterface(), true, path))
            return TaxDataStoreHandle();
        admitValues(*store, getUserInterface(), true, path);
    } catch (const Exceptions::MavletException& refusal) {
        PersistanceMgmt::wipe(password);
        // Whoever asked for the file learns why nothing was opened.
        if (UIBridgeMgmt::UserInterface* ui = getUserInterface()) {
            unsigned char answer = 0;
            ui->displayMessage(refusal.getErrorText(), UIBridgeMgmt::UserInterface::InformationMessage, 1,
                               answer, 0, "");
        }
        return TaxDataStoreHandle();
    }
    if (mode == kOpenLastYearReturn) {
        // This year's return starts from what carries over; last year's
        // amounts stay last year's.
        const TaxDataStorePtr thisYear = startFromLastYear(*store);
        auto* temporary = new TaxDataStoreTemporaryID();
        temporary->setName(thisYearsName(*id->getFileName()));
        thisYear->getFile().id = Primitives::TaxDataStoreIDPtr(temporary);
        // Last year's password goes on protecting what came from that file.
        thisYear->getFile().key = store->getFile().key;
        store = thisYear;
    }
    return TaxDataStoreHandle(store);
}

// The person was asked about saving the store before it is replaced or the
// program ends: what AutoSave kept of it goes with it.
TaxDataStoreManager::~TaxDataStoreManager() {
    try {
        if (!m_openStore.isEmpty())
            PersistanceMgmt::RecoveryFile::drop(*m_openStore.getBody());
    } catch (const Exceptions::MavletException&) {
        // The installation's folders are gone already: the file stays.
    }
}

void TaxDataStoreManager::adoptTaxDataStore(TaxDataStoreHandle /*current*/, TaxDataStoreHandle newStore) {
    // A store opened from the recovery file keeps it.
    const bool keepsRecovery = !newStore.isEmpty() && newStore.getBody()->getFile().recovery;
    if (!m_openStore.isEmpty() && m_openStore.getBody().get() != newStore.getBody().get() && !keepsRecovery)
        PersistanceMgmt::RecoveryFile::drop(*m_openStore.getBody());
    m_openStore = newStore;
    if (UIBridgeMgmt::UserInterface* ui = getUserInterface())
        ui->clearRecentForms();
}

UIBridgeMgmt::UserInterface* TaxDataStoreManager::getUserInterface() const {
    return TaxDataMgr::getInstance().getUserInterfaceHandle();
}

} // namespace DataMgmt
