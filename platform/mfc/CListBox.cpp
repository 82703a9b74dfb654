/*
 * Operations on the list become list-box messages that send passes to the control's window, so the
 * items, the selection and the scroll position live in that window and nothing is kept here. They
 * therefore need a created window, and a failure comes back as the control's own LB_ERR. In the
 * other direction, OnChildNotify takes the owner-draw and keyboard messages reflected from the
 * parent and hands them to the virtual operations.
 */
#include "platform/mfc/CListBox.h"

#include "platform/win32/user/WinUser.h"

// SendMessageA returns only after the control has handled the message, so strings, arrays and
// rectangles passed by address need to last only for the call.
LRESULT CListBox::send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::AddString(LPCSTR lpszItem) {
    return static_cast<int>(send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

// The position is taken as given, even in a list with LBS_SORT, where AddString would sort; -1
// adds the string at the end.
int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
    return static_cast<int>(
        send(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}

// Returns the number of items left. Later items move down by one index, so a loop that deletes
// several should run from the end.
int CListBox::DeleteString(UINT nIndex) {
    return static_cast<int>(send(LB_DELETESTRING, nIndex));
}

void CListBox::ResetContent() {
    send(LB_RESETCONTENT);
}

int CListBox::GetCount() const {
    return static_cast<int>(send(LB_GETCOUNT));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(
        send(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(send(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}

int CListBox::SetItemDataPtr(int nIndex, void* pData) {
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

// An index out of range makes the message answer LB_ERR (-1), which arrives here as a pointer with
// all bits set, not as null.
void* CListBox::GetItemDataPtr(int nIndex) const {
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
    return static_cast<int>(
        send(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

int CListBox::GetTextLen(int nIndex) const {
    return static_cast<int>(send(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(send(LB_GETCURSEL));
}

// Passing -1 clears the selection, and the control then answers LB_ERR although nothing failed.
int CListBox::SetCurSel(int nSelect) {
    return static_cast<int>(send(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
    // LB_SETSEL takes the flag first and the index second, the reverse of this method's
    // parameters. An index of -1 applies the flag to the whole list.
    return static_cast<int>(send(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}

int CListBox::GetSel(int nIndex) const {
    return static_cast<int>(send(LB_GETSEL, static_cast<WPARAM>(nIndex)));
}

int CListBox::GetSelCount() const {
    return static_cast<int>(send(LB_GETSELCOUNT));
}

int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const {
    return static_cast<int>(
        send(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
    return static_cast<int>(send(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
}

int CListBox::GetCaretIndex() const {
    return static_cast<int>(send(LB_GETCARETINDEX));
}

int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
    return static_cast<int>(
        send(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return static_cast<int>(
        send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
    return static_cast<int>(
        send(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

void CListBox::SetTabStops() {
    send(LB_SETTABSTOPS);
}

BOOL CListBox::SetTabStops(const int& cxEachStop) {
    return static_cast<BOOL>(send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop)));
}

BOOL CListBox::SetTabStops(int nTabStops, int* rgTabStops) {
    return static_cast<BOOL>(
        send(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}

int CListBox::GetTopIndex() const {
    return static_cast<int>(send(LB_GETTOPINDEX));
}

int CListBox::SetTopIndex(int nIndex) {
    return static_cast<int>(send(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    // The reply packs two words: 0x00010004 means that item 4 is nearest but the point lies
    // outside the client area, so bOutside becomes TRUE and 4 is returned.
    const auto answer = static_cast<DWORD>(send(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(answer) != 0;
    return LOWORD(answer);
}

int CListBox::GetItemHeight(int nIndex) const {
    return static_cast<int>(send(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return static_cast<int>(send(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<int>(
        send(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}

int CListBox::VKeyToItem(UINT, UINT) {
    return -1;
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    case WM_COMPAREITEM:
        result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_VKEYTOITEM:
        // The key is in the low word and the caret position in the high word. An answer of -1
        // leaves the key to the list; -2 says it was fully handled.
        result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    // The message counts as handled even when the virtual operation did nothing; without a pResult
    // its answer is dropped.
    if (pResult)
        *pResult = result;
    return TRUE;
}
