#pragma once

// The class library's file dialog: the open or save common dialog over its
// OPENFILENAMEA record (m_ofn), which callers may change before DoModal
// (initial folder, title, flags). The filter is written
// "description|patterns|description|patterns||".

#include "platform/win32/user/CommonDialogs.h"

#include <string>

class CWnd;

class CFileDialog {
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    OPENFILENAMEA m_ofn;

    // IDOK or IDCANCEL. Owned by the parent, else the main window.
    virtual INT_PTR DoModal();

    // The chosen file: its full path, its name and its extension (without
    // the point).
    std::string GetPathName() const;
    std::string GetFileName() const;
    std::string GetFileExt() const;

private:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    std::string m_defExt;
    std::string m_filter; // zeros in place of the bars
    char m_szFileName[MAX_PATH];
    char m_szFileTitle[MAX_PATH];
};
