#pragma once

// The class library's dialog on a template of the resource table (found by
// id or by name, names compared without regard to case): modal (DoModal) or
// modeless (Create). IDOK and IDCANCEL reach OnOK and OnCancel; Tab, Enter
// and Escape go through the dialog manager.

#include "platform/mfc/CException.h"
#include "platform/mfc/CWnd.h"

#include <string>

class CDialog;

// Thrown by CDataExchange::Fail: a data exchange stopped after showing why.
class CUserException : public CException {};

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // Ends the exchange: UpdateData then answers FALSE.
    [[noreturn]] void Fail();
};

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally over its owner (the parent's top-level window,
    // else the main window), which is disabled meanwhile; answers the
    // EndDialog value, -1 when the dialog cannot be made.
    virtual INT_PTR DoModal();
    // A modeless dialog (the main window is the parent when none is given).
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // The base exchanges data into the controls and answers TRUE (focus to
    // the first control).
    virtual BOOL OnInitDialog();
    // The base exchanges data out of the controls and, when that works, ends
    // the dialog with IDOK.
    virtual void OnOK();
    // The base ends the dialog with IDCANCEL.
    virtual void OnCancel();
    void EndDialog(int nResult);

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keyboard and pointer messages for the dialog or its controls go
    // through the dialog manager.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CWnd* m_pParentWnd = nullptr;

private:
    BOOL createFrom(HWND parent);

    std::string m_templateName;
    UINT m_nIDTemplate = 0;
};

// The dialog procedure of the class library's dialogs: it gives WM_INITDIALOG
// to the dialog object's OnInitDialog.
INT_PTR AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
