#include "uibridge/RetailUserInterfaceImp.h"

#include "shell/autosave/AutoSave.h"
#include "uibridge/GenericUserInterfaceImp.h"

namespace UIBridgeMgmt {

RetailUserInterfaceImp::RetailUserInterfaceImp(GenericUserInterfaceImp* generic)
    : ForwardedGenericOperations(generic), m_generic(generic) {}

void RetailUserInterfaceImp::setAutoSaveSuspended(bool suspended) {
    AutoSave::setSuspended(suspended);
}

bool RetailUserInterfaceImp::isAutoSaveInitialized() {
    return AutoSave::isInitialized();
}

} // namespace UIBridgeMgmt
