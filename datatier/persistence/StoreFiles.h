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
// that identity and the file's stamp as it was read. A password-protected
// file gives a locked store: empty until unlock opens it. Throws
// MavletException when the file cannot be read, is not a regular file, is
// larger than the setting allows or is not a sound return file of this
// installation; DamagedFile (a MavletException) when it was changed since it
// was written.
DataMgmt::TaxDataStorePtr load(const Primitives::TaxDataStoreIDPtr& id,
                               const DataMgmt::FormCatalogPtr& catalog);

bool isLocked(const DataMgmt::TaxDataStore& store);
// Opens a locked store with its password: false for a wrong one. With the
// right password the store keeps the key; a document that then cannot be
// read, or was changed since it was sealed, leaves its reason in the store
// file's loadError (and loadDamaged set when it was changed).
bool unlock(DataMgmt::TaxDataStore& store, const std::string& password);
// The same with a key already made from the password (of another file
// sealed with the same salt): false when it is not the file's.
bool unlockWithKey(DataMgmt::TaxDataStore& store, const ReturnKey& key);

// A return that could not be written to its file. The text says why in the
// person's words (the file is read-only, the disk is full, no permission to
// write in the folder, the return grew too large) and what to do instead.
class SaveFailure : public Exceptions::MavletException {
public:
    enum class Why {
        Unwritable, // the file or its folder would not take it
        TooLarge,   // the file would be larger than the program opens
        Busy,       // another writer held the file for longer than a writer waits
        Changed,    // another writer changed the file since the store read or wrote it
        Other,
    };

    // The file and why it cannot be written ("the file is read-only").
    SaveFailure(std::string path, std::string reason);
    // The file, why it was not written, and the text that tells it all.
    SaveFailure(Why why, std::string path, std::string reason, std::string text);
    // Any other failure, told in full.
    explicit SaveFailure(std::string text);

    Why getWhy() const { return m_why; }
    // Empty for a failure told in full.
    const std::string& getPath() const { return m_path; }
    const std::string& getReason() const { return m_reason; }

private:
    Why m_why;
    std::string m_path;
    std::string m_reason;
};

// What a save does when the file is no longer as the store last read or
// wrote it: another copy of the program, or another program, saved it since.
enum class IfChanged {
    Refuse,  // throws SaveFailure with Why::Changed, leaving the file as it is
    Replace, // writes over it all the same
};

// Writes the store (sealed with its key when it has one) to the file, through
// a unique temporary file beside it, holding the file's writer locks (this
// person's and the one every copy of the program shares); throws SaveFailure,
// leaving the old file, when it cannot or when another writer holds a lock
// for longer than a writer waits (MavletException for a protected store
// never opened). A file the store was read from or written to before that
// another writer changed since is left as it is unless told to replace it.
// Clears the store's change marks and keeps the file's new stamp once
// written.
void save(DataMgmt::TaxDataStore& store, const IOMgmt::FileName& file,
          IfChanged ifChanged = IfChanged::Refuse);
// Writes the store as save does, whatever the file holds, keeping its change
// marks and its stamp: the store still asks to be saved where the person
// chooses.
void saveCopy(DataMgmt::TaxDataStore& store, const IOMgmt::FileName& file);

} // namespace PersistanceMgmt::StoreFiles
