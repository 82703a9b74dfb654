#include "datatier/persistence/StoreFiles.h"

#include "datatier/base/MavletException.h"
#include "datatier/io/FileLock.h"
#include "datatier/io/FileName.h"
#include "datatier/io/SafeFiles.h"
#include "datatier/persistence/DamagedFile.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/ReturnFileSettings.h"

namespace PersistanceMgmt::StoreFiles {

using namespace DataMgmt;

namespace {

[[noreturn]] void fail(const std::string& text, const char* method) {
    throw Exceptions::MavletException(text, "StoreFiles", method);
}

// The file's bytes, refusing what is not a regular file or is too large
// before it is read.
std::string readReturnFile(const std::string& path) {
    const std::size_t limit = ReturnFileSettings::sizeLimit();
    std::string bytes;
    switch (IOMgmt::SafeFiles::readRegular(path, limit, bytes)) {
    case IOMgmt::SafeFiles::ReadStatus::Read:
        return bytes;
    case IOMgmt::SafeFiles::ReadStatus::NotRegular:
        fail("The return file " + path + " is not a regular file and was not opened.", "load");
    case IOMgmt::SafeFiles::ReadStatus::TooLarge:
        fail("The return file " + path + " is larger than " + std::to_string(limit >> 20) +
                 " MB and was not opened.",
             "load");
    default:
        fail("The return file " + path + " cannot be read.", "load");
    }
}

} // namespace

DataMgmt::TaxDataStorePtr load(const Primitives::TaxDataStoreIDPtr& id, const FormCatalogPtr& catalog) {
    const std::string path = id->getFileName()->getDisplayName(-1);
    std::string bytes = readReturnFile(path);
    TaxDataStorePtr store(new TaxDataStore(catalog));
    store->getFile().id = id;
    if (SealedFile::isSealed(bytes)) {
        ReturnKey::Salt salt;
        std::uint32_t iterations = 0;
        SealedFile::readHeader(bytes, salt, iterations, path);
        store->getFile().sealed = std::move(bytes);
    } else {
        // A protected file is vouched for by its seal; a plain one only by its digest.
        store->getFile().unchecked = !ReturnFile::readDocument(bytes, *store, path);
    }
    store->getState()->dataChanged = false;
    return store;
}

bool isLocked(const TaxDataStore& store) {
    return !store.getFile().sealed.empty();
}

bool unlock(TaxDataStore& store, const std::string& password) {
    StoreFile& file = store.getFile();
    if (file.sealed.empty())
        return false;
    const std::string path = file.id->getDisplayName(-1);
    ReturnKey::Salt salt;
    std::uint32_t iterations = 0;
    SealedFile::readHeader(file.sealed, salt, iterations, path);
    const ReturnKey key = ReturnKey::fromPassword(password, salt, iterations);
    std::string document;
    switch (SealedFile::open(file.sealed, key, document, path)) {
    case SealedFile::Opening::WrongKey:
        return false;
    case SealedFile::Opening::Damaged:
        // The password was right: the store stays empty and says why.
        file.sealed.clear();
        file.loadError = "The protected return file " + path + " is damaged.";
        file.loadDamaged = true;
        return true;
    case SealedFile::Opening::Opened:
        break;
    }
    file.sealed.clear();
    file.key = key;
    try {
        ReturnFile::readDocument(document, store, path);
    } catch (const DamagedFile& failure) {
        file.loadError = failure.getErrorText();
        file.loadDamaged = true;
    } catch (const Exceptions::MavletException& failure) {
        file.loadError = failure.getErrorText();
    }
    wipe(document);
    return true;
}

void save(TaxDataStore& store, const IOMgmt::FileName& file) {
    const std::string path = file.getDisplayName(-1);
    if (isLocked(store))
        fail("The return " + path + " was never opened with its password.", "save");
    // One writer of a file at a time, whichever program or command writes it.
    const IOMgmt::FileLock lock(path);
    if (lock.isBusy())
        fail("The return file " + path +
                 " is busy: another copy of the program is saving it. The return was not saved; try again "
                 "in a moment.",
             "save");
    if (!lock.isHeld())
        fail("The return cannot be saved in " + path + ".", "save");
    std::string document = ReturnFile::writeDocument(store);
    const ReturnKey& key = store.getFile().key;
    std::string bytes = key.isSet() ? SealedFile::seal(document, key) : document;
    wipe(document);
    const bool written = IOMgmt::SafeFiles::writeReplacing(path, bytes);
    wipe(bytes);
    if (!written)
        fail("The return cannot be saved in " + path + ".", "save");
    store.getState()->dataChanged = false;
    store.getState()->propertyChanged = false;
}

} // namespace PersistanceMgmt::StoreFiles
