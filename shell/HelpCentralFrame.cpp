#include "shell/HelpCentralFrame.h"

#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CRect.h"
#include "platform/win32/user/WinUser.h"
#include "screens/help/HelpCentralNavViewport.h"
#include "screens/help/HelpCentralPresentModel.h"
#include "shell/MavletRetail.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

constexpr UINT CloseCommand = 6024;
constexpr int WindowClosingEvent = 575;

} // namespace

ControlMgmt::Viewport* HelpCentralNavView::createViewport() {
    return new UIMgmt::HelpCentralNavViewport();
}

void HelpCentralNavView::giveViewportToModel(ControlMgmt::Viewport* viewport) {
    ViewportView::giveViewportToModel(viewport);
    if (auto* model = dynamic_cast<UIMgmt::HelpCentralPresentModel*>(m_presentationModel))
        model->setNavViewport(static_cast<UIMgmt::HelpCentralNavViewport*>(viewport));
}

bool HelpCentralNavView::notifyWindowClosing() {
    if (m_viewport == nullptr)
        return false;
    MvcMgmt::MvcWindowEvent event(m_viewport, WindowClosingEvent);
    return MvcMgmt::MvcDispatcher::getInstance()->dispatchEvent(event);
}

BOOL HelpCentralNavView::onWindowCommand(UINT id, int, void*) {
    if (id != CloseCommand)
        return FALSE;
    if (m_frame != nullptr)
        m_frame->SendMessage(WM_CLOSE);
    return TRUE;
}

HelpCentral::HelpCentral(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
                         UIMgmt::MavletPresentationModel* mainModel,
                         UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
    : SecondaryFrame(store, application, mainModel), m_registry(registry) {
    attach(new UIMgmt::HelpCentralPresentModel(m_store), new HelpCentralNavView);
}

UIMgmt::HelpCentralPresentModel* HelpCentral::getHelpModel() const {
    return dynamic_cast<UIMgmt::HelpCentralPresentModel*>(m_model);
}

void HelpCentral::showReturn(const std::string& topic, DataMgmt::TaxReturnHandle taxReturn) {
    UIMgmt::HelpCentralPresentModel* model = getHelpModel();
    if (model == nullptr)
        return;
    model->setTaxReturn(taxReturn);
    if (m_view != nullptr)
        if (auto* viewport = dynamic_cast<UIMgmt::HelpCentralNavViewport*>(m_view->getViewport()))
            viewport->showHelpContext(topic);
}

std::string HelpCentral::getRegisteredClassName() const {
    return UIBridgeMgmt::RetailSessionManager::getInstance()->getHelpCentralClassName();
}

void HelpCentral::reportClosing() {
    if (auto* view = dynamic_cast<HelpCentralNavView*>(m_view))
        view->notifyWindowClosing();
    m_registry.removeWindow(UIBridgeMgmt::HelpCentralWindowId);
}

void openHelpCentralWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                           const DataMgmt::TaxDataStoreHandle& store,
                           const DataMgmt::TaxReturnHandle& taxReturn, const std::string& topic) {
    const std::string className =
        UIBridgeMgmt::RetailSessionManager::getInstance()->getHelpCentralClassName();
    UIMgmt::MavletPresentationModel* mainModel =
        application != nullptr ? application->getPresentationModel() : nullptr;
    CWnd* window = registry.openWindow(
        UIBridgeMgmt::HelpCentralWindowId,
        [&]() -> CWnd* { return new HelpCentral(store, application, mainModel, registry); },
        [&](CWnd* frame) {
            return static_cast<CFrameWnd*>(frame)->Create(
                className.c_str(), className.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                CRect(72, 72, 72 + 750, 72 + 600), registry.getMainWindow());
        });
    if (auto* help = dynamic_cast<HelpCentral*>(window))
        help->showReturn(topic, taxReturn);
}
