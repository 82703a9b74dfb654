// What the data tier's call-backs ask of the application: printing through
// the print manager, the recent forms list, and the main model's windows.
// Before the main model exists the window requests do nothing.

#include "mainwindow/MavletPresentationModel.h"
#include "printing/PrintMgr.h"
#include "formpane/RecentFormsList.h"
#include "shell/MavletRetail.h"

void MavletRetail::printSingleForm(DataMgmt::TaxFormHandle& form) {
    PrintMgmt::PrintMgr::getInstance()->printSingleForm(form, nullptr);
}

bool MavletRetail::printFormById(DataMgmt::TaxReturnHandle& taxReturn,
                                 const Primitives::MVImmutableFormIdentifier& form) {
    return PrintMgmt::PrintMgr::getInstance()->printFormById(taxReturn, form);
}

void MavletRetail::printForms(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    PrintMgmt::PrintMgr::getInstance()->printForms(taxReturn, flags);
}

std::uint16_t MavletRetail::countPages(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    return PrintMgmt::PrintMgr::getInstance()->countPages(taxReturn, flags);
}

void MavletRetail::clearRecentForms() {
    UIMgmt::RecentFormsList::clear();
}

void MavletRetail::removeRecentFormCopy(int returnType, const Primitives::MVImmutableFormIdentifier& form,
                                        std::uint16_t copy) {
    UIMgmt::RecentFormsList::removeCopy(returnType, form, copy);
}

void MavletRetail::runErrorCheck() {
    if (m_presentationModel != nullptr)
        m_presentationModel->runErrorCheck();
}

void MavletRetail::openReport(int reportId) {
    if (m_presentationModel != nullptr)
        m_presentationModel->openReport(reportId);
}

void MavletRetail::openHelpCentral(const std::string& helpKey) {
    if (m_presentationModel != nullptr)
        m_presentationModel->openHelpCentral(helpKey);
}

void MavletRetail::openPopupExplanation(const std::string& address) {
    if (m_presentationModel != nullptr)
        m_presentationModel->openPopupExplanation(address);
}
