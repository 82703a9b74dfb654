#pragma once

#include "core/mvc/MvcMessage.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace CmdMgmt {

// A message about a data store that became the open one.
class DataStoreCmd : public MvcMgmt::MvcMessage {
public:
    const DataMgmt::TaxDataStoreHandle& getTaxDataStore() const { return m_store; }

protected:
    DataStoreCmd(short id, const DataMgmt::TaxDataStoreHandle& store) : MvcMessage(id), m_store(store) {}

private:
    DataMgmt::TaxDataStoreHandle m_store;
};

// Sent (1190) for a new, empty store; the receiver creates its federal return.
class NewDataStoreCmd : public DataStoreCmd {
public:
    explicit NewDataStoreCmd(const DataMgmt::TaxDataStoreHandle& store);
};

// Sent (1191) for a store opened from a return file.
class OpenTaxDataStoreCmd : public DataStoreCmd {
public:
    explicit OpenTaxDataStoreCmd(const DataMgmt::TaxDataStoreHandle& store);
};

// Sent (1234) for a store opened from the recent-returns list.
class OpenRecentTaxDataStoreCmd : public DataStoreCmd {
public:
    explicit OpenRecentTaxDataStoreCmd(const DataMgmt::TaxDataStoreHandle& store);
};

} // namespace CmdMgmt
