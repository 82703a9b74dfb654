#include "shell/PopupExplanationFrame.h"

#include "platform/browser/HtmlInterfaces.h"
#include "platform/browser/Strings.h"
#include "platform/com/Bstr.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRect.h"
#include "platform/win32/user/WinUser.h"
#include "shell/SecondaryFrame.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

std::string popupName() {
    return UIBridgeMgmt::RetailSessionManager::getInstance()->getPopupExplanationClassName();
}

} // namespace

void PopupEBNavView::OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName,
                                       CByteArray& baPostedData, LPCSTR lpszHeaders, BOOL* pbCancel) {
    CHtmlView::OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, baPostedData, lpszHeaders, pbCancel);
    if (m_navigating) {
        m_navigating = false;
        return;
    }
    // A link, a script or a redirect: the explanation is over.
    if (m_frame != nullptr)
        m_frame->requestClose();
}

void PopupEBNavView::OnDocumentComplete(LPCSTR lpszURL) {
    auto* document = static_cast<IHTMLDocument2*>(GetHtmlDocument());
    if (document == nullptr)
        return;
    BSTR title = nullptr;
    if (SUCCEEDED(document->get_title(&title)) && m_frame != nullptr) {
        const std::string text =
            title != nullptr ? browser::narrowBytes(browser::fromBstr(title)) : std::string();
        m_frame->SetWindowText((popupName() + text).c_str());
    }
    SysFreeString(title);
    document->Release();
    CHtmlView::OnDocumentComplete(lpszURL);
}

BOOL PopupEBNavView::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(122, 122, 120));
    return TRUE;
}

BOOL PopupEB::PreCreateWindow(CREATESTRUCT& cs) {
    static std::string className;
    className = popupName();
    cs.lpszClass = className.c_str();
    cs.style &= ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return CFrameWnd::PreCreateWindow(cs);
}

int PopupEB::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_view = new PopupEBNavView(this);
    return createViewWindow(*this, *m_view, "PopupEBNavView") ? 0 : -1;
}

void PopupEB::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    fitViewToClient(*this, m_view);
}

void PopupEB::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    lpMMI->ptMinTrackSize = POINT{Width, Height};
    lpMMI->ptMaxTrackSize = POINT{Width, Height};
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void PopupEB::showURL(const std::string& url) {
    if (m_view == nullptr)
        return;
    m_view->OnInitialUpdate();
    m_view->setNavigating(true);
    m_view->Navigate2(url.c_str());
}

void PopupEB::requestClose() {
    PostMessage(WM_CLOSE);
}

void PopupEB::OnClose() {
    m_registry.removeWindow(UIBridgeMgmt::PopupExplanationWindowId);
    DestroyWindow();
}

void PopupEB::PostNcDestroy() {
    delete this;
}

void openPopupExplanationWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry,
                                MavletRetail* application, const std::string& url) {
    const std::string name = popupName();
    CWnd* window = registry.openWindow(
        UIBridgeMgmt::PopupExplanationWindowId,
        [&]() -> CWnd* { return new PopupEB(application, nullptr, registry); },
        [&](CWnd* frame) {
            return static_cast<CFrameWnd*>(frame)->Create(
                name.c_str(), name.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                CRect(72, 72, 72 + PopupEB::Width, 72 + PopupEB::Height), registry.getMainWindow());
        });
    if (auto* popup = dynamic_cast<PopupEB*>(window))
        popup->showURL(url);
}
