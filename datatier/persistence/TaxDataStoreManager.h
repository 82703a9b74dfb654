#pragma once

#include <string>

#include "datatier/model/SequenceIter.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace UIBridgeMgmt {
class UserInterface;
}

namespace DataMgmt {

class TaxDataStoreHandleIter : public SequenceIter<TaxDataStoreHandle> {
public:
    using SequenceIter::SequenceIter;
    const TaxDataStoreHandle& getTaxDataStoreHandle() const {
        return current("TaxDataStoreHandleIter", "getTaxDataStoreHandle");
    }
};

// Keeps the open data store and loads stores from return files. A member of
// the data manager.
class TaxDataStoreManager {
public:
    // How openTaxDataStore takes the file: as the return it is, or as last
    // year's return that this year's return starts from. Such a store is
    // not the file's: it holds only what carries over from last year
    // (startFromLastYear), and gets a temporary identity named like the
    // file with this year's extension, so that saving it never writes over
    // last year's return.
    enum OpenMode { kOpenReturn = 0, kOpenLastYearReturn = 1 };

    TaxDataStoreManager() = default;
    TaxDataStoreManager(const TaxDataStoreManager&) = delete;
    TaxDataStoreManager& operator=(const TaxDataStoreManager&) = delete;
    ~TaxDataStoreManager();

    // Empty before the first store.
    const TaxDataStoreHandle& getOpenStore() const { return m_openStore; }
    void setOpenStore(const TaxDataStoreHandle& store) { m_openStore = store; }

    // Loads the file as a new store, not yet open. The password opens a
    // protected file. A return of another tax year than the mode wants is
    // refused, and one without a digest opens only when the user says Yes.
    // An empty handle when the load fails, a missing or wrong password
    // included; any other failure is shown through the user interface. The
    // current store and the two names are not used.
    TaxDataStoreHandle openTaxDataStore(TaxDataStoreHandle current, Primitives::TaxDataStoreIDPtr id,
                                        int mode, std::string displayName, std::string chosenName,
                                        std::string password);
    // Makes the new store the open one in place of the current one.
    void adoptTaxDataStore(TaxDataStoreHandle current, TaxDataStoreHandle newStore);
    UIBridgeMgmt::UserInterface* getUserInterface() const;

private:
    TaxDataStoreHandle m_openStore;
};

} // namespace DataMgmt
