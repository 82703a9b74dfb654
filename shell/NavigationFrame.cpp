#include "shell/NavigationFrame.h"

#include "autosave/AutoSave.h"
#include "commands/DynamicMenuItemState.h"
#include "datatier/config/ConfigurationKeys.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/WinFileNameImpl.h"
#include "datatier/model/TaxDataStoreID.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/mfc/CRect.h"
#include "platform/win32/user/WinUser.h"
#include "shell/MavletRetailWin.h"
#include "shell/NavigationView.h"
#include "shell/SecondaryFrame.h"
#include "shell/SplashScreen.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

NavigationFrame::NavigationFrame(MavletRetail* application, UIMgmt::MavletPresentationModel* model)
    : m_view(new NavigationView), m_application(application), m_presentationModel(model) {
    m_view->setApplication(m_application);
    m_view->setPresentationModel(m_presentationModel);
}

void NavigationFrame::updateTitle() {
    std::string name = "Untitled";
    const DataMgmt::TaxDataStoreHandle store = m_presentationModel->getTaxDataStore();
    if (!store.isEmpty()) {
        const Primitives::TaxDataStoreIDPtr id = store.getID();
        if (!id.isNull() && !id->isTemporary() && !id->getFileName().isNull()) {
            if (auto* file = dynamic_cast<IOMgmt::WinFileNameImpl*>(id->getFileName()->getImplementation()))
                name = file->getFileName(FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                             .getFileNameDictionary()
                                             .getReturnFileExtension());
        }
    }
    UpdateFrameTitleForDocument(name.c_str());
}

BOOL NavigationFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = UIBridgeMgmt::RetailSessionManager::getInstance()->getMainWindowClassName().c_str();
    const BOOL created = CFrameWnd::PreCreateWindow(cs);
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return created;
}

int NavigationFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!createViewWindow(*this, *m_view, "NavigationView")) {
        m_view = nullptr;
        return -1;
    }
    SplashScreen::showSplashScreen(this);
    if (m_presentationModel != nullptr)
        MavletRetailWin::applyDynamicMenuStates(*m_presentationModel->getMenuItemStates(), GetMenu(),
                                                m_presentationModel);
    updateTitle();
    // AutoSave counts from the moment the main window exists.
    AutoSave::getInstance();
    m_bubbleHelp.create(this);
    return 0;
}

void NavigationFrame::OnSetFocus(CWnd*) {
    if (m_view != nullptr && m_view->m_hWnd != nullptr)
        m_view->SetFocus();
}

// The view paints every pixel.
BOOL NavigationFrame::OnEraseBkgnd(CDC*) {
    return TRUE;
}

BOOL NavigationFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_view != nullptr && m_view->m_hWnd != nullptr && m_view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void NavigationFrame::OnInitMenu(CMenu* pMenu) {
    if (m_presentationModel != nullptr)
        MavletRetailWin::applyDynamicMenuStates(*m_presentationModel->getDynamicMenuItemStates(), pMenu,
                                                m_presentationModel);
    CFrameWnd::OnInitMenu(pMenu);
}

// The secondary windows go away and come back with the main window.
void NavigationFrame::OnSize(UINT nType, int cx, int cy) {
    if (m_windowRegistry != nullptr) {
        if (nType == SIZE_MINIMIZED)
            m_windowRegistry->hideAllWindows();
        else if (nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED)
            m_windowRegistry->showAllWindows();
    }
    CFrameWnd::OnSize(nType, cx, cy);
    fitViewToClient(*this, m_view);
}

void NavigationFrame::OnSizing(UINT fwSide, LPRECT pRect) {
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    enforceMinimumSize(fwSide, *pRect, MinimumClientWidth + (window.Width() - client.Width()),
                       MinimumClientHeight + (window.Height() - client.Height()));
    CFrameWnd::OnSizing(fwSide, pRect);
}

void NavigationFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    lpMMI->ptMinTrackSize = POINT{MinimumTrackWidth, MinimumTrackHeight};
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void NavigationFrame::OnClose() {
    if (m_windowRegistry != nullptr)
        m_windowRegistry->closeAllWindows();
    storePlacement();
    AutoSave::freeInstance();
    if (m_view != nullptr)
        m_view->notifyWindowClosing();
    // The save question may keep the window open; what was done stays done.
    CFrameWnd::OnClose();
}

// The placement is read at the next start; a maximised window stores
// zeros, any other its normal (restored) rectangle.
void NavigationFrame::storePlacement() {
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    if (IsZoomed()) {
        for (const char* key :
             {ui_prop_main_wnd_width, ui_prop_main_wnd_height, ui_prop_main_wnd_x, ui_prop_main_wnd_y})
            configuration.setIntegerProperty(key, 0);
        return;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(&placement);
    const RECT& normal = placement.rcNormalPosition;
    configuration.setIntegerProperty(ui_prop_main_wnd_width, normal.right - normal.left);
    configuration.setIntegerProperty(ui_prop_main_wnd_height, normal.bottom - normal.top);
    configuration.setIntegerProperty(ui_prop_main_wnd_x, normal.left);
    configuration.setIntegerProperty(ui_prop_main_wnd_y, normal.top);
}

void NavigationFrame::OnDestroy() {
    AutoSave::freeInstance();
    m_view = nullptr;
    CFrameWnd::OnDestroy();
}
