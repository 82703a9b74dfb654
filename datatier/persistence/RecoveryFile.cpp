#include "datatier/persistence/RecoveryFile.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/Disk.h"
#include "datatier/io/FileLock.h"
#include "datatier/io/FileName.h"
#include "datatier/io/SafeFiles.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/persistence/StoreFiles.h"
#include "datatier/persistence/TaxDataStoreFileID.h"

namespace PersistanceMgmt::RecoveryFile {

namespace {

IOMgmt::FileNamePtr file() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getRecoveryFile();
}

// Whether a copy left beside the recovery file holds the whole return: a
// plain copy reads whole and its digest checks; of a protected copy only
// its header can be checked before the password is given, so it counts as
// whole only where there is no file it could cost (a copy cut short then
// says so when it is opened).
bool isWhole(const std::string& path, bool fileExists) {
    try {
        const Primitives::TaxDataStoreIDPtr id(new TaxDataStoreFileID(
            IOMgmt::FileNamePtr(new IOMgmt::FileName(path)), Primitives::kOwnReturnFile));
        const DataMgmt::TaxDataStorePtr copy =
            StoreFiles::load(id, DataMgmt::TaxDataMgr::getInstance().getCatalog());
        if (StoreFiles::isLocked(*copy))
            return !fileExists;
        return !copy->getFile().unchecked;
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

// What an AutoSave ended while it replaced the file left beside it.
void settle() {
    const std::string path = file()->getDisplayName(-1);
    if (IOMgmt::SafeFiles::leftTemporaries(path).empty())
        return;
    // While the lock is held no writer is at work: every copy left beside
    // the file was left by one that ended before it could finish.
    const IOMgmt::FileLock lock(path);
    if (!lock.isHeld())
        return;
    const std::vector<IOMgmt::SafeFiles::LeftTemporary> left = IOMgmt::SafeFiles::leftTemporaries(path);
    const bool fileExists = IOMgmt::Disk::isFile(path);
    std::string newest;
    for (auto copy = left.rbegin(); copy != left.rend() && newest.empty(); ++copy)
        if (copy->newerThanTarget && isWhole(copy->path, fileExists))
            newest = copy->path;
    for (const IOMgmt::SafeFiles::LeftTemporary& copy : left)
        if (copy.path != newest)
            IOMgmt::Disk::deleteFile(copy.path);
    if (!newest.empty())
        IOMgmt::SafeFiles::finishReplacing(newest, path);
}

} // namespace

bool exists() {
    settle();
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
