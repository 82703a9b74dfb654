/*
 * Asks a question answered by one of two radio buttons and keeps the answer for after the window
 * has gone. OnOK calls UpdateData(TRUE), which leads to DoDataExchange reading the buttons into
 * m_chosenOption while they still exist. Cancelling skips that read, so the field keeps its value,
 * -1 on a first run.
 */
#include "uibridge/dialogs/GenericOptionDialog.h"

#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

using namespace UIBridgeMgmt;

GenericOptionDialog::GenericOptionDialog(ApplicationServices* application, const std::string& helpKey,
                                         const char* caption, const char* message, const char* optionA,
                                         bool optionAEnabled, const char* optionB, bool optionBEnabled,
                                         int optionBSelected, int icon, CWnd* parent)
    : CDialog(IDD_OPTION, parent), m_message(message ? message : ""), m_application(application),
      m_helpKey(helpKey), m_caption(caption ? caption : ""), m_optionA(optionA ? optionA : ""),
      m_optionB(optionB ? optionB : ""), m_optionAEnabled(optionAEnabled), m_optionBEnabled(optionBEnabled),
      m_optionBSelected(optionBSelected), m_icon(icon) {
    registerDialogTemplates();
}

// The message, and the option as the radio group that starts at option A
// (-1: neither is selected).
void GenericOptionDialog::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate) {
        // Reset first, so that an earlier answer does not survive when neither button is checked.
        m_chosenOption = -1;
        if (::IsDlgButtonChecked(m_hWnd, IDC_OPTION_A) == BST_CHECKED)
            m_chosenOption = 0;
        else if (::IsDlgButtonChecked(m_hWnd, IDC_OPTION_B) == BST_CHECKED)
            m_chosenOption = 1;
        return;
    }
    setItemText(*this, IDC_QUESTION, m_message);
    ::CheckDlgButton(m_hWnd, IDC_OPTION_A, m_chosenOption == 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_OPTION_B, m_chosenOption == 1 ? BST_CHECKED : BST_UNCHECKED);
}

BOOL GenericOptionDialog::OnInitDialog() {
    // The base class calls DoDataExchange to fill the controls, which unchecks both options while
    // m_chosenOption is -1. The starting selection is therefore made afterwards, further down; any
    // nonzero m_optionBSelected picks B, even a disabled one.
    CDialog::OnInitDialog();
    SetWindowText(m_caption.c_str());
    setItemText(*this, IDC_OPTION_A, m_optionA);
    setItemText(*this, IDC_OPTION_B, m_optionB);
    enableItems(*this, {IDC_OPTION_A}, m_optionAEnabled);
    enableItems(*this, {IDC_OPTION_B}, m_optionBEnabled);
    setIconOf(*this, IDC_QUESTION_ICON, m_icon);
    ::CheckRadioButton(m_hWnd, IDC_OPTION_A, IDC_OPTION_B,
                       m_optionBSelected != 0 ? IDC_OPTION_B : IDC_OPTION_A);
    CenterWindow();
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

void GenericOptionDialog::OnOK() {
    // Enabling changes no check mark: option B, preselected and disabled, is still read as 1.
    enableItems(*this, {IDC_OPTION_A, IDC_OPTION_B}, true);
    UpdateData(TRUE);
    EndDialog(IDOK);
}

BOOL GenericOptionDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nCode != CN_COMMAND || nID != IDC_HELP_BUTTON)
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // A non-null pHandlerInfo is only a query for a handler, so help opens just for a real click.
    if (pHandlerInfo == nullptr)
        openHelpForKey(m_helpKey);
    return TRUE;
}
