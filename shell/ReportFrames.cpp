#include "shell/ReportFrames.h"

#include "datatier/model/TaxDataMgrHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CRect.h"
#include "platform/win32/user/WinUser.h"
#include "screens/reports/ReportNavViewport.h"
#include "screens/taxsummary/TaxSummaryNavViewport.h"
#include "shell/MavletRetail.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

constexpr UINT CloseCommand = 6024;
constexpr UINT RefileCommand = 6025;
constexpr UINT HelpButton = 6019;
// The Help menu's first entry (F1): help on what the window shows.
constexpr UINT HelpHereCommand = 1043;
constexpr int LastYearReview = 2;

UIMgmt::MavletPresentationModel* mainModelOf(MavletRetail* application) {
    return application != nullptr ? application->getPresentationModel() : nullptr;
}

} // namespace

ControlMgmt::Viewport* ReportNavView::createViewport() {
    return new UIMgmt::ReportNavViewport();
}

void ReportNavView::giveViewportToModel(ControlMgmt::Viewport* viewport) {
    ViewportView::giveViewportToModel(viewport);
    if (auto* model = dynamic_cast<UIMgmt::ReportPresentModel*>(m_presentationModel))
        model->setNavViewport(static_cast<UIMgmt::ReportNavViewport*>(viewport));
}

BOOL ReportNavView::onWindowCommand(UINT id, int code, void* extra) {
    auto* viewport = dynamic_cast<UIMgmt::ReportNavViewport*>(m_viewport);
    // F1 in a report gives the report's help, as its Help button does.
    if (id == HelpHereCommand && code == CN_COMMAND && viewport != nullptr)
        return viewport->onCommand(HelpButton, code, extra) ? TRUE : FALSE;
    if (id != CloseCommand && id != RefileCommand)
        return FALSE;
    if (id == RefileCommand && viewport != nullptr)
        viewport->onCommand(id, code, extra);
    if ((viewport == nullptr || viewport->commitFieldEdit()) && m_frame != nullptr)
        m_frame->SendMessage(WM_CLOSE);
    return TRUE;
}

Report::Report(int reportId, DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
               UIMgmt::MavletPresentationModel* mainModel,
               UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
    : SecondaryFrame(store, application, mainModel), m_registry(registry) {
    auto* model = new UIMgmt::ReportPresentModel(m_store, mainModel);
    model->setReportId(reportId);
    attach(model, new ReportNavView);
}

Report::~Report() {
    UIMgmt::ReportPresentModel* model = getReportModel();
    if (model != nullptr && model->getReportId() == LastYearReview)
        DataMgmt::TaxDataMgrHandle::getInstance().save(m_store, false, true);
}

UIMgmt::ReportPresentModel* Report::getReportModel() const {
    return dynamic_cast<UIMgmt::ReportPresentModel*>(m_model);
}

std::string Report::getRegisteredClassName() const {
    return UIBridgeMgmt::RetailSessionManager::getInstance()->getReportClassName();
}

void Report::reportClosing() {
    m_registry.removeWindow(UIBridgeMgmt::ReportWindowId);
}

ControlMgmt::Viewport* TaxSummaryNavView::createViewport() {
    return new UIMgmt::TaxSummaryNavViewport();
}

void TaxSummaryNavView::giveViewportToModel(ControlMgmt::Viewport* viewport) {
    ViewportView::giveViewportToModel(viewport);
    if (auto* model = dynamic_cast<UIMgmt::TaxSummaryPresentModel*>(m_presentationModel))
        model->setNavViewport(static_cast<UIMgmt::TaxSummaryNavViewport*>(viewport));
}

BOOL TaxSummaryNavView::onWindowCommand(UINT id, int, void*) {
    if (id != CloseCommand)
        return FALSE;
    if (m_frame != nullptr)
        m_frame->SendMessage(WM_CLOSE);
    return TRUE;
}

TaxSummary::TaxSummary(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
                       UIMgmt::MavletPresentationModel* mainModel,
                       UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
    : SecondaryFrame(store, application, mainModel), m_registry(registry) {
    attach(new UIMgmt::TaxSummaryPresentModel(m_store, mainModel), new TaxSummaryNavView);
}

UIMgmt::TaxSummaryPresentModel* TaxSummary::getTaxSummaryModel() const {
    return dynamic_cast<UIMgmt::TaxSummaryPresentModel*>(m_model);
}

std::string TaxSummary::getRegisteredClassName() const {
    return UIBridgeMgmt::RetailSessionManager::getInstance()->getTaxSummaryClassName();
}

void TaxSummary::reportClosing() {
    m_registry.removeWindow(UIBridgeMgmt::TaxSummaryWindowId);
    // The summary is read beside a report: its closing brings the person
    // back to the report, in front of the main window, when one is open.
    m_registry.activateReport();
}

void TaxSummary::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    lpMMI->ptMinTrackSize.x = Width;
    lpMMI->ptMaxTrackSize.x = Width;
    SecondaryFrame::OnGetMinMaxInfo(lpMMI);
}

void openReportWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                      const DataMgmt::TaxDataStoreHandle& store, int reportId) {
    if (CWnd* open = registry.findWindow(UIBridgeMgmt::ReportWindowId);
        open != nullptr && ::IsWindow(open->m_hWnd))
        open->SendMessage(WM_CLOSE);
    const std::string className = UIBridgeMgmt::RetailSessionManager::getInstance()->getReportClassName();
    const RECT area = UIBridgeMgmt::reportRectangle(registry.getMainWindow(), reportId);
    registry.openWindow(
        UIBridgeMgmt::ReportWindowId,
        [&]() -> CWnd* {
            return new Report(reportId, store, application, mainModelOf(application), registry);
        },
        [&](CWnd* frame) {
            return static_cast<CFrameWnd*>(frame)->Create(className.c_str(), className.c_str(),
                                                          WS_OVERLAPPEDWINDOW | WS_VISIBLE, area, nullptr,
                                                          nullptr, WS_EX_OVERLAPPEDWINDOW);
        });
}

void openTaxSummaryWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                          const DataMgmt::TaxDataStoreHandle& store) {
    const std::string className = UIBridgeMgmt::RetailSessionManager::getInstance()->getTaxSummaryClassName();
    const RECT area = UIBridgeMgmt::taxSummaryRectangle(registry.getMainWindow(), store);
    registry.openWindow(
        UIBridgeMgmt::TaxSummaryWindowId,
        [&]() -> CWnd* { return new TaxSummary(store, application, mainModelOf(application), registry); },
        [&](CWnd* frame) {
            return static_cast<CFrameWnd*>(frame)->Create(className.c_str(), className.c_str(),
                                                          WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                                              WS_THICKFRAME,
                                                          area, registry.getMainWindow());
        });
}
