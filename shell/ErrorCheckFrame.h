#pragma once

#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"

namespace UIBridgeMgmt {
class UIRetailSessionMgrBridgeImp;
}

// The Error Check window's view: it hosts the ErrorCheckNavViewport, hands
// it the e-filing flag and the return type before the viewport builds, and
// closes the window itself for the commands 6024, 6025, 6080 and 6081.
class ErrorCheckNavView : public ViewportView {
public:
    ErrorCheckNavView(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, bool inEfiling, int returnType)
        : m_registry(registry), m_inEfiling(inEfiling), m_returnType(returnType) {}

protected:
    ControlMgmt::Viewport* createViewport() override;
    void configureViewport(ControlMgmt::Viewport* viewport) override;
    void giveViewportToModel(ControlMgmt::Viewport* viewport) override;
    BOOL onWindowCommand(UINT id, int code, void* extra) override;
    bool isCommandEnabled(UINT id) override;

private:
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
    bool m_inEfiling;
    int m_returnType;
};

// The frame of the Error Check window (window 5): 800 by 570 at least; the
// main window stays disabled while it is open.
class ErrorCheck : public SecondaryFrame {
public:
    static constexpr int MinimumWidth = 800;
    static constexpr int MinimumHeight = 570;

    ErrorCheck(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
               UIMgmt::MavletPresentationModel* mainModel,
               UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, bool inEfiling, int returnType);

protected:
    std::string getRegisteredClassName() const override;
    const char* getViewName() const override { return "ErrorCheckNavView"; }
    void reportClosing() override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;

private:
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

// Opens the Error Check window for the store, or brings the open one back:
// a visible pop-up of 800 by 570 at the top left, owned by the main window,
// which it disables. Nothing is opened when the window cannot be made.
void openErrorCheckWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                          const DataMgmt::TaxDataStoreHandle& store, bool inEfiling, int returnType);
