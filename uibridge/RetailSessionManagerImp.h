#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace UIBridgeMgmt {

// The program's registry of top-level windows, as the program implements
// it. It knows the window-class name of each kind of top-level window,
// which is also the window's first title.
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
