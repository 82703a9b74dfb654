#include "shell/NavigationView.h"

#include "mainwindow/MavletPresentationModel.h"
#include "navigation/MainNavigationViewport.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/win32/gdi/SysColors.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcKeyCodes.h"

namespace {

bool isDown(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

} // namespace

NavigationView::NavigationView() {
    setLayoutAroundPaint(true);
}

void NavigationView::setPresentationModel(UIMgmt::MavletPresentationModel* model) {
    m_mainModel = model;
    ViewportView::setPresentationModel(model);
}

ControlMgmt::Viewport* NavigationView::createViewport() {
    return new UIMgmt::MainNavigationViewport;
}

void NavigationView::giveViewportToModel(ControlMgmt::Viewport* viewport) {
    ViewportView::giveViewportToModel(viewport);
    if (m_mainModel != nullptr)
        m_mainModel->setNavigationViewport(dynamic_cast<UIMgmt::MainNavigationViewport*>(viewport));
}

bool NavigationView::isCommandEnabled(UINT id) {
    return m_mainModel == nullptr || m_mainModel->isCommandEnabled(static_cast<short>(id));
}

BOOL NavigationView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style |= WS_CLIPCHILDREN;
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    cs.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), nullptr);
    return TRUE;
}

void NavigationView::OnLButtonDown(UINT nFlags, CPoint point) {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CPoint logical = point;
    dc.DPtoLP(&logical);
    int modifiers = MvcMgmt::LeftButtonModifier;
    if (nFlags & MK_SHIFT)
        modifiers |= MvcMgmt::ShiftModifier;
    if (nFlags & MK_CONTROL)
        modifiers |= MvcMgmt::ControlModifier;
    {
        auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
        imp->setDC(&dc);
        GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(imp)};
        MvcMgmt::MvcMouseEvent event(m_viewport, &graphics, 501, 0, modifiers, logical.x, logical.y);
        m_dispatcher->dispatchEvent(event);
    }
    ViewportView::OnLButtonDown(nFlags, point);
}

// Keys become key events of the viewport and go no further.
void NavigationView::OnKeyDown(UINT nChar, UINT, UINT) {
    int modifiers = 0;
    if (isDown(VK_SHIFT))
        modifiers |= MvcMgmt::ShiftModifier;
    if (isDown(VK_CONTROL))
        modifiers |= MvcMgmt::ControlModifier;
    if (isDown(VK_MENU))
        modifiers |= MvcMgmt::AltModifier;
    const int code =
        MvcMgmt::keyCodeFromVirtualKey(static_cast<int>(nChar), (modifiers & MvcMgmt::ShiftModifier) != 0);
    MvcMgmt::MvcKeyEvent event(m_viewport, 400, 0, modifiers, code);
    m_dispatcher->dispatchEvent(event);
}

void NavigationView::OnDestroy() {
    if (auto* main = dynamic_cast<UIMgmt::MainNavigationViewport*>(m_viewport))
        main->releaseFormCopies();
    ViewportView::OnDestroy();
}

void NavigationView::notifyWindowClosing() {
    if (m_viewport == nullptr)
        return;
    MvcMgmt::MvcWindowEvent event(m_viewport, 575);
    m_dispatcher->dispatchEvent(event);
}
