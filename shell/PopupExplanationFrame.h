#pragma once

// The pop-up explanation (window 7): one page in a small fixed window beside
// the main window. It closes itself as soon as the page goes anywhere the
// program did not send it (a link, a redirect).

#include <string>

#include "platform/mfc/CFrameWnd.h"
#include "platform/mfc/CHtmlView.h"

class MavletRetail;

namespace UIBridgeMgmt {
class UIRetailSessionMgrBridgeImp;
}
namespace UIMgmt {
class MavletPresentationModel;
}

class PopupEB;

class PopupEBNavView : public CHtmlView {
public:
    explicit PopupEBNavView(PopupEB* frame) : m_frame(frame) {}

    // Set while a navigation the program started is not yet announced.
    void setNavigating(bool navigating) { m_navigating = navigating; }

    void OnDraw(CDC*) override {}
    void OnBeforeNavigate2(LPCSTR lpszURL, DWORD nFlags, LPCSTR lpszTargetFrameName, CByteArray& baPostedData,
                           LPCSTR lpszHeaders, BOOL* pbCancel) override;
    void OnDocumentComplete(LPCSTR lpszURL) override;

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    PopupEB* m_frame;
    bool m_navigating = true;
};

class PopupEB : public CFrameWnd {
public:
    static constexpr int Width = 445;
    static constexpr int Height = 340;

    // The application and the main model are not needed.
    PopupEB(MavletRetail*, UIMgmt::MavletPresentationModel*,
            UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry)
        : m_registry(registry) {}

    void showURL(const std::string& url);
    PopupEBNavView* getView() const { return m_view; }
    // Asks for the window to close once the current message is done.
    void requestClose();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnClose() override;
    void PostNcDestroy() override;

private:
    PopupEBNavView* m_view = nullptr;
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& m_registry;
};

void openPopupExplanationWindow(UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry,
                                MavletRetail* application, const std::string& url);
