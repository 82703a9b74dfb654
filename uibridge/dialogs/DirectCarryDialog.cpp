#include "uibridge/dialogs/DirectCarryDialog.h"

#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr int HelpId = 559;
constexpr int CarriedIcon = 160;

const DLGITEMTEMPLATE carryItems[] = {
    {"Button", IDC_CARRY_OPEN_FORM, "Open &Form", Button, 0, 15, 35, 45, 14},
    {"Button", IDC_CARRY_EDIT_HERE, "&Edit Here", DefaultButton | WS_GROUP, 0, 15, 54, 45, 14},
    {"Button", IDC_CARRY_OVERRIDE, "&Override...", Button, 0, 15, 73, 45, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 15, 92, 45, 14},
    {"Button", IDC_CARRY_HELP, "&Help", Button, 0, 165, 92, 45, 14},
    {"Button", IDC_CARRY_DONT_ASK, "Don't ask me again. Always edit values from other forms here.", CheckBox,
     0, 10, 116, 210, 11},
    {"Static", IDC_CARRY_ICON, "", Icon, 0, 10, 8, 20, 20},
    {"Static", IDC_CARRY_INTRO, "This entry is carried from the <originating form>. ", Text, 0, 35, 8, 185,
     8},
    {"Static", IDC_CARRY_QUESTION, "What would you like to do?", Text, 0, 35, 18, 185, 8},
    {"Static", IDC_CARRY_OPEN_LABEL, "Open the <originating form> (recommended)", Text, 0, 70, 38, 150, 8},
    {"Static", IDC_CARRY_EDIT_LABEL, "Edit the original entry from here", Text, 0, 70, 57, 150, 8},
    {"Static", IDC_CARRY_OVERRIDE_LABEL, "Override this entry (not recommended)", Text, 0, 70, 76, 150, 8},
};
const DLGTEMPLATE carryTemplate = dialog(Modal, 225, 136, "Carried Entry", carryItems);

} // namespace

DirectCarryDialog::DirectCarryDialog(const std::string& originLine, bool overrideDisabled, CWnd* parent)
    : CDialog(IDD_DIRECT_CARRY, parent), m_origin(originLine), m_overrideDisabled(overrideDisabled) {
    registerTemplate(IDD_DIRECT_CARRY, carryTemplate);
    if (!m_origin.empty() && m_origin[0] == '-')
        m_origin.erase(0, std::min<std::size_t>(2, m_origin.size()));
    m_intro = "This entry is carried from the " + m_origin + ". ";
    m_openFormLabel = "Open the " + m_origin + " (recommended)";
}

BOOL DirectCarryDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    setIconOf(*this, IDC_CARRY_ICON, CarriedIcon);
    setItemText(*this, IDC_CARRY_INTRO, m_intro);
    setItemText(*this, IDC_CARRY_OPEN_LABEL, m_openFormLabel);
    // The originating entry's name can be longer than the template's lines.
    fitTexts(*this, {IDC_CARRY_INTRO, IDC_CARRY_QUESTION, IDC_CARRY_OPEN_LABEL, IDC_CARRY_EDIT_LABEL,
                     IDC_CARRY_OVERRIDE_LABEL, IDC_CARRY_DONT_ASK});
    ::CheckDlgButton(m_hWnd, IDC_CARRY_DONT_ASK, BST_UNCHECKED);
    if (m_overrideDisabled)
        enableItems(*this, {IDC_CARRY_OVERRIDE, IDC_CARRY_OVERRIDE_LABEL}, false);
    return TRUE;
}

void DirectCarryDialog::choose(int choice) {
    m_dontAskAgain = ::IsDlgButtonChecked(m_hWnd, IDC_CARRY_DONT_ASK) == BST_CHECKED ? 1 : 0;
    EndDialog(choice);
}

BOOL DirectCarryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CARRY_OPEN_FORM:
        case IDC_CARRY_EDIT_HERE:
        case IDC_CARRY_OVERRIDE:
            choose(LOWORD(wParam));
            return TRUE;
        case IDC_CARRY_HELP:
            openHelpForId(HelpId);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Enter is the default choice, Edit Here.
void DirectCarryDialog::OnOK() {
    choose(IDC_CARRY_EDIT_HERE);
}

} // namespace UIBridgeMgmt
