#pragma once

#include "platform/mfc/CDialog.h"

namespace PrintMgmt {

// The modeless printing-status window: the document, printer, port and page
// lines, and a Cancel button that stops the job at its next page.
class WinPrintStatusDialog : public CDialog {
public:
    enum { IDC_DOCUMENT = 201, IDC_PRINTER = 202, IDC_PORT = 203, IDC_PAGE = 204 };

    // Creates the window on the owner; both cancel flags are cleared.
    explicit WinPrintStatusDialog(CWnd* owner);

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The status template, registered once when the program has none.
    static void registerTemplate();
};

} // namespace PrintMgmt
