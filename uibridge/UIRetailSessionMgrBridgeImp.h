#pragma once

#include "uibridge/RetailSessionManagerImp.h"

class CWnd;
namespace UIMgmt {
class MavletPresentationModel;
}

namespace UIBridgeMgmt {

class ApplicationServices;

// The registry of the program's top-level windows. The main frame is held
// apart from the secondary windows.
class UIRetailSessionMgrBridgeImp : public RetailSessionManagerImp {
public:
    UIRetailSessionMgrBridgeImp() = default;

    // In the order main frame, Forms Central, Help Central, Report, Error
    // Check, Tax Summary, Topic Navigator, pop-up explanation; each with the
    // program's icon (the topic navigator's own), the arrow cursor and the
    // window colour.
    bool registerAllWindows() override;
    void exitApplication() override;
    void restartApplication() override;

    virtual void setMainWindow(CWnd* mainWindow) { m_mainWindow = mainWindow; }
    virtual void setPresentationModel(UIMgmt::MavletPresentationModel* model) { m_presentationModel = model; }
    virtual void setApplication(ApplicationServices* application) { m_application = application; }

    CWnd* getMainWindow() const { return m_mainWindow; }
    UIMgmt::MavletPresentationModel* getPresentationModel() const { return m_presentationModel; }

private:
    CWnd* m_mainWindow = nullptr;
    UIMgmt::MavletPresentationModel* m_presentationModel = nullptr;
    ApplicationServices* m_application = nullptr;
};

} // namespace UIBridgeMgmt
