#pragma once

// Device contexts of a window, held for the life of the object: the paint DC
// of WM_PAINT (BeginPaint ... EndPaint), the client area's, and the whole
// window's.

#include "platform/mfc/CDC.h"
#include "platform/win32/user/UserTypes.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
