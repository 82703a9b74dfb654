/*
 * Creates template dialogs, runs them modally or modelessly, and moves data between controls and
 * members. DoModal and both Create forms meet in createFrom, which loads the template and creates
 * the window; WM_INITDIALOG then comes back through AfxDlgProc to OnInitDialog. Data exchange runs
 * inside UpdateData, which turns the exception thrown by Fail into a FALSE answer. A command
 * reaches OnOK or OnCancel only after the message handlers have declined it.
 */
#include "platform/mfc/CDialog.h"

#include "platform/mfc/CWinApp.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"

void AfxHookWindowCreate(CWnd* wnd);
bool AfxUnhookWindowCreate();

namespace {

// The top-level window that owns a dialog of this parent.
HWND ownerFor(CWnd* parent) {
    HWND hwnd = parent ? parent->m_hWnd : nullptr;
    // Also covers a parent object whose window does not exist yet.
    if (!hwnd) {
        CWnd* main = AfxGetMainWnd();
        hwnd = main ? main->m_hWnd : nullptr;
    }
    // Climbs out of child windows: for a button inside a view inside a frame, the frame is the
    // answer. Disabling only a child would leave the rest of its window usable.
    while (hwnd && (::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = ::GetParent(hwnd);
    return hwnd;
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

void CDataExchange::Fail() {
    // Leaves DoDataExchange from any depth; UpdateData catches the pointer and frees it.
    throw new CUserException;
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_templateName(lpszTemplateName ? lpszTemplateName : "") {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate) {}

BOOL CDialog::createFrom(HWND parent) {
    // A name wins over an id, so the id counts only while m_templateName is empty.
    LPCSTR name = m_templateName.empty() ? MAKEINTRESOURCE(m_nIDTemplate) : m_templateName.c_str();
    HINSTANCE instance = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(instance, name, RT_DIALOG);
    if (!found)
        return FALSE;
    auto* tmpl = static_cast<LPCDLGTEMPLATEA>(::LockResource(::LoadResource(instance, found)));
    // WM_INITDIALOG arrives before the create call returns, and AfxDlgProc must find this object
    // by its handle by then, so the hook has to be set first. It is taken off before the result is
    // tested, so a failed creation does not leave it set.
    AfxHookWindowCreate(this);
    HWND hwnd = ::CreateDialogIndirectParamA(instance, tmpl, parent, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    if (!hwnd)
        return FALSE;
    // A template known by id is recorded in "#" form, so id 101 becomes "#101".
    win32::user::setDialogTemplateName(hwnd, m_templateName.empty() ? "#" + std::to_string(m_nIDTemplate)
                                                                    : m_templateName);
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    HWND owner = ownerFor(m_pParentWnd);
    // Remembers whether this call does the disabling. An owner that was already disabled, perhaps
    // by another modal dialog, stays disabled afterwards.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner)
        ::EnableWindow(owner, FALSE);
    INT_PTR result = -1;
    if (createFrom(owner)) {
        // Each message is offered to the application object first, or to the library's own routine
        // when there is none. TRUE means it has been dealt with.
        result = win32::user::runModalLoop(m_hWnd, [](MSG& msg) {
            if (CWinApp* app = AfxGetApp())
                return app->PreTranslateMessage(&msg) != FALSE;
            return AfxPreTranslateMessage(&msg) != FALSE;
        });
    }
    // The owner is enabled and active again before the dialog goes.
    if (disableOwner)
        ::EnableWindow(owner, TRUE);
    win32::user::returnFromModal(m_hWnd, owner);
    // Skipped when there is no window, as after a template that was not found.
    if (m_hWnd)
        DestroyWindow();
    return result;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    m_templateName = lpszTemplateName ? lpszTemplateName : "";
    m_pParentWnd = pParentWnd;
    // The parent is used as given, without the climb to a top-level window that DoModal makes,
    // because a modeless dialog may itself be a child.
    CWnd* parent = pParentWnd ? pParentWnd : AfxGetMainWnd();
    return createFrom(parent ? parent->m_hWnd : nullptr);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    // A name left from an earlier use would win over the new id in createFrom.
    m_templateName.clear();
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    CWnd* parent = pParentWnd ? pParentWnd : AfxGetMainWnd();
    return createFrom(parent ? parent->m_hWnd : nullptr);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When the exchange fails the dialog stays open, so the user can correct the entry.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult) {
    ::EndDialog(m_hWnd, nResult);
}

// TRUE reads the controls into members, FALSE fills the controls. Only CUserException is caught;
// other exceptions pass to the caller.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// With TRUE as the last argument the message takes a window handle. NextDlgCtrl and PrevDlgCtrl
// pass FALSE, and then 0 means forward and 1 back.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (pWndCtrl)
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const {
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
}
void CDialog::PrevDlgCtrl() const {
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, FALSE);
}
void CDialog::SetDefID(UINT nID) {
    ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0);
}
// The answer is packed: the id in the low word and DC_HASDEFID in the high word, or 0 when there
// is no default button. Take the low word to get the id.
DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0));
}
void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nCode != CN_COMMAND || (nID != IDOK && nID != IDCANCEL))
        return FALSE;
    // With pHandlerInfo set the caller only asks whether a handler exists, so the answer is TRUE
    // and nothing runs.
    if (pHandlerInfo)
        return TRUE;
    if (nID == IDOK)
        OnOK();
    else
        OnCancel();
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    const UINT m = pMsg->message;
    const bool key = m >= WM_KEYFIRST && m <= WM_KEYLAST;
    const bool mouse = m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
    if (!key && !mouse)
        return FALSE;
    // The dialog manager dispatches the messages it accepts itself, so after TRUE the caller must
    // not dispatch them again.
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    // FALSE leaves the message to the dialog manager's default handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
    return dialog ? dialog->OnInitDialog() : TRUE;
}
