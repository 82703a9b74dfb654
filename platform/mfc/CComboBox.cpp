/*
 * Wraps the combo box's window messages in typed methods that share one sending helper, so the
 * window must exist before they are used. In the other direction, owner-draw messages reflected by
 * the parent arrive in OnChildNotify and go to the virtual drawing and measuring methods.
 */
#include "platform/mfc/CComboBox.h"

#include "platform/win32/user/WinUser.h"

// Const because it changes no member of the object, which lets the querying methods use it too,
// although the message itself may change the window.
LRESULT CComboBox::send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(LPCSTR lpszString) {
    return static_cast<int>(send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
    // An index of -1 appends the string at the end.
    return static_cast<int>(
        send(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex) {
    return static_cast<int>(send(CB_DELETESTRING, nIndex));
}

void CComboBox::ResetContent() {
    send(CB_RESETCONTENT);
}

int CComboBox::GetCount() const {
    return static_cast<int>(send(CB_GETCOUNT));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        send(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    // CB_ERR comes back as the largest DWORD_PTR value, so item data of -1 cannot be told from a
    // failure.
    return static_cast<DWORD_PTR>(send(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}

int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
    return static_cast<int>(
        send(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

int CComboBox::GetCurSel() const {
    // CB_ERR (-1) when no item is selected.
    return static_cast<int>(send(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int nSelect) {
    // -1 clears the selection; the message then answers CB_ERR although nothing failed.
    return static_cast<int>(send(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    // The search begins after nIndexStart and wraps round, so -1 covers the list from its first
    // item.
    return static_cast<int>(
        send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

DWORD CComboBox::GetEditSel() const {
    return static_cast<DWORD>(send(CB_GETEDITSEL));
}

int CComboBox::GetItemHeight(int nIndex) const {
    return static_cast<int>(send(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    // The height goes in the low word of lParam; the high word stays 0.
    return static_cast<int>(send(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CComboBox::GetDroppedWidth() const {
    return static_cast<int>(send(CB_GETDROPPEDWIDTH));
}

int CComboBox::SetDroppedWidth(UINT nWidth) {
    return static_cast<int>(send(CB_SETDROPPEDWIDTH, nWidth));
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
    send(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt));
}

BOOL CComboBox::GetDroppedState() const {
    return static_cast<BOOL>(send(CB_GETDROPPEDSTATE));
}

void CComboBox::Cut() {
    send(WM_CUT);
}

void CComboBox::Copy() {
    send(WM_COPY);
}

void CComboBox::Paste() {
    send(WM_PASTE);
}

// Both do nothing by default; a subclass for an owner-drawn box overrides them.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Handles the two owner-draw messages and leaves the rest to CWnd. In both, lParam is the address
// of the structure; MeasureItem writes its sizes straight into the one passed in.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    // The caller may pass no result pointer. When there is one it gets TRUE, the answer a window
    // procedure gives after processing these messages.
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
