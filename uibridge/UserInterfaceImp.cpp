#include "uibridge/UserInterfaceImp.h"

#include "shell/MavletRetail.h"
#include "shell/autosave/AutoSave.h"
#include "uibridge/GenericUserInterfaceImp.h"

namespace UIBridgeMgmt {

UserInterfaceImp::UserInterfaceImp(GenericUserInterfaceImp* generic)
    : ForwardedGenericOperations(generic), m_generic(generic) {}

bool UserInterfaceImp::isAutoSaveActive() {
    return AutoSave::isInitialized() && !AutoSave::isSuspended() && !AutoSave::isOff();
}

int UserInterfaceImp::enableAutoSave() {
    return AutoSave::enable();
}

void UserInterfaceImp::disableAutoSave() {
    AutoSave::disable();
}

void UserInterfaceImp::exitApplication() {
    m_application->exitApplication();
}

} // namespace UIBridgeMgmt
