#pragma once

#include <string>

#include "datatier/base/MavletException.h"
#include "datatier/model/DataBodies.h"

namespace IOMgmt {
class FileName;
}

// Loading a data store from its return file and saving it there.
namespace PersistanceMgmt::StoreFiles {

// Reads the file the identity names into a new store of the catalog, with
// that identity. A password-protected file gives a locked store: empty until
// unlock opens it. Throws MavletException when the file cannot be read, is
// not a regular file, is larger than the setting allows or is not a sound
// return file of this installation; DamagedFile (a MavletException) when it
// was changed since it was written.
DataMgmt::TaxDataStorePtr load(const Primitives::TaxDataStoreIDPtr& id,
                               const DataMgmt::FormCatalogPtr& catalog);

bool isLocked(const DataMgmt::TaxDataStore& store);
// Opens a locked store with its password: false for a wrong one. With the
// right password the store keeps the key; a document that then cannot be
// read, or was changed since it was sealed, leaves its reason in the store
// file's loadError (and loadDamaged set when it was changed).
bool unlock(DataMgmt::TaxDataStore& store, const std::string& password);

// A return that could not be written to its file. The text says why in the
// person's words (the file is read-only, the disk is full, no permission to
// write in the folder) and what to do instead.
class SaveFailure : public Exceptions::MavletException {
public:
    // The file and why it cannot be written ("the file is read-only").
    SaveFailure(std::string path, std::string reason);
    // Any other failure, told in full.
    explicit SaveFailure(std::string text);

    // Empty for a failure told in full.
    const std::string& getPath() const { return m_path; }
    const std::string& getReason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

// Writes the store (sealed with its key when it has one) to the file, through
// a unique temporary file beside it, holding the file's writer lock; throws
// SaveFailure, leaving the old file, when it cannot or when another writer
// holds the lock for longer than a writer waits (MavletException for a
// protected store never opened). Clears the store's change marks once
// written.
void save(DataMgmt::TaxDataStore& store, const IOMgmt::FileName& file);
// Writes the store as save does, keeping its change marks: the store still
// asks to be saved where the person chooses.
void saveCopy(DataMgmt::TaxDataStore& store, const IOMgmt::FileName& file);

} // namespace PersistanceMgmt::StoreFiles
