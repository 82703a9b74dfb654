#include "shell/ErrorCheckFrame.h"

#include <algorithm>

#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CRect.h"
#include "platform/win32/user/WinUser.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"
#include "screens/errorcheck/ErrorCheckPresentModel.h"
#include "shell/MavletRetail.h"
#include "shell/ViewportView.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

ControlMgmt::Viewport* ErrorCheckNavView::createViewport() {
    return new UIMgmt::ErrorCheckNavViewport();
}

void ErrorCheckNavView::configureViewport(ControlMgmt::Viewport* viewport) {
    auto* errorCheck = static_cast<UIMgmt::ErrorCheckNavViewport*>(viewport);
    errorCheck->setEFiling(m_inEfiling);
    errorCheck->setReturnType(m_returnType);
}

void ErrorCheckNavView::giveViewportToModel(ControlMgmt::Viewport* viewport) {
    ViewportView::giveViewportToModel(viewport);
    if (auto* model = dynamic_cast<UIMgmt::ErrorCheckPresentModel*>(m_presentationModel))
        model->setNavViewport(static_cast<UIMgmt::ErrorCheckNavViewport*>(viewport));
}

BOOL ErrorCheckNavView::onWindowCommand(UINT id, int, void*) {
    if (id != 6024 && id != 6025 && id != 6080 && id != 6081)
        return FALSE;
    m_registry.closeErrorCheck();
    return TRUE;
}

bool ErrorCheckNavView::isCommandEnabled(UINT id) {
    auto* model = dynamic_cast<UIMgmt::ErrorCheckPresentModel*>(m_presentationModel);
    return model == nullptr || model->isCommandEnabled(static_cast<short>(id));
}

ErrorCheck::ErrorCheck(DataMgmt::TaxDataStoreHandle store, MavletRetail* application,
                       UIMgmt::MavletPresentationModel* mainModel,
                       UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, bool inEfiling, int returnType)
    : SecondaryFrame(store, application, mainModel), m_registry(registry) {
    attach(new UIMgmt::ErrorCheckPresentModel(m_store, mainModel),
           new ErrorCheckNavView(registry, inEfiling, returnType));
}

std::string ErrorCheck::getRegisteredClassName() const {
    return UIBridgeMgmt::RetailSessionManager::getInstance()->getErrorCheckClassName();
}

void ErrorCheck::reportClosing() {
    m_registry.errorCheckClosed();
}

void ErrorCheck::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    lpMMI->ptMinTrackSize = POINT{MinimumWidth, MinimumHeight};
    SecondaryFrame::OnGetMinMaxInfo(lpMMI);
}

namespace {

// The window opens tall enough for the summary to show its message list
// whole, as far as the screen has room; never less tall than its least size.
void makeRoomForTheList(ErrorCheck& frame) {
    ViewportView* view = frame.getView();
    auto* viewport =
        view != nullptr ? dynamic_cast<UIMgmt::ErrorCheckNavViewport*>(view->getViewport()) : nullptr;
    if (viewport == nullptr)
        return;
    CRect window, client;
    frame.GetWindowRect(&window);
    frame.GetClientRect(&client);
    const int wanted = viewport->getHeightShowingList() + window.Height() - client.Height();
    const int height = std::max(ErrorCheck::MinimumHeight, std::min(wanted, ::GetSystemMetrics(SM_CYSCREEN)));
    if (height > window.Height())
        frame.SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void openErrorCheckWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry, MavletRetail* application,
                          const DataMgmt::TaxDataStoreHandle& store, bool inEfiling, int returnType) {
    UIMgmt::MavletPresentationModel* mainModel = application != nullptr ? application->getPresentationModel() : nullptr;
    const std::string className = UIBridgeMgmt::RetailSessionManager::getInstance()->getErrorCheckClassName();
    bool wasOpen = false;
    ErrorCheck* made = nullptr;
    CWnd* window = registry.openWindow(
        UIBridgeMgmt::ErrorCheckWindowId,
        [&]() -> CWnd* {
            made = new ErrorCheck(store, application, mainModel, registry, inEfiling, returnType);
            registry.setErrorCheckFrame(made);
            return made;
        },
        [&](CWnd* frame) {
            const BOOL created = static_cast<CFrameWnd*>(frame)->Create(
                className.c_str(), className.c_str(),
                WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX,
                CRect(0, 0, ErrorCheck::MinimumWidth, ErrorCheck::MinimumHeight), registry.getMainWindow());
            if (!created)
                registry.setErrorCheckFrame(nullptr);
            return created;
        },
        &wasOpen);
    if (window == nullptr || wasOpen)
        return;
    makeRoomForTheList(*made);
    if (application != nullptr)
        registry.setErrorCheckClosedCall([application] {
            if (UIMgmt::MavletPresentationModel* model = application->getPresentationModel())
                model->resumeMainWindowUpdates();
        });
    registry.enableMainWindow(false);
    window->EnableWindow(TRUE);
}
