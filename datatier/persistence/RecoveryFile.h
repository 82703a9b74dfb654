#pragma once

// The recovery file of the returns folder: what AutoSave keeps of a return
// that has no file of its own yet, so that a crash of the program does not
// lose what was typed into it. It is written like a return file (sealed
// with the return's password when it has one, readable by its owner only),
// and offered back at the next start; it goes once its return is saved
// under a name, or closed after the person was asked about saving it.

#include "datatier/model/DataBodies.h"

namespace PersistanceMgmt::RecoveryFile {

// Whether a kept return waits to be offered. What an AutoSave ended from
// outside while it replaced the file left beside it is settled first: the
// newest copy newer than the file that is complete takes the file's place,
// and what is not complete, or older, goes; nothing is touched while a
// writer is at work on the file.
bool exists();
// Writes the store's entries to the recovery file, keeping its change marks;
// the store then owns the file. Throws StoreFiles::SaveFailure.
void keep(DataMgmt::TaxDataStore& store);
// Reads the recovery file as a store with a temporary identity that owns
// the file and needs saving; a protected one stays locked (StoreFiles).
// Throws as StoreFiles::load does.
DataMgmt::TaxDataStorePtr load(const DataMgmt::FormCatalogPtr& catalog);
// Removes the file when the store owns it.
void drop(DataMgmt::TaxDataStore& store);
// Removes the file, whoever owned it.
void remove();

} // namespace PersistanceMgmt::RecoveryFile
