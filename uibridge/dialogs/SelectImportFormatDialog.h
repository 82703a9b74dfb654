#pragma once

#include "platform/mfc/CDialog.h"

namespace UIBridgeMgmt {
class ApplicationServices;
}

// "Import Financial Information": which program the financial data comes
// from and which version of it. After DoModal answered IDOK,
// getImportType gives the import type of the choice.
class SelectImportFormatDialog : public CDialog {
public:
    static constexpr unsigned IDD = 174;

    SelectImportFormatDialog(UIBridgeMgmt::ApplicationServices* application, CWnd* parent);

    int getImportType() const { return m_result; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Shows the chosen program's version buttons with their labels and the
    // note the program calls for.
    void showVersions();
    // Whether the donation program's folder is known, and its version label.
    void decideGleanaryRow();

    int m_program = 0;
    int m_version = 0;
    int m_result = 0;
    bool m_gleanaryShown = false;
    std::string m_gleanaryVersion;
    UIBridgeMgmt::ApplicationServices* m_application;
};
