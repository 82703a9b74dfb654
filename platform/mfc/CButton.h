#pragma once

// The class library's button control ("Button"). An owner-drawn button is
// drawn by its object: the parent's WM_DRAWITEM about it is reflected to
// DrawItem.

#include "platform/mfc/CWnd.h"

class CButton : public CWnd {
public:
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BST_UNCHECKED or BST_CHECKED; push and owner-drawn buttons keep none.
    int GetCheck() const;
    void SetCheck(int nCheck);
    // The button's type (BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_OWNERDRAW ...).
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
