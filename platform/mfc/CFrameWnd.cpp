/*
 * Runs a frame window from its creation out of resources to its own deletion. LoadFrame gathers
 * title, class and menu and passes them to Create; both leave the object deleted on failure, so a
 * caller must drop its pointer when they return FALSE. Commands go from the active view to the
 * frame and then to the application. Menu states come from one shared routine, reached when a
 * pop-up opens and at idle time. The stored title is the base from which the window text is
 * rebuilt for a document.
 */
#include "platform/mfc/CFrameWnd.h"

#include "platform/mfc/AfxOle.h"
#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/WinUser.h"

namespace {

// The title names the document first (set with FWS_ADDTOTITLE).
constexpr DWORD FWS_PREFIXTITLE = 0x4000;

LPCSTR frameClass(HICON icon) {
    return AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)), icon);
}

// The command states of a pop-up's entries. An entry that opens a pop-up
// takes the state of that pop-up's first command, and is never greyed for
// want of a handler.
void updateEntries(CFrameWnd* frame, CMenu* popup, BOOL autoEnable) {
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    // DoUpdate gets the frame as its target, and the same CCmdUI serves for the whole pop-up, so
    // id and sub-menu are set anew for each entry before the call.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        // GetMenuItemID answers -1 for an entry that opens a pop-up, so the id is borrowed from
        // that pop-up's first entry. If that is a separator or a further pop-up, there is no
        // command to ask about and the entry keeps its state.
        if (state.m_nID == static_cast<UINT>(-1)) {
            state.m_pSubMenu = popup->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!state.m_pSubMenu)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(frame, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // Ids from 0xF000 up belong to the system commands (SC_SIZE is 0xF000), so they are
            // not greyed for want of a handler.
            state.DoUpdate(frame, autoEnable && state.m_nID < 0xF000);
        }
        // A handler may have added or removed entries: carry on after this one.
        const UINT count = popup->GetMenuItemCount();
        // With 8 entries and the index at 5, a handler that removes two leaves a count of 6 and
        // moves the index back to 3. The inner loop then passes entries that still have the id
        // just handled, and the outer increment goes on from there. A larger count only raises the
        // bound.
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - count;
            while (state.m_nIndex < count &&
                   popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName) {
        menu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
        if (!menu) {
            // No window exists yet whose end would delete the object, so the deletion is done here
            // by hand.
            PostNcDestroy();
            return FALSE;
        }
    }
    int x = rect.left, y = rect.top, width = rect.right - rect.left, height = rect.bottom - rect.top;
    // A left edge of CW_USEDEFAULT, as in rectDefault, leaves place and size to the window system,
    // whatever the other edges hold.
    if (rect.left == CW_USEDEFAULT) {
        x = y = CW_USEDEFAULT;
        width = height = CW_USEDEFAULT;
    }
    // A failed creation may have deleted this object already.
    if (CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, width, height,
                 pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, static_cast<LPVOID>(pContext)))
        return TRUE;
    // A window that was made owns its menu; without one the menu must be freed here. Only local
    // variables are used from here on, since the object may be gone.
    if (menu)
        ::DestroyMenu(menu);
    return FALSE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    HINSTANCE instance = AfxGetResourceHandle();
    char text[512] = "";
    ::LoadStringA(instance, nIDResource, text, sizeof text);
    m_strTitle = text;
    // "Editor\nText" becomes "Editor"; with no line break, find gives npos and the whole string
    // stays.
    m_strTitle = m_strTitle.substr(0, m_strTitle.find('\n'));
    LPCSTR cls = frameClass(::LoadIconA(instance, MAKEINTRESOURCE(nIDResource)));
    // A local copy keeps the text passed to Create apart from the object, which a failed creation
    // deletes.
    const std::string title = m_strTitle;
    if (!Create(cls, title.c_str(), dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext))
        return FALSE;
    // Loaded last, because the member may be written only once creation has succeeded and the
    // object is known to exist.
    m_hAccelTable = ::LoadAcceleratorsA(instance, MAKEINTRESOURCE(nIDResource));
    return TRUE;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL) {
    m_pViewActive = pViewNew;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // With a table loaded, the accelerator's answer is final for a key message; the base class
    // sees keys only when there is no table.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg) != 0;
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
    const bool named = lpszDocName && *lpszDocName;
    std::string text = m_strTitle;
    // For the title "Editor" and the document "a.txt" this gives "a.txt - Editor" with the prefix
    // style and "Editor - a.txt" without it.
    if (named)
        text = (GetStyle() & FWS_PREFIXTITLE) ? lpszDocName + (" - " + m_strTitle)
                                              : m_strTitle + " - " + lpszDocName;
    SetWindowText(text.c_str());
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    CMenu* bar = GetMenu();
    if (!bar)
        return;
    // Only pop-ups directly on the bar are visited; an entry of the bar that is itself a command
    // has no sub-menu and is passed over.
    const int count = static_cast<int>(bar->GetMenuItemCount());
    for (int i = 0; i < count; ++i)
        if (CMenu* popup = bar->GetSubMenu(i))
            updateEntries(this, popup, m_bAutoMenuEnable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = frameClass(nullptr);
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    // Set before the window exists, so that UpdateFrameTitleForDocument can read it back through
    // GetStyle.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // The focus is passed on to the view so that typing reaches it; without a view window the
    // frame keeps the default handling.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no client area to speak of, and fitting the pane to it would shrink it
    // to nothing.
    if (nType == SIZE_MINIMIZED)
        return;
    // The pane is found by its child id, not through the active view, so it is resized even when
    // no view is active.
    if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST))) {
        RECT client;
        GetClientRect(&client);
        ::MoveWindow(pane, 0, 0, client.right, client.bottom, TRUE);
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu || !pPopupMenu)
        return;
    updateEntries(this, pPopupMenu, m_bAutoMenuEnable);
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Saving comes before the check for objects in use, so a refusal leaves the window visible
        // and untouched.
        if (!app->SaveAllModified())
            return;
        if (!AfxOleCanExitApp()) {
            // Objects of the application are still in use: the window goes
            // out of sight and out of the user's hands until they are released.
            ShowWindow(SW_HIDE);
            AfxOleSetUserCtrl(FALSE);
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
    // The frame must therefore be allocated with new, and nothing may use it after this call.
    delete this;
}
