#pragma once

// Help Central (window 2): the help browser with its toolbar. Opened on a
// help context; asked again while open, it shows the new context in the
// same window.

#include <string>

#include "datatier/model/TaxReturnHandle.h"
#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"

namespace UIBridgeMgmt {
class UIRetailSessionMgrBridgeImp;
}
namespace UIMgmt {
class HelpCentralPresentModel;
}

class HelpCentralNavView : public ViewportView {
public:
    // Tells the viewport's window listeners that the window closes (575).
    bool notifyWindowClosing();

protected:
    ControlMgmt::Viewport* createViewport() override;
    void giveViewportToModel(ControlMgmt::Viewport* viewport) override;
    BOOL onWindowCommand(UINT id, int code, void* extra) override;
    int OnMouseActivate(CWnd*, UINT, UINT) override { return MA_ACTIVATE; }
};

class HelpCentral : public SecondaryFrame {
public:
    HelpCentral(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
                UIMgmt::MavletPresentationModel* mainModel,
                UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry);

    // Makes the return current and shows the help page of the topic.
    void showReturn(const std::string& topic, DataMgmt::TaxReturnHandle taxReturn);
    UIMgmt::HelpCentralPresentModel* getHelpModel() const;

protected:
    std::string getRegisteredClassName() const override;
    const char* getViewName() const override { return "HelpCentralNavView"; }
    void reportClosing() override;

private:
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

void openHelpCentralWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                           const DataMgmt::TaxDataStoreHandle& store,
                           const DataMgmt::TaxReturnHandle& taxReturn, const std::string& topic);
