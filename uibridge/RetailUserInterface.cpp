#include "uibridge/RetailUserInterface.h"

#include "datatier/model/TaxFormHandle.h"
#include "uibridge/RetailUserInterfaceImp.h"

namespace UIBridgeMgmt {

void RetailUserInterface::setImplementation(RetailUserInterfaceImp* implementation) {
    m_implementation = implementation;
    setNextGenericOperations(implementation);
}

void RetailUserInterface::showAboutDialog() {
    m_implementation->showAboutDialog();
}

void RetailUserInterface::runCalculator() {
    m_implementation->runCalculator();
}

void RetailUserInterface::updateMainWindowTitle() {
    m_implementation->updateMainWindowTitle();
}

bool RetailUserInterface::showAutoSaveDialog() {
    return m_implementation->showAutoSaveDialog();
}

void RetailUserInterface::setAutoSaveSuspended(bool suspended) {
    m_implementation->setAutoSaveSuspended(suspended);
}

bool RetailUserInterface::isAutoSaveInitialized() {
    return m_implementation->isAutoSaveInitialized();
}

bool RetailUserInterface::showPrintSetup() {
    return m_implementation->showPrintSetup();
}

bool RetailUserInterface::showPrintOptions(DataMgmt::TaxDataStoreHandle& store, PrintDialogStart start) {
    return m_implementation->showPrintOptions(store, start);
}

bool RetailUserInterface::confirmPrint(DataMgmt::TaxFormHandle form, ControlMgmt::Viewport* viewport) {
    return m_implementation->confirmPrint(form, viewport);
}

void RetailUserInterface::runRapidFind(DataMgmt::TaxReturnHandle& taxReturn, int category) {
    m_implementation->runRapidFind(taxReturn, category);
}

bool RetailUserInterface::queryRetailFlag() {
    return m_implementation->queryRetailFlag();
}

void RetailUserInterface::showShoebox() {
    m_implementation->showShoebox();
}

void RetailUserInterface::retailHookA(int value) {
    m_implementation->retailHookA(value);
}

std::string RetailUserInterface::getMD5HexDigest(const std::string& text) {
    return m_implementation->getMD5HexDigest(text);
}

bool RetailUserInterface::requestFreeFinancialPlan(int unused, const std::string& data) {
    return m_implementation->requestFreeFinancialPlan(unused, data);
}

bool RetailUserInterface::uploadForReview(std::uint16_t kind, const IOMgmt::FileNamePtr& request,
                                          const IOMgmt::FileNamePtr& reply) {
    return m_implementation->uploadForReview(kind, request, reply);
}

void RetailUserInterface::showRecentFormsDialog(ControlMgmt::Viewport* viewport,
                                                UIMgmt::FormPresentationModel* model) {
    m_implementation->showRecentFormsDialog(viewport, model);
}

void RetailUserInterface::closeRecentFormsDialog() {
    m_implementation->closeRecentFormsDialog();
}

void RetailUserInterface::recentFormsDialogClosed() {
    m_implementation->recentFormsDialogClosed();
}

void RetailUserInterface::refreshRecentFormsDialog() {
    m_implementation->refreshRecentFormsDialog();
}

void RetailUserInterface::showFormsListDialog(ControlMgmt::Viewport* viewport,
                                              UIMgmt::FormPresentationModel* model) {
    m_implementation->showFormsListDialog(viewport, model);
}

void RetailUserInterface::closeFormsListDialog() {
    m_implementation->closeFormsListDialog();
}

void RetailUserInterface::formsListDialogClosed() {
    m_implementation->formsListDialogClosed();
}

void RetailUserInterface::refreshFormsListDialog() {
    m_implementation->refreshFormsListDialog();
}

void RetailUserInterface::showContextMenu(int popupIndex, ControlMgmt::Viewport* viewport,
                                          GraphicsMgmt::Point point) {
    m_implementation->showContextMenu(popupIndex, viewport, point);
}

bool RetailUserInterface::showErrorsInReturn() {
    return m_implementation->showErrorsInReturn();
}

bool RetailUserInterface::showFinalErrorCheckInfo(DataMgmt::TaxReturnHandle& taxReturn) {
    return m_implementation->showFinalErrorCheckInfo(taxReturn);
}

void RetailUserInterface::remindToUpdate() {
    m_implementation->remindToUpdate();
}

void RetailUserInterface::openTextFileInWordPad(const IOMgmt::FileNamePtr& file) {
    m_implementation->openTextFileInWordPad(file);
}

void RetailUserInterface::retailHookB() {
    m_implementation->retailHookB();
}

void RetailUserInterface::showProxySettings() {
    m_implementation->showProxySettings();
}

} // namespace UIBridgeMgmt
