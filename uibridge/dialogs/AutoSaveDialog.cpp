#include "uibridge/dialogs/AutoSaveDialog.h"

#include <cctype>
#include <string>

#include "uibridge/ApplicationServices.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr int Off = -1;
constexpr int DefaultMinutes = 10;
constexpr int FewestMinutes = 1;
constexpr int MostMinutes = 15;

const DLGITEMTEMPLATE autoSaveItems[] = {
    {"Static", IDC_AUTOSAVE_ICON, "", Icon, 0, 10, 10, 20, 20},
    {"Static", IDC_AUTOSAVE_TEXT, "Mavlet will automatically save your tax data.", Text, 0, 40, 12, 150, 8},
    {"Static", IDC_AUTOSAVE_EVERY, "Automatically save every", Text, 0, 40, 34, 84, 8},
    {"ComboBox", IDC_AUTOSAVE_MINUTES, "", DropDown, 0, 126, 32, 30, 90},
    {"Static", IDC_AUTOSAVE_MINUTES_LABEL, "minutes.", Text, 0, 160, 34, 30, 8},
    {"Button", IDC_AUTOSAVE_DISABLE, "Disable AutoSave", CheckBox, 0, 40, 54, 100, 10},
    {"Button", IDOK, "OK", DefaultButton, 0, 46, 78, 50, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 102, 78, 50, 14},
};
const DLGTEMPLATE autoSaveTemplate = dialog(Modal, 197, 101, "Set AutoSave Interval", autoSaveItems);

// The whole number a text holds (blanks around it allowed), none otherwise.
bool readWholeNumber(const std::string& text, int& number) {
    std::size_t at = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (at == std::string::npos)
        return false;
    const std::string digits = text.substr(at, end - at + 1);
    if (digits.size() > 6)
        return false;
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(digits[i])) &&
            !(i == 0 && digits[i] == '-' && digits.size() > 1))
            return false;
    number = std::stoi(digits);
    return true;
}

} // namespace

AutoSaveDialog::AutoSaveDialog(ApplicationServices& application, CWnd* parent)
    : CDialog(IDD_AUTOSAVE, parent), m_application(application),
      m_interval(application.getAutoSaveInterval()),
      m_minutes(m_interval <= 0 ? DefaultMinutes : m_interval) {
    registerTemplate(IDD_AUTOSAVE, autoSaveTemplate);
}

BOOL AutoSaveDialog::OnInitDialog() {
    setIconOf(*this, IDC_AUTOSAVE_ICON, IconPencil);
    for (int minutes = FewestMinutes; minutes <= MostMinutes; ++minutes)
        ::SendDlgItemMessageA(m_hWnd, IDC_AUTOSAVE_MINUTES, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(std::to_string(minutes).c_str()));
    CDialog::OnInitDialog();
    ::CheckDlgButton(m_hWnd, IDC_AUTOSAVE_DISABLE, m_interval > 0 ? BST_UNCHECKED : BST_CHECKED);
    CenterWindow();
    return TRUE;
}

// The box holds whole minutes from 1 to 15; anything else is refused with
// the box's message and the focus back in the box.
void AutoSaveDialog::DoDataExchange(CDataExchange* pDX) {
    if (!pDX->m_bSaveAndValidate) {
        setItemText(*this, IDC_AUTOSAVE_MINUTES, std::to_string(m_minutes));
        return;
    }
    if (::IsDlgButtonChecked(m_hWnd, IDC_AUTOSAVE_DISABLE) == BST_CHECKED)
        return;
    int minutes = 0;
    const std::string text = itemText(*this, IDC_AUTOSAVE_MINUTES);
    if (!readWholeNumber(text, minutes)) {
        MessageBox("Please enter an integer.", nullptr, MB_ICONEXCLAMATION);
        GetDlgItem(IDC_AUTOSAVE_MINUTES)->SetFocus();
        pDX->Fail();
    }
    if (minutes < FewestMinutes || minutes > MostMinutes) {
        MessageBox("Please enter an integer between 1 and 15.", nullptr, MB_ICONEXCLAMATION);
        GetDlgItem(IDC_AUTOSAVE_MINUTES)->SetFocus();
        pDX->Fail();
    }
    m_minutes = minutes;
}

void AutoSaveDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    const int interval = ::IsDlgButtonChecked(m_hWnd, IDC_AUTOSAVE_DISABLE) == BST_CHECKED ? Off : m_minutes;
    if (interval != m_application.getAutoSaveInterval())
        m_application.setAutoSaveInterval(interval);
    EndDialog(IDOK);
}

} // namespace UIBridgeMgmt
