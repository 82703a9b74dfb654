#include "uibridge/UserInterfaceImp.h"

#include "datatier/model/TaxDataStoreHandle.h"
#include "uibridge/ApplicationServices.h"
#include "uibridge/GenericUserInterfaceImp.h"

namespace UIBridgeMgmt {

UserInterfaceImp::UserInterfaceImp(GenericUserInterfaceImp* generic)
    : ForwardedGenericOperations(generic), m_generic(generic) {}

bool UserInterfaceImp::saveIfNeeded(DataMgmt::TaxDataStoreHandle& store, int trigger) {
    if (m_application != nullptr && !store.isEmpty() && store.isSaveNeeded())
        m_application->autoSave(trigger);
    return true;
}

bool UserInterfaceImp::isAutoSaveActive() {
    return m_application != nullptr && m_application->isAutoSaveInitialized() &&
           !m_application->isAutoSaveSuspended() && !m_application->isAutoSaveOff();
}

int UserInterfaceImp::enableAutoSave() {
    return m_application == nullptr ? -1 : m_application->enableAutoSave();
}

void UserInterfaceImp::disableAutoSave() {
    if (m_application != nullptr)
        m_application->disableAutoSave();
}

void UserInterfaceImp::exitApplication() {
    m_application->exitApplication();
}

} // namespace UIBridgeMgmt
