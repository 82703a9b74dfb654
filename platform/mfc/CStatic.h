#pragma once

// The class library's static control ("Static"): a text, or an icon with
// SS_ICON.

#include "platform/mfc/CWnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);

    // The icon an SS_ICON static shows; SetIcon answers the one it showed.
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
};
