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

    bool registerAllWindows() { return m_implementation->registerAllWindows(); }
    void exitApplication() { m_implementation->exitApplication(); }
    void restartApplication() { m_implementation->restartApplication(); }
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
