#include "platform/mfc/AfxOle.h"

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/user/WinUser.h"

namespace {

long g_lockCount = 0;
BOOL g_userCtrl = TRUE;

// Posted rather than sent: the last release usually comes from inside the
// object's own Release.
void releasedAllObjects() {
    if (g_userCtrl)
        return;
    if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd))
        ::PostMessageA(main->m_hWnd, WM_CLOSE, 0, 0);
    else
        ::PostQuitMessage(0);
}

} // namespace

void AfxOleLockApp() {
    ++g_lockCount;
}

void AfxOleUnlockApp() {
    if (g_lockCount == 0)
        return;
    if (--g_lockCount == 0)
        releasedAllObjects();
}

BOOL AfxOleCanExitApp() {
    return g_lockCount == 0;
}

void AfxOleSetUserCtrl(BOOL bUserCtrl) {
    g_userCtrl = bUserCtrl;
}

BOOL AfxOleGetUserCtrl() {
    return g_userCtrl;
}

// A new application starts with nothing locked, under the user's control.
void AfxOleResetLock() {
    g_lockCount = 0;
    g_userCtrl = TRUE;
}
