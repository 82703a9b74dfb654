#include "uibridge/RetailUserInterfaceImp.h"

#include "uibridge/ApplicationServices.h"
#include "uibridge/GenericUserInterfaceImp.h"

namespace UIBridgeMgmt {

RetailUserInterfaceImp::RetailUserInterfaceImp(GenericUserInterfaceImp* generic)
    : ForwardedGenericOperations(generic), m_generic(generic) {}

void RetailUserInterfaceImp::setAutoSaveSuspended(bool suspended) {
    if (m_application != nullptr)
        m_application->setAutoSaveSuspended(suspended);
}

bool RetailUserInterfaceImp::isAutoSaveInitialized() {
    return m_application != nullptr && m_application->isAutoSaveInitialized();
}

} // namespace UIBridgeMgmt
