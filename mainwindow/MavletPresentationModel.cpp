#include "mainwindow/MavletPresentationModel.h"

#include "datatier/base/MavletException.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/persistence/TaxDataStoreManager.h"

namespace UIMgmt {

MavletPresentationModel::MavletPresentationModel() : m_colorPool("palette") {}

MavletPresentationModel::~MavletPresentationModel() = default;

void MavletPresentationModel::openInitialReturn(bool openExisting, bool interactive) {
    m_interactive = interactive;
    if (openExisting && openMostRecentReturn())
        return;
    DataMgmt::TaxDataMgrHandle::getInstance().newTaxDataStore(getTaxDataStore());
}

DataMgmt::TaxDataStoreHandle MavletPresentationModel::getTaxDataStore() const {
    DataMgmt::TaxDataStoreHandleIter stores = DataMgmt::TaxDataMgrHandle::getInstance().getTaxDataStores();
    return stores.atEOL() ? DataMgmt::TaxDataStoreHandle() : stores.getTaxDataStoreHandle();
}

// A recent return that cannot be opened (moved, unreadable, its password
// not given) leaves the start to a new return.
bool MavletPresentationModel::openMostRecentReturn() {
    try {
        DataMgmt::TaxDataMgrHandle::getInstance().openRecentTaxDataStoreCmd(getTaxDataStore(), 0,
                                                                            m_interactive);
        return true;
    } catch (const Exceptions::MavletException&) {
        return false;
    }
}

} // namespace UIMgmt
