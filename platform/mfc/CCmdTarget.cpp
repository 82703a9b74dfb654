/*
 * Supplies the end of command routing, where no handler is found, and sends wait-cursor requests
 * through the application when there is one.
 */
#include "platform/mfc/CCmdTarget.h"

#include "platform/mfc/CWinApp.h"

void AfxDoWaitCursor(int nCode);

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*) {
    return FALSE;
}

namespace {

// 1 begins, -1 ends and 0 restores the wait cursor.
void waitCursor(int code) {
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(code);
    else
        AfxDoWaitCursor(code);
}

} // namespace

void CCmdTarget::BeginWaitCursor() {
    waitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
    waitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor() {
    waitCursor(0);
}
