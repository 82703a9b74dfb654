#pragma once

// The report window (window 3) and the tax summary window (window 6): each
// a secondary frame whose view hosts the window's viewport and closes the
// window on its Close button.

#include "shell/SecondaryFrame.h"
#include "shell/ViewportView.h"

namespace UIBridgeMgmt {
class UIRetailSessionMgrBridgeImp;
}
namespace UIMgmt {
class ReportPresentModel;
class TaxSummaryPresentModel;
} // namespace UIMgmt

// The report window's view: Close (6024) and Re-file (6025, which first
// runs in the viewport) close the window unless the report pane holds an
// entry it refuses.
class ReportNavView : public ViewportView {
protected:
    ControlMgmt::Viewport* createViewport() override;
    void giveViewportToModel(ControlMgmt::Viewport* viewport) override;
    BOOL onWindowCommand(UINT id, int code, void* extra) override;
};

class Report : public SecondaryFrame {
public:
    Report(int reportId, DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
           UIMgmt::MavletPresentationModel* mainModel, UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry);
    // The review of last year's data saves the store as its window goes.
    ~Report() override;

    UIMgmt::ReportPresentModel* getReportModel() const;

protected:
    std::string getRegisteredClassName() const override;
    const char* getViewName() const override { return "ReportNavView"; }
    void reportClosing() override;

private:
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

class TaxSummaryNavView : public ViewportView {
protected:
    ControlMgmt::Viewport* createViewport() override;
    void giveViewportToModel(ControlMgmt::Viewport* viewport) override;
    BOOL onWindowCommand(UINT id, int code, void* extra) override;
};

// The tax summary: 520 wide whatever the user drags; only its height
// changes.
class TaxSummary : public SecondaryFrame {
public:
    static constexpr int Width = 520;

    TaxSummary(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
               UIMgmt::MavletPresentationModel* mainModel,
               UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry);

    UIMgmt::TaxSummaryPresentModel* getTaxSummaryModel() const;

protected:
    std::string getRegisteredClassName() const override;
    const char* getViewName() const override { return "TaxSummaryNavView"; }
    void reportClosing() override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;

private:
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

// Opens the report of that kind in a new report window; an open report
// window is closed first.
void openReportWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                      const DataMgmt::TaxDataStoreHandle& store, int reportId);
// Opens the tax summary, or brings the open one back as it is.
void openTaxSummaryWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                          const DataMgmt::TaxDataStoreHandle& store);
