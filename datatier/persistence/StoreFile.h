#pragma once

#include <memory>
#include <optional>
#include <string>

#include "datatier/io/FileStamp.h"
#include "datatier/model/TaxDataStoreID.h"
#include "datatier/persistence/ReturnCipher.h"

namespace IOMgmt {
class OpenMark;
}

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

    // The file as this copy of the program last read or wrote it: a save
    // that finds it otherwise knows another writer changed it since.
    std::optional<IOMgmt::FileStamp> stamp;
    // The mark that this copy has the file open (null for a store without
    // a file, or where no mark could be made).
    std::shared_ptr<IOMgmt::OpenMark> openMark;
    // The file as another writer left it when the person chose to keep what
    // that writer saved: AutoSave does not ask again while it stays so.
    std::optional<IOMgmt::FileStamp> othersKept;
    // Why AutoSave last could not save the store, once the person was told
    // ("" when it saved, or was never refused): the same refusal is not
    // told at every AutoSave.
    std::string autoSaveRefusalTold;
};

} // namespace DataMgmt
