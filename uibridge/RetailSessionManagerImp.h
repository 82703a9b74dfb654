#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace DataMgmt {
class TaxDataStoreHandle;
class TaxReturnHandle;
} // namespace DataMgmt
namespace UIMgmt {
class FormsCentralPresentModel;
}

namespace UIBridgeMgmt {

// The program's registry of top-level windows, as the program implements
// it: it registers their window classes, opens each secondary window on
// demand (or brings the open one back), closes, hides and shows them, and
// keeps the main window's state in step. It knows the window-class name of
// each kind of top-level window, which is also the window's first title.
// Window ids: 1 Forms Central, 2 Help Central, 3 Report, 4 Topic
// Navigator, 5 Error Check, 6 Tax Summary, 7 pop-up explanation.
class RetailSessionManagerImp {
public:
    RetailSessionManagerImp();
    RetailSessionManagerImp(const RetailSessionManagerImp&) = delete;
    RetailSessionManagerImp& operator=(const RetailSessionManagerImp&) = delete;
    virtual ~RetailSessionManagerImp() = default;

    // Registers one window class per name; false at the first that fails.
    virtual bool registerAllWindows() = 0;
    virtual void exitApplication() = 0;
    virtual void restartApplication() = 0;
    virtual void openFormsCentral(const DataMgmt::TaxDataStoreHandle& store) = 0;
    virtual void openHelpCentral(const DataMgmt::TaxDataStoreHandle& store,
                                 const DataMgmt::TaxReturnHandle& taxReturn, const std::string& topic) = 0;
    virtual void openPopupExplanation(const std::string& url) = 0;
    virtual void openErrorCheck(const DataMgmt::TaxDataStoreHandle& store, unsigned char inEfiling,
                                int returnType) = 0;
    // A report window already open is closed and a new one made.
    virtual void openReport(const DataMgmt::TaxDataStoreHandle& store, int reportId) = 0;
    virtual void openTaxSummary(const DataMgmt::TaxDataStoreHandle& store) = 0;
    virtual void openTopicNavigator() = 0;
    virtual void closeFormsCentral() = 0;
    // Forms Central's own close tells the registry; nothing here.
    virtual void formsCentralClosed() {}
    virtual void postCloseFormsCentral() = 0;
    virtual void closeHelpCentral() = 0;
    virtual void closeErrorCheck() = 0;
    // Error Check's own close tells the registry; nothing here.
    virtual void errorCheckClosed() {}
    virtual void closePopupExplanation() = 0;
    virtual void postCloseErrorCheck() = 0;
    virtual void closeReport() = 0;
    virtual void closeTaxSummary() = 0;
    virtual void closeTopicNavigator() = 0;
    virtual bool isErrorCheckOpen() = 0;
    virtual bool isFormsCentralOpen() = 0;
    // The navigator, Forms Central, Help Central, Error Check, report and
    // tax summary windows; an open pop-up explanation stays.
    virtual void closeAllWindows() = 0;
    virtual void hideAllWindows() = 0;
    virtual void showAllWindows() = 0;
    // Forgets the window (no error when it is not registered) and brings
    // the main window forward once it is alone.
    virtual void removeWindow(int id) = 0;
    // Brings the main window forward when it is enabled.
    virtual void activateMainWindow() = 0;
    // Restores and brings forward the open report window.
    virtual void activateReport() = 0;
    // The model of the Forms Central frame the registry remembers; null
    // when there is none.
    virtual UIMgmt::FormsCentralPresentModel* getFormsCentralPresentModel() = 0;

    const std::string& getMainWindowClassName() const { return m_mainWindow; }
    const std::string& getFormsCentralClassName() const { return m_formsCentral; }
    const std::string& getHelpCentralClassName() const { return m_helpCentral; }
    const std::string& getReportClassName() const { return m_report; }
    const std::string& getTopicNavigatorClassName() const { return m_topicNavigator; }
    const std::string& getErrorCheckClassName() const { return m_errorCheck; }
    const std::string& getTaxSummaryClassName() const { return m_taxSummary; }
    const std::string& getPopupExplanationClassName() const { return m_popupExplanation; }

private:
    std::string m_mainWindow;
    std::string m_formsCentral;
    std::string m_helpCentral;
    std::string m_report;
    std::string m_topicNavigator;
    std::string m_errorCheck;
    std::string m_taxSummary;
    std::string m_popupExplanation;
};

SMARTPOINTERS_DECLARE_PTR(RetailSessionManagerImpPtr, RetailSessionManagerImp);

} // namespace UIBridgeMgmt
