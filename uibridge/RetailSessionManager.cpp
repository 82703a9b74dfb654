#include "uibridge/RetailSessionManager.h"

#include "datatier/base/MavletException.h"

namespace UIBridgeMgmt {

namespace {

RetailSessionManager* theRetailSessionManager = nullptr;

} // namespace

void RetailSessionManager::initInstance(RetailSessionManagerImpPtr& implementation) {
    if (theRetailSessionManager != nullptr)
        throw Exceptions::MavletException("The retail session manager object has already been initialized.",
                                          "RetailSessionManager", "initInstance");
    theRetailSessionManager = new RetailSessionManager(implementation);
}

RetailSessionManager* RetailSessionManager::getInstance() {
    if (theRetailSessionManager == nullptr)
        throw Exceptions::MavletException("The retail session manager object has not been initialized.",
                                          "RetailSessionManager", "getInstance");
    return theRetailSessionManager;
}

void RetailSessionManager::freeInstance() {
    delete theRetailSessionManager;
    theRetailSessionManager = nullptr;
}

RetailUserInterface* RetailSessionManager::getRetailUserInterface() const {
    if (m_retailUserInterface == nullptr)
        throw Exceptions::MavletException("UserInterface bridge has not been initialized",
                                          "RetailSessionManager", "RetailUserInterface");
    return m_retailUserInterface;
}

} // namespace UIBridgeMgmt
