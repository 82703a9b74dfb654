#pragma once

#include <string>

#include "datatier/model/TaxDataStoreID.h"
#include "datatier/persistence/ReturnCipher.h"

namespace DataMgmt {

// Where a data store is kept and how it is protected.
struct StoreFile {
    StoreFile() : id(new TaxDataStoreTemporaryID()) {}

    // A TaxDataStoreTemporaryID until the store is saved or was opened.
    Primitives::TaxDataStoreIDPtr id;
    // Set while the store is password-protected.
    PersistanceMgmt::ReturnKey key;
    // A protected file that was read but not yet opened with its password;
    // the store stays empty until verifyPassword opens it.
    std::string sealed;
    // Why a protected file opened with the right password could not be read
    // ("" when it could), and whether that is because it is damaged.
    std::string loadError;
    bool loadDamaged = false;
    // The tax year of the return read from the file (0 before one was read).
    int taxYear = 0;
    // A plain file read without a digest: nothing shows whether it was
    // changed since it was written.
    bool unchecked = false;
    // The store's entries are kept in the recovery file (it has no file of
    // its own yet, or was opened from the recovery file): the file goes
    // once the store is saved under a name or closed.
    bool recovery = false;
    // What opening the file changed that the person is to be told, when
    // nobody was there to tell it ("" when nothing): values cut to fit
    // their fields, figures that came out otherwise.
    std::string openingNotice;
};

} // namespace DataMgmt
