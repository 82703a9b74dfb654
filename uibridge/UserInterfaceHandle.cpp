#include "uibridge/UserInterfaceHandle.h"

#include "uibridge/UserInterfaceImp.h"

namespace UIBridgeMgmt {

void UserInterfaceHandle::setImplementation(UserInterfaceImp* implementation) {
    m_implementation = implementation;
    setNextGenericOperations(implementation);
}

void UserInterfaceHandle::displayMessage(const std::string& text, unsigned char messageType,
                                         unsigned char defaultButton, unsigned char& answer, int value,
                                         const std::string& helpKey) {
    m_implementation->displayMessage(text, messageType, defaultButton, answer, value, helpKey);
}

bool UserInterfaceHandle::askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) {
    return m_implementation->askSaveExistingReturn(store, flag);
}

void UserInterfaceHandle::updateMainWindowTitle() {
    m_implementation->updateMainWindowTitle();
}

bool UserInterfaceHandle::editField(unsigned, DataMgmt::TaxDataStoreHandle&, DataMgmt::FormFieldHandle&,
                                    bool*, std::string&, bool*, bool*, std::vector<ItemizedListItem>*,
                                    std::string*, bool*) {
    return false;
}

void UserInterfaceHandle::setCurrentForm(const Primitives::MVImmutableFormIdentifier& form) {
    m_implementation->setCurrentForm(form);
}

void UserInterfaceHandle::setCurrentFormCopy(std::int16_t copy) {
    m_implementation->setCurrentFormCopy(copy);
}

void UserInterfaceHandle::setCurrentField(const Primitives::MVImmutableIdentifier& field) {
    m_implementation->setCurrentField(field);
}

Primitives::MVImmutableFormIdentifier UserInterfaceHandle::getCurrentForm() const {
    return m_implementation->getCurrentForm();
}

std::int16_t UserInterfaceHandle::getCurrentFormCopy() const {
    return m_implementation->getCurrentFormCopy();
}

Primitives::MVImmutableIdentifier UserInterfaceHandle::getCurrentField() const {
    return m_implementation->getCurrentField();
}

bool UserInterfaceHandle::isAutoSaveActive() {
    return m_implementation->isAutoSaveActive();
}

int UserInterfaceHandle::enableAutoSave() {
    return m_implementation->enableAutoSave();
}

void UserInterfaceHandle::disableAutoSave() {
    m_implementation->disableAutoSave();
}

void UserInterfaceHandle::exitApplication() {
    m_implementation->exitApplication();
}

} // namespace UIBridgeMgmt
