// The handle's forwarding of the server requests, printing, window and
// system-information call-backs.

#include <utility>

#include "uibridge/UserInterfaceHandle.h"
#include "uibridge/UserInterfaceImp.h"

namespace UIBridgeMgmt {

int UserInterfaceHandle::transmitEFile(const std::string& url, const char* const names[25],
                                       const char* const values[25], IOMgmt::FileNamePtr& reply) {
    return m_implementation->transmitEFile(url, names, values, reply);
}

int UserInterfaceHandle::checkEFileStatus(const std::string& url, const char* const names[25],
                                          const char* const values[25], IOMgmt::FileNamePtr& reply) {
    return m_implementation->checkEFileStatus(url, names, values, reply);
}

bool UserInterfaceHandle::requestStateAvailability(const std::string& url, const char* const names[25],
                                                   const char* const values[25], IOMgmt::FileNamePtr& reply) {
    return m_implementation->requestStateAvailability(url, names, values, reply);
}

bool UserInterfaceHandle::requestNotifications(const std::string& url, const char* const names[25],
                                               const char* const values[25], IOMgmt::FileNamePtr& reply) {
    return m_implementation->requestNotifications(url, names, values, reply);
}

bool UserInterfaceHandle::requestStateDownload(const std::string& url, const char* const names[25],
                                               const char* const values[25], IOMgmt::FileNamePtr& reply) {
    return m_implementation->requestStateDownload(url, names, values, reply);
}

bool UserInterfaceHandle::sendSurveyData(const std::string& url, const std::string& xml,
                                         IOMgmt::FileNamePtr& reply) {
    return m_implementation->sendSurveyData(url, xml, reply);
}

bool UserInterfaceHandle::requestRindleIRA(std::string& message, const std::string& data) {
    return m_implementation->requestRindleIRA(message, data);
}

bool UserInterfaceHandle::runUpdater(DataMgmt::TaxReturnHandle& taxReturn) {
    return m_implementation->runUpdater(taxReturn);
}

bool UserInterfaceHandle::isRequestHandled(int request) {
    return m_implementation->isRequestHandled(request);
}

bool UserInterfaceHandle::isServiceActive() {
    return m_implementation->isServiceActive();
}

int UserInterfaceHandle::printReturn(DataMgmt::TaxFormHandle& form) {
    return m_implementation->printReturn(form);
}

bool UserInterfaceHandle::printForm(DataMgmt::TaxReturnHandle& taxReturn,
                                    Primitives::MVImmutableFormIdentifier& form) {
    return m_implementation->printForm(taxReturn, form);
}

int UserInterfaceHandle::printWithOptions(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    return m_implementation->printWithOptions(taxReturn, flags);
}

std::uint16_t UserInterfaceHandle::countPagesToPrint(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    return m_implementation->countPagesToPrint(taxReturn, flags);
}

std::vector<std::string> UserInterfaceHandle::listPrintItems(DataMgmt::TaxReturnHandle& taxReturn,
                                                             int flags) {
    return m_implementation->listPrintItems(taxReturn, flags);
}

bool UserInterfaceHandle::confirmPrintItems(const std::vector<std::string>& items) {
    return m_implementation->confirmPrintItems(items);
}

void UserInterfaceHandle::clearRecentForms() {
    m_implementation->clearRecentForms();
}

int UserInterfaceHandle::removeRecentFormCopy(int returnType, Primitives::MVImmutableFormIdentifier& form,
                                              std::int16_t copy, bool laterCopiesMoved) {
    return m_implementation->removeRecentFormCopy(returnType, form, copy, laterCopiesMoved);
}

void UserInterfaceHandle::runErrorCheck() {
    m_implementation->runErrorCheck();
}

int UserInterfaceHandle::openReportWindow(int reportId) {
    return m_implementation->openReportWindow(reportId);
}

int UserInterfaceHandle::openHelpCentral(const std::string& helpKey) {
    return m_implementation->openHelpCentral(helpKey);
}

int UserInterfaceHandle::openPopupExplanation(const std::string& address) {
    return m_implementation->openPopupExplanation(address);
}

void UserInterfaceHandle::launchStateProgram(std::string abbreviation, std::string stateFile) {
    m_implementation->launchStateProgram(std::move(abbreviation), std::move(stateFile));
}

std::string UserInterfaceHandle::getWindowsDirectory() {
    return m_implementation->getWindowsDirectory();
}

std::string UserInterfaceHandle::getWindowsVersionName() {
    return m_implementation->getWindowsVersionName();
}

void UserInterfaceHandle::getScreenSize(int* width, int* height) {
    m_implementation->getScreenSize(width, height);
}

bool UserInterfaceHandle::isActiveSetupComponentInstalled() {
    return m_implementation->isActiveSetupComponentInstalled();
}

bool UserInterfaceHandle::isDotNetFramework11Installed() {
    return m_implementation->isDotNetFramework11Installed();
}

std::string UserInterfaceHandle::getNorwentRegistryValue() {
    return m_implementation->getNorwentRegistryValue();
}

} // namespace UIBridgeMgmt
