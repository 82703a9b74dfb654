#include "uibridge/UserInterfaceHandle.h"

#include <utility>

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

bool UserInterfaceHandle::setReturnPassword(DataMgmt::TaxDataStoreHandle& store, std::string& password) {
    return m_implementation->setReturnPassword(store, password);
}

bool UserInterfaceHandle::verifyFilePassword(DataMgmt::TaxDataStoreHandle& store) {
    return m_implementation->verifyFilePassword(store);
}

bool UserInterfaceHandle::verifyCurrentFilePassword(std::string& password) {
    return m_implementation->verifyCurrentFilePassword(password);
}

bool UserInterfaceHandle::askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) {
    return m_implementation->askSaveExistingReturn(store, flag);
}

bool UserInterfaceHandle::openTaxReturn(DataMgmt::TaxDataStoreHandle& store,
                                        Primitives::TaxDataStoreIDPtr& chosen, int flag) {
    return m_implementation->openTaxReturn(store, chosen, flag);
}

bool UserInterfaceHandle::setCurrentDirectory(DataMgmt::TaxDataStoreHandle& store, int flag) {
    return m_implementation->setCurrentDirectory(store, flag);
}

bool UserInterfaceHandle::saveReturnAs(DataMgmt::TaxDataStoreHandle& store,
                                       Primitives::TaxDataStoreIDPtr& file, std::string proposedName,
                                       int value, bool autoSaveAs) {
    return m_implementation->saveReturnAs(store, file, std::move(proposedName), value, autoSaveAs);
}

bool UserInterfaceHandle::backupReturnAs(Primitives::TaxDataStoreIDPtr& file,
                                         DataMgmt::MavletConfiguration* configuration) {
    return m_implementation->backupReturnAs(file, configuration);
}

bool UserInterfaceHandle::selectImportFormat(int& format) {
    return m_implementation->selectImportFormat(format);
}

bool UserInterfaceHandle::chooseFileToImport(DataMgmt::TaxDataStoreHandle& store,
                                             Primitives::TaxDataStoreIDPtr& file, int flag) {
    return m_implementation->chooseFileToImport(store, file, flag);
}

bool UserInterfaceHandle::loadPriorYearReturn(int unused, Primitives::TaxDataStoreIDPtr& chosen,
                                              int unusedToo, int* kind) {
    return m_implementation->loadPriorYearReturn(unused, chosen, unusedToo, kind);
}

bool UserInterfaceHandle::saveReturnAsPDF(DataMgmt::TaxDataStoreHandle& store,
                                          const Primitives::TaxDataStoreIDPtr& id) {
    return m_implementation->saveReturnAsPDF(store, id);
}

int UserInterfaceHandle::selectFromList(const std::vector<std::string>& items, const std::string& title,
                                        const std::string& buttonText, int flag, const std::string& helpKey) {
    std::vector<std::string> shown = items;
    return m_implementation->selectFromList(shown, title.c_str(), buttonText.c_str(), flag, helpKey);
}

void UserInterfaceHandle::showThreeButtonDialog(int messageNumber, int dialogType, const std::string& title,
                                                const std::string& text, const std::string& checkBoxText,
                                                int value, const std::string& button1,
                                                const std::string& button2, const std::string& button3,
                                                int& answer, const std::string& helpKey) {
    m_implementation->showThreeButtonDialog(messageNumber, dialogType, title.c_str(), text.c_str(),
                                            checkBoxText.c_str(), value, button1.c_str(), button2.c_str(),
                                            button3.c_str(), &answer, helpKey);
}

void UserInterfaceHandle::updateMainWindowTitle() {
    m_implementation->updateMainWindowTitle();
}

bool UserInterfaceHandle::editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store,
                                    DataMgmt::FormFieldHandle& field, bool* hasNewValue,
                                    std::string& newValue, bool* markedTentative, bool* hasItemizedList,
                                    std::vector<ItemizedListItem>* items, std::string* listTitle,
                                    bool* listCarried) {
    return m_implementation->editField(firstPage, store, field, hasNewValue, newValue, markedTentative,
                                       hasItemizedList, items, listTitle, listCarried);
}

bool UserInterfaceHandle::editDirectCarry(DataMgmt::TaxDataStoreHandle& store,
                                          DataMgmt::FormFieldHandle& field) {
    return m_implementation->editDirectCarry(store, field);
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

bool UserInterfaceHandle::saveIfNeeded(DataMgmt::TaxDataStoreHandle& store, int trigger) {
    return m_implementation->saveIfNeeded(store, trigger);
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
