/*
 * Ties each store message to its fixed id, while the shared base keeps the store handle.
 */
#include "datatier/cmd/DataStoreCmds.h"

#include "datatier/cmd/CmdIds.h"

namespace CmdMgmt {

NewDataStoreCmd::NewDataStoreCmd(const DataMgmt::TaxDataStoreHandle& store)
    : DataStoreCmd(kMsg_NewDataStore, store) {}

OpenTaxDataStoreCmd::OpenTaxDataStoreCmd(const DataMgmt::TaxDataStoreHandle& store)
    : DataStoreCmd(kMsg_OpenTaxDataStore, store) {}

// Differs from OpenTaxDataStoreCmd only in its id, 1234 instead of 1191.
OpenRecentTaxDataStoreCmd::OpenRecentTaxDataStoreCmd(const DataMgmt::TaxDataStoreHandle& store)
    : DataStoreCmd(kMsg_OpenRecentTaxDataStore, store) {}

} // namespace CmdMgmt
