/*
 * Wraps the animation control's window messages in methods: each call becomes one message to
 * m_hWnd, so the window must be created before a clip is opened or played.
 */
#include "platform/mfc/CAnimateCtrl.h"

#include "platform/mfc/CWinApp.h"
#include "platform/win32/user/CommonControls.h"
#include "platform/win32/user/WinUser.h"

CAnimateCtrl::CAnimateCtrl() {
    ::InitCommonControls();
}

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(ANIMATE_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::Open(UINT nID) {
    // The number travels as a resource name, so both forms of Open share one path.
    return Open(MAKEINTRESOURCE(nID));
}

BOOL CAnimateCtrl::Open(LPCSTR lpszName) {
    return static_cast<BOOL>(::SendMessageA(m_hWnd, ACM_OPENA,
                                            reinterpret_cast<WPARAM>(AfxGetResourceHandle()),
                                            reinterpret_cast<LPARAM>(lpszName)));
}

BOOL CAnimateCtrl::Play(UINT nFrom, UINT nTo, UINT nRep) {
    // Going through int sign-extends nRep, so 0xFFFFFFFF arrives as -1, for ever. The first frame
    // is the low word, the last the high word.
    return static_cast<BOOL>(
        ::SendMessageA(m_hWnd, ACM_PLAY, static_cast<WPARAM>(static_cast<int>(nRep)), MAKELONG(nFrom, nTo)));
}

BOOL CAnimateCtrl::Stop() {
    return static_cast<BOOL>(::SendMessageA(m_hWnd, ACM_STOP, 0, 0));
}

BOOL CAnimateCtrl::Close() {
    // Opening a null name closes the current clip.
    return static_cast<BOOL>(::SendMessageA(m_hWnd, ACM_OPENA, 0, 0));
}
