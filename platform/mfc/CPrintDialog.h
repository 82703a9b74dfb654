#pragma once

// The class library's print dialog: the print (or print set-up) common
// dialog over its PRINTDLGA record, and the printer DC for its answer. A
// print dialog (not set-up only) answers with a DC (PD_RETURNDC).

#include "platform/win32/spool/PrinterTypes.h"

class CWnd;

class CPrintDialog {
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    virtual ~CPrintDialog() = default;
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // The device mode and names blocks are the caller's (or the
    // application's) and are not freed with the dialog.
    PRINTDLGA m_pd;

    // IDOK or IDCANCEL. Owned by the parent, else the main window.
    virtual INT_PTR DoModal();
    // The default printer, without a dialog.
    BOOL GetDefaults();
    // The device mode of the answer, locked; NULL when there is none.
    DEVMODEA* GetDevMode() const;
    // A DC for the printer the names and device mode describe, kept in
    // m_pd.hDC; NULL when there is none.
    HDC CreatePrinterDC();

private:
    CWnd* m_pParentWnd;
};
