#include "datatier/persistence/StoreFiles.h"

#include "datatier/base/MavletException.h"
#include "datatier/io/FileName.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/WholeFile.h"

namespace PersistanceMgmt::StoreFiles {

using namespace DataMgmt;

DataMgmt::TaxDataStorePtr load(const Primitives::TaxDataStoreIDPtr& id, const FormCatalogPtr& catalog) {
    const std::string path = id->getFileName()->getDisplayName(-1);
    std::string bytes;
    if (!WholeFile::read(path, bytes))
        throw Exceptions::MavletException("The return file " + path + " cannot be read.", "StoreFiles",
                                          "load");
    TaxDataStorePtr store(new TaxDataStore(catalog));
    store->getFile().id = id;
    if (SealedFile::isSealed(bytes)) {
        ReturnKey::Salt salt;
        std::uint32_t iterations = 0;
        SealedFile::readHeader(bytes, salt, iterations);
        store->getFile().sealed = std::move(bytes);
    } else {
        ReturnFile::readDocument(bytes, *store, path);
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
    ReturnKey::Salt salt;
    std::uint32_t iterations = 0;
    SealedFile::readHeader(file.sealed, salt, iterations);
    const ReturnKey key = ReturnKey::fromPassword(password, salt, iterations);
    std::string document;
    if (!SealedFile::open(file.sealed, key, document))
        return false;
    file.sealed.clear();
    file.key = key;
    try {
        ReturnFile::readDocument(document, store, file.id->getDisplayName(-1));
    } catch (const Exceptions::MavletException& failure) {
        file.loadError = failure.getErrorText();
    }
    wipe(document);
    return true;
}

void save(TaxDataStore& store, const IOMgmt::FileName& file) {
    const std::string path = file.getDisplayName(-1);
    if (isLocked(store))
        throw Exceptions::MavletException("The return " + path + " was never opened with its password.",
                                          "StoreFiles", "save");
    std::string document = ReturnFile::writeDocument(store);
    const ReturnKey& key = store.getFile().key;
    const std::string bytes = key.isSet() ? SealedFile::seal(document, key) : document;
    wipe(document);
    if (!WholeFile::writeReplacing(path, bytes))
        throw Exceptions::MavletException("The return cannot be saved in " + path + ".", "StoreFiles",
                                          "save");
    store.getState()->dataChanged = false;
    store.getState()->propertyChanged = false;
}

} // namespace PersistanceMgmt::StoreFiles
