#pragma once

// The class library's frame window, as far as views need it: the active view,
// the pane that fills the client area, command routing through the view, and
// closing.

#include "platform/mfc/CWnd.h"

class CView;

// The id of the view that fills a frame's client area.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
public:
    CFrameWnd() = default;

    // A frame placed by the window system.
    static const CRect rectDefault;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);

    // The active view first, then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    // The main window asks the application to save first; then it goes.
    void OnClose() override;
    // A frame deletes itself when its window is gone.
    void PostNcDestroy() override;

    CView* m_pViewActive = nullptr;
};
