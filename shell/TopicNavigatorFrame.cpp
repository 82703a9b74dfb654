#include "shell/TopicNavigatorFrame.h"

#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CRect.h"
#include "platform/win32/user/WinUser.h"
#include "screens/topicnav/TopicNavigatorViewport.h"
#include "shell/MavletRetail.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

TopicNavigatorView::TopicNavigatorView(UIMgmt::NavigationViewport* navigationViewport,
                                       UIMgmt::TopicNavigatorModel* model, TopicNavigator* frame)
    : m_navigationViewport(navigationViewport), m_model(model), m_navigatorFrame(frame) {}

ControlMgmt::Viewport* TopicNavigatorView::createViewport() {
    return new UIMgmt::TopicNavigatorViewport(m_navigationViewport, m_model);
}

void TopicNavigatorView::giveViewportToModel(ControlMgmt::Viewport* viewport) {
    ViewportView::giveViewportToModel(viewport);
    m_model->setNavViewport(static_cast<UIMgmt::TopicNavigatorViewport*>(viewport));
}

BOOL TopicNavigatorView::onWindowCommand(UINT id, int, void*) {
    if (id != TopicNavigator::CloseCommand)
        return FALSE;
    if (m_navigatorFrame != nullptr)
        m_navigatorFrame->requestClose();
    return TRUE;
}

TopicNavigator::TopicNavigator(UIMgmt::MavletPresentationModel* mainModel,
                               UIMgmt::NavigationViewport* navigationViewport,
                               UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
    : SecondaryFrame(DataMgmt::TaxDataStoreHandle(), nullptr, mainModel),
      m_navigationViewport(navigationViewport), m_registry(registry) {
    auto* model = new UIMgmt::TopicNavigatorModel(mainModel, navigationViewport);
    auto* view = new TopicNavigatorView(navigationViewport, model, this);
    attach(model, view);
}

UIMgmt::TopicNavigatorModel* TopicNavigator::getNavigatorModel() const {
    return dynamic_cast<UIMgmt::TopicNavigatorModel*>(m_model);
}

void TopicNavigator::requestClose() {
    if (m_registry.findWindow(UIBridgeMgmt::TopicNavigatorWindowId) == this)
        SendMessage(WM_CLOSE);
}

std::string TopicNavigator::getRegisteredClassName() const {
    return UIBridgeMgmt::RetailSessionManager::getInstance()->getTopicNavigatorClassName();
}

void TopicNavigator::reportClosing() {
    m_registry.removeWindow(UIBridgeMgmt::TopicNavigatorWindowId);
}

void TopicNavigator::saveGeometry() {
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    if (IsZoomed()) {
        for (const char* key : {ui_prop_navigator_wnd_width, ui_prop_navigator_wnd_height,
                                ui_prop_navigator_wnd_x, ui_prop_navigator_wnd_y})
            configuration.setIntegerProperty(key, 0);
        return;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(&placement))
        return;
    const RECT& normal = placement.rcNormalPosition;
    configuration.setIntegerProperty(ui_prop_navigator_wnd_width, normal.right - normal.left);
    configuration.setIntegerProperty(ui_prop_navigator_wnd_height, normal.bottom - normal.top);
    configuration.setIntegerProperty(ui_prop_navigator_wnd_x, normal.left);
    configuration.setIntegerProperty(ui_prop_navigator_wnd_y, normal.top);
}

void TopicNavigator::OnMove(int, int) {
    saveGeometry();
}

void TopicNavigator::OnSize(UINT nType, int cx, int cy) {
    SecondaryFrame::OnSize(nType, cx, cy);
    saveGeometry();
}

void openTopicNavigatorWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry,
                              MavletRetail* application) {
    UIMgmt::MavletPresentationModel* mainModel =
        application != nullptr ? application->getPresentationModel() : nullptr;
    if (mainModel == nullptr)
        return;
    const std::string className =
        UIBridgeMgmt::RetailSessionManager::getInstance()->getTopicNavigatorClassName();
    CWnd* mainWindow = registry.getMainWindow();
    const RECT area = UIBridgeMgmt::navigatorRectangle(mainWindow);
    registry.openWindow(
        UIBridgeMgmt::TopicNavigatorWindowId,
        [&]() -> CWnd* {
            return new TopicNavigator(mainModel, mainModel->getNavigationViewport(), registry);
        },
        [&](CWnd* frame) {
            return static_cast<CFrameWnd*>(frame)->Create(className.c_str(), className.c_str(),
                                                          WS_OVERLAPPEDWINDOW | WS_VISIBLE, area, mainWindow,
                                                          nullptr, WS_EX_OVERLAPPEDWINDOW);
        });
}
