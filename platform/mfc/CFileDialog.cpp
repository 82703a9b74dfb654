/*
 * Fills an OPENFILENAMEA record in the constructor, shows the open or save dialog on it, and cuts
 * the chosen path into parts. The record points into this object's own buffers and strings, so
 * they must live as long as it does.
 */
#include "platform/mfc/CFileDialog.h"

#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"

#include <algorithm>
#include <cstring>

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                         LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd), m_szFileName(), m_szFileTitle() {
    std::memset(&m_ofn, 0, sizeof m_ofn);
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = dwFlags;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    // Copies at most 259 characters of the 260; the buffer starts zeroed, so the last byte stays
    // the terminator.
    if (lpszFileName)
        std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
    if (lpszDefExt) {
        // Kept as a copy because the record holds the pointer until DoModal.
        m_defExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_defExt.c_str();
    }
    if (lpszFilter) {
        m_filter = lpszFilter;
        // "Text|*.txt||" becomes two zero-ended strings and a further zero that ends the list.
        std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
        m_ofn.lpstrFilter = m_filter.c_str();
    }
}

INT_PTR CFileDialog::DoModal() {
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    // A failed dialog also answers IDCANCEL.
    return chosen ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetPathName() const {
    return m_ofn.lpstrFile;
}

std::string CFileDialog::GetFileName() const {
    const std::string path = GetPathName();
    const size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const {
    // Searching the name alone keeps a point in a folder from counting: "C:\v1.2\readme" has no
    // extension, and "a.tar.gz" gives "gz".
    const std::string name = GetFileName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
