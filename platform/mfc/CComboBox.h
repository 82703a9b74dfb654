#pragma once

// The class library's combo box ("ComboBox"). The owner-draw messages its
// parent gets about it (WM_DRAWITEM, WM_MEASUREITEM) are reflected to its
// virtual operations.

#include "platform/mfc/CWnd.h"

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Items: the new item's index, or CB_ERR.
    int AddString(LPCSTR lpszString);
    int InsertString(int nIndex, LPCSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    // The item's text into a buffer long enough for it (CB_GETLBTEXTLEN + 1).
    int GetLBText(int nIndex, LPSTR lpszText) const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;

    // The edit field's selection: start in the low word, end in the high word.
    DWORD GetEditSel() const;
    // nIndex -1 is the selection field, 0 the items of the list.
    int GetItemHeight(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetDroppedWidth() const;
    int SetDroppedWidth(UINT nWidth);
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;

    void Cut();
    void Copy();
    void Paste();

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
