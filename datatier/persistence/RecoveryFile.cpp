#include "datatier/persistence/RecoveryFile.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/Disk.h"
#include "datatier/io/FileName.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"

namespace PersistanceMgmt::RecoveryFile {

namespace {

IOMgmt::FileNamePtr file() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getRecoveryFile();
}

} // namespace

bool exists() {
    return IOMgmt::Disk::isFile(file()->getDisplayName(-1));
}

void keep(DataMgmt::TaxDataStore& store) {
    const IOMgmt::FileNamePtr recovery = file();
    IOMgmt::Disk::createDirectories(recovery->getDisplayPath(false));
    StoreFiles::saveCopy(store, *recovery);
    store.getFile().recovery = true;
}

DataMgmt::TaxDataStorePtr load(const DataMgmt::FormCatalogPtr& catalog) {
    const Primitives::TaxDataStoreIDPtr id(new TaxDataStoreFileID(file(), Primitives::kOwnReturnFile));
    DataMgmt::TaxDataStorePtr store = StoreFiles::load(id, catalog);
    store->getFile().id = Primitives::TaxDataStoreIDPtr(new DataMgmt::TaxDataStoreTemporaryID());
    store->getFile().recovery = true;
    store->getState()->dataChanged = true;
    return store;
}

void drop(DataMgmt::TaxDataStore& store) {
    if (!store.getFile().recovery)
        return;
    store.getFile().recovery = false;
    remove();
}

void remove() {
    IOMgmt::Disk::deleteFile(file()->getDisplayName(-1));
}

} // namespace PersistanceMgmt::RecoveryFile
