/*
 * Shows a small modeless window while a print job runs and passes a press of Cancel on to the
 * print manager. Construction makes sure a dialog template exists, clears the old cancel state and
 * then creates the window, in that order. The cancel state belongs to WinPrintMgrImp and not to
 * the window, so the two share no pointer.
 */
#include "printing/win/WinPrintStatusDialog.h"

#include "platform/mfc/AfxRes.h"
#include "platform/mfc/CWinApp.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserTypes.h"
#include "printing/win/WinPrintMgrImp.h"

namespace PrintMgmt {

namespace {

// WS_CHILD | WS_VISIBLE | SS_CENTER for the lines; a push button for Cancel.
constexpr DWORD CenteredStatic = 0x50000001;
// WS_CHILD | WS_VISIBLE | WS_TABSTOP, so the keyboard can reach the button.
constexpr DWORD PushButton = 0x50010000;

// Positions are in dialog units within the 133 x 76 template: the lines leave 4 units on either
// side (4 + 125 + 4 = 133).
const DLGITEMTEMPLATE statusItems[] = {
    {"Static", WinPrintStatusDialog::IDC_DOCUMENT, "", CenteredStatic, 0, 4, 8, 125, 8},
    {"Static", WinPrintStatusDialog::IDC_PRINTER, "", CenteredStatic, 0, 4, 20, 125, 8},
    {"Static", WinPrintStatusDialog::IDC_PORT, "", CenteredStatic, 0, 4, 30, 125, 8},
    {"Static", WinPrintStatusDialog::IDC_PAGE, "", CenteredStatic, 0, 4, 42, 125, 8},
    {"Button", IDCANCEL, "Cancel", PushButton, 0, 46, 56, 40, 14},
};

// WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
const DLGTEMPLATE statusTemplate{0x90C800C0,
                                 0,
                                 0,
                                 0,
                                 133,
                                 76,
                                 "Printing",
                                 "MS Sans Serif",
                                 8,
                                 statusItems,
                                 sizeof statusItems / sizeof statusItems[0]};

} // namespace

// A template the program already has under this id wins over the built-in one.
void WinPrintStatusDialog::registerTemplate() {
    if (::FindResourceA(nullptr, MAKEINTRESOURCE(AFX_IDD_PRINTDLG), RT_DIALOG) != nullptr)
        return;
    win32::registerResource(nullptr, RT_DIALOG, MAKEINTRESOURCE(AFX_IDD_PRINTDLG), &statusTemplate,
                            sizeof statusTemplate);
}

WinPrintStatusDialog::WinPrintStatusDialog(CWnd* owner) {
    registerTemplate();
    // Must come before the window appears, or a cancel from the previous job would stop this one.
    WinPrintMgrImp::resetCancel();
    Create(AFX_IDD_PRINTDLG, owner);
}

BOOL WinPrintStatusDialog::OnInitDialog() {
    SetWindowText(AfxGetAppName());
    CenterWindow();
    return CDialog::OnInitDialog();
}

void WinPrintStatusDialog::OnCancel() {
    WinPrintMgrImp::cancelPrinting();
    CDialog::OnCancel();
}

} // namespace PrintMgmt
