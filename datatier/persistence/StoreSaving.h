#pragma once

namespace DataMgmt {
class TaxDataStore;
class TaxDataStoreHandle;
} // namespace DataMgmt
namespace Primitives {
class TaxDataStoreIDPtr;
}

// Saving a store without being asked to: what AutoSave does.
namespace DataMgmt::StoreSaving {

// Writes the store to its file, or keeps it in the recovery file when it
// has no file yet. What stops it is told through the user interface in the
// person's words, once for the same reason until a save succeeds (a file
// busy with another writer is only tried again next time); a file another
// copy of the program saved since this one read or wrote it is left as it
// is until the person says what to keep, and not asked about again while
// it stays as the person chose to keep it. With no user interface, throws
// StoreFiles::SaveFailure.
void autoSave(TaxDataStoreHandle& store);

// Writes the store to the file of the identity and makes it the store's; a
// file that cannot be written is told through the user interface (why, and
// to save it elsewhere with Save As), and a file saved by another writer
// since asks what to keep. False when it was not written. With no user
// interface, throws StoreFiles::SaveFailure.
bool save(TaxDataStoreHandle& store, const Primitives::TaxDataStoreIDPtr& id);
// Writes the store to its own file; throws StoreFiles::SaveFailure (one
// with Why::Changed for a file another writer saved since).
void saveUnasked(TaxDataStore& store);

} // namespace DataMgmt::StoreSaving
