#pragma once

// The class library's tab control ("SysTabControl32"). Making the object
// registers the common controls, so that a dialog template holding a tab
// control can be made before the object is tied to it.

#include "platform/mfc/CWnd.h"

class CTabCtrl : public CWnd {
public:
    CTabCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The index of the new tab, -1 when it could not be added.
    LONG InsertItem(int nItem, LPCSTR lpszItem);
    BOOL DeleteAllItems();
    // -1 when no tab is selected. SetCurSel answers the previous selection
    // and tells the parent nothing.
    int GetCurSel() const;
    int SetCurSel(int nItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    // FALSE: the display area of a window rectangle; TRUE: the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
};
