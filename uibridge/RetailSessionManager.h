#pragma once

#include "uibridge/RetailSessionManagerImp.h"

namespace UIBridgeMgmt {

class RetailUserInterface;

// The one handle through which frames, commands and models reach the
// registry of top-level windows and the shell's user-interface services.
class RetailSessionManager {
public:
    // Makes the instance over the implementation; throws MavletException
    // when there is one already.
    static void initInstance(RetailSessionManagerImpPtr& implementation);
    // Throws MavletException before initInstance.
    static RetailSessionManager* getInstance();
    // Deletes the instance, if any; the implementation goes with its last
    // reference.
    static void freeInstance();

    RetailSessionManager(const RetailSessionManager&) = delete;
    RetailSessionManager& operator=(const RetailSessionManager&) = delete;
    virtual ~RetailSessionManager() = default;

    void setRetailUserInterface(RetailUserInterface* userInterface) { m_retailUserInterface = userInterface; }
    // Throws MavletException until one was set.
    RetailUserInterface* getRetailUserInterface() const;

    // The registry's operations, each handed to the implementation.
    bool registerAllWindows() { return m_implementation->registerAllWindows(); }
    void exitApplication() { m_implementation->exitApplication(); }
    void restartApplication() { m_implementation->restartApplication(); }
    void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) {
        m_implementation->openFormsCentral(store);
    }
    void openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                         const DataMgmt::TaxReturnHandle& taxReturn, const std::string& topic) {
        m_implementation->openHelpCentral(store, taxReturn, topic);
    }
    void openPopupExplanation(const std::string& url) { m_implementation->openPopupExplanation(url); }
    void openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, unsigned char inEfiling, int returnType) {
        m_implementation->openErrorCheck(store, inEfiling, returnType);
    }
    void openReport(const DataMgmt::TaxDataStoreHandle& store, int reportId) {
        m_implementation->openReport(store, reportId);
    }
    void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) {
        m_implementation->openTaxSummary(store);
    }
    void openTopicNavigator() { m_implementation->openTopicNavigator(); }
    void closeFormsCentral() { m_implementation->closeFormsCentral(); }
    void formsCentralClosed() { m_implementation->formsCentralClosed(); }
    void postCloseFormsCentral() { m_implementation->postCloseFormsCentral(); }
    void closeHelpCentral() { m_implementation->closeHelpCentral(); }
    void closeErrorCheck() { m_implementation->closeErrorCheck(); }
    void errorCheckClosed() { m_implementation->errorCheckClosed(); }
    void closePopupExplanation() { m_implementation->closePopupExplanation(); }
    void postCloseErrorCheck() { m_implementation->postCloseErrorCheck(); }
    void closeReport() { m_implementation->closeReport(); }
    void closeTaxSummary() { m_implementation->closeTaxSummary(); }
    void closeTopicNavigator() { m_implementation->closeTopicNavigator(); }
    bool isErrorCheckOpen() { return m_implementation->isErrorCheckOpen(); }
    bool isFormsCentralOpen() { return m_implementation->isFormsCentralOpen(); }
    void closeAllWindows() { m_implementation->closeAllWindows(); }
    void hideAllWindows() { m_implementation->hideAllWindows(); }
    void showAllWindows() { m_implementation->showAllWindows(); }
    virtual void removeWindow(int id) { m_implementation->removeWindow(id); }
    void activateMainWindow() { m_implementation->activateMainWindow(); }
    void activateReport() { m_implementation->activateReport(); }
    UIMgmt::FormsCentralPresentModel* getFormsCentralPresentModel() {
        return m_implementation->getFormsCentralPresentModel();
    }
    const std::string& getMainWindowClassName() const { return m_implementation->getMainWindowClassName(); }
    const std::string& getFormsCentralClassName() const {
        return m_implementation->getFormsCentralClassName();
    }
    const std::string& getHelpCentralClassName() const { return m_implementation->getHelpCentralClassName(); }
    const std::string& getReportClassName() const { return m_implementation->getReportClassName(); }
    const std::string& getTopicNavigatorClassName() const {
        return m_implementation->getTopicNavigatorClassName();
    }
    const std::string& getErrorCheckClassName() const { return m_implementation->getErrorCheckClassName(); }
    const std::string& getTaxSummaryClassName() const { return m_implementation->getTaxSummaryClassName(); }
    const std::string& getPopupExplanationClassName() const {
        return m_implementation->getPopupExplanationClassName();
    }

private:
    explicit RetailSessionManager(const RetailSessionManagerImpPtr& implementation)
        : m_implementation(implementation) {}

    RetailSessionManagerImpPtr m_implementation;
    RetailUserInterface* m_retailUserInterface = nullptr;
};

} // namespace UIBridgeMgmt
