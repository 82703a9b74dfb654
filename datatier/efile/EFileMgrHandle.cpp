#include "datatier/efile/EFileMgrHandle.h"

#include "datatier/efile/EFileTransmission.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/persistence/TaxDataStoreManager.h"

namespace EFileMgmt {

struct EFileMgrHandle::State {
    DataMgmt::TaxDataStoreHandle store;
};

EFileMgrHandle::EFileMgrHandle() : m_state(std::make_shared<State>()) {}

void EFileMgrHandle::setTaxDataStoreHdl(const DataMgmt::TaxDataStoreHandle& store) {
    m_state->store = store;
}

namespace {

// The federal return of the store named, else of the open store; an empty
// handle when there is none.
DataMgmt::TaxReturnHandle federalOf(DataMgmt::TaxDataStoreHandle store) {
    if (store.isEmpty()) {
        DataMgmt::TaxDataStoreHandleIter open = DataMgmt::TaxDataMgrHandle::getInstance().getTaxDataStores();
        if (open.atEOL())
            return {};
        store = open.getTaxDataStoreHandle();
    }
    if (store.isEmpty())
        return {};
    const DataMgmt::TaxReturnPtr federal = store.getBody()->findReturn(DataMgmt::kFederalReturn);
    return federal.isNull() ? DataMgmt::TaxReturnHandle() : DataMgmt::TaxReturnHandle(store, federal);
}

// The first state return of the store named, else of the open store; an
// empty handle when there is none.
DataMgmt::TaxReturnHandle stateOf(DataMgmt::TaxDataStoreHandle store) {
    const DataMgmt::TaxReturnHandle federal = federalOf(store);
    if (federal.isEmpty())
        return {};
    for (DataMgmt::TaxReturnHandleIter returns = federal.getTaxDataStoreHandle().getTaxReturns();
         !returns.atEOL(); returns.next())
        if (returns.getTaxReturnHandle().getType() != DataMgmt::kFederalReturn)
            return returns.getTaxReturnHandle();
    return {};
}

} // namespace

int EFileMgrHandle::status(const char* key) const {
    const DataMgmt::TaxReturnHandle federal = federalOf(m_state->store);
    return !federal.isEmpty() && federal.propertyExists(key) ? federal.getMVInt8Property(key) : 0;
}

std::string EFileMgrHandle::text(const char* key) const {
    const DataMgmt::TaxReturnHandle federal = federalOf(m_state->store);
    return !federal.isEmpty() && federal.propertyExists(key) ? federal.getStringProperty(key) : std::string();
}

int EFileMgrHandle::getFedTransStatus() const {
    return status(EFileState::FedTransStatus);
}

int EFileMgrHandle::getStateTransStatus() const {
    return status(EFileState::StateTransStatus);
}

int EFileMgrHandle::getExtTransStatus() const {
    return status(EFileState::ExtTransStatus);
}

int EFileMgrHandle::getFedReturnStatus() const {
    return status(EFileState::FedReturnStatus);
}

int EFileMgrHandle::getStateReturnStatus() const {
    return status(EFileState::StateReturnStatus);
}

int EFileMgrHandle::getExtStatus() const {
    return status(EFileState::ExtStatus);
}

int EFileMgrHandle::getFilingType() const {
    return status(EFileState::FilingType);
}

std::string EFileMgrHandle::getStatusText() const {
    const bool extension = getFilingType() == 1;
    const std::string filed = extension ? "Your extension request (Form 4868)" : "Your federal return";
    const int answer = extension ? getExtStatus() : getFedReturnStatus();
    const int sending = extension ? getExtTransStatus() : getFedTransStatus();
    switch (answer) {
    case 3:
        return filed + " was accepted for electronic filing.";
    case 2:
        return filed + " was rejected for the reasons listed above: correct them and send it again.";
    case 1:
        return filed +
               " was sent. The electronic filing service has not answered yet: check its status later.";
    default:
        return sending == 1
                   ? filed + " was sent. The electronic filing service has not answered yet: check its "
                             "status later."
                   : filed + " has not been sent.";
    }
}

std::string EFileMgrHandle::getStateStatusText() const {
    const DataMgmt::TaxReturnHandle state = stateOf(m_state->store);
    if (state.isEmpty())
        return "You have not prepared a state return.";
    const std::string filed = "Your " + state.getDisplayName() + " return";
    const int answer = getStateReturnStatus();
    if (answer == 3)
        return filed + " was accepted for electronic filing.";
    if (answer == 2)
        return filed + " was rejected for the reasons listed above: correct them and send it again.";
    if (answer == 1 || getStateTransStatus() == 1)
        return filed +
               " was sent with your federal return. The state has not answered yet: check its status later.";
    return filed +
           " has not been sent: Mavlet does not prepare it for filing. Copy its figures onto the state's "
           "own form and file that by its due date (California's is April 16, 2007), as its filing "
           "checklist says.";
}

std::string EFileMgrHandle::getFedRejectionMsgs() const {
    return text(EFileState::FedRejectionMsgs);
}

std::string EFileMgrHandle::getStateRejectionMsgs() const {
    return text(EFileState::StateRejectionMsgs);
}

} // namespace EFileMgmt

namespace DataMgmt {

EFileMgmt::EFileMgrHandle TaxDataMgrHandle::getEFileMgrHandle() const {
    return EFileMgmt::EFileMgrHandle();
}

} // namespace DataMgmt
