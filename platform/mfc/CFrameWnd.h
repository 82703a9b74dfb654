#pragma once

// The class library's frame window: built from a resource id (title, menu,
// accelerator table and icon), the active view and the pane that fills the
// client area, command routing through the view, the command states of its
// menus, its accelerators, its title, and closing.

#include "platform/mfc/CWnd.h"

#include <string>

class CView;

// The id of the view that fills a frame's client area.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// A frame style: the title shows the document's name.
constexpr DWORD FWS_ADDTOTITLE = 0x8000;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)

    CFrameWnd() = default;

    // A frame placed by the window system.
    static const CRect rectDefault;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the frame from resource nIDResource: the title is its string
    // (the text before the first "\n"), the menu, accelerator table and the
    // class icon have the same id. The frame's own class is registered
    // unless PreCreateWindow names another. A frame that cannot be made is
    // deleted (PostNcDestroy), as when its window fails.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);

    // The active view first, then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The frame's accelerators translate key presses that reach it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A top-level frame's title: "name - title", or the title alone for no name.
    virtual void UpdateFrameTitleForDocument(LPCSTR lpszDocName);

    // Brings the command states of the menu bar's entries up to date (the
    // application does so at idle time for its main window).
    virtual void OnIdleUpdateCmdUI();

    HACCEL m_hAccelTable = nullptr;
    // Entries that no handler updates or executes are greyed.
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnSize(UINT nType, int cx, int cy) override;
    // Each entry of the pop-up gets its command state from the handlers.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    // The main window asks the application to save first; while COM clients
    // hold objects of the application it hides instead of going. Then it goes.
    void OnClose() override;
    // A frame deletes itself when its window is gone.
    void PostNcDestroy() override;

    CView* m_pViewActive = nullptr;
    std::string m_strTitle;
};
