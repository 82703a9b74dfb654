#pragma once

// The class library's animation control ("SysAnimate32"): it shows an "AVI"
// resource of the program. Making the object registers the common controls.

#include "platform/mfc/CWnd.h"

class CAnimateCtrl : public CWnd {
public:
    CAnimateCtrl();

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The "AVI" resource of the program's resources; FALSE when there is none.
    BOOL Open(UINT nID);
    BOOL Open(LPCSTR lpszName);
    // From frame nFrom to nTo (0xFFFF: the last), nRep times (-1: for ever).
    BOOL Play(UINT nFrom, UINT nTo, UINT nRep);
    BOOL Stop();
    BOOL Close();
};
