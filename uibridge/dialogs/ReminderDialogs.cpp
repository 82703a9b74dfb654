#include "uibridge/dialogs/ReminderDialogs.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/win32/kernel/CrtTime.h"
#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserTypes.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr const char* LastReminderKey = "ui_prop_last_upd_reminder";
constexpr const char* ShowInfoKey = "ui_prop_show_error_check_info";
constexpr int NeverRemind = -1;
constexpr int ErrorsIcon = 196;
constexpr int FinalCheckIcon = 165;

constexpr int ErrorsIconId = 1201;
constexpr int FinalCheckIconId = 1202;

const DLGITEMTEMPLATE errorsInReturnItems[] = {
    {"Static", ErrorsIconId, "", Icon, 0, 10, 10, 20, 20},
    {"Static", NoId,
     "We've run a check on your federal return and found some errors.  We recommend that you fix these "
     "errors "
     "before you send your return so the tax professional has the most accurate information when reviewing "
     "the "
     "return.",
     Text, 0, 40, 8, 195, 42},
    {"Static", NoId,
     "To display the list of errors, click Show Errors.  To send your return without fixing these errors, "
     "click "
     "Continue.",
     Text, 0, 40, 54, 195, 24},
    {"Button", IDOK, "Show Errors", DefaultButton, 0, 69, 86, 50, 14},
    {"Button", IDCANCEL, "Continue", Button, 0, 125, 86, 50, 14},
};

const DLGITEMTEMPLATE finalErrorCheckItems[] = {
    {"Static", FinalCheckIconId, "", Icon, 0, 10, 10, 20, 20},
    {"Static", NoId,
     "We automatically run Final Error Check for you when you finish the Interview for your return.", Text, 0,
     40, 8, 195, 18},
    {"Static", NoId,
     "If you run the Final Error Check before you finish the Interview for the return, the Final Error Check "
     "report may not be complete and some errors may not be valid.",
     Text, 0, 40, 30, 195, 34},
    {"Button", IDC_FINAL_CHECK_DONT_REMIND, "Don't remind me again.", CheckBox, 0, 40, 66, 150, 10},
    {"Button", IDOK, "Run Error Check", DefaultButton, 0, 62, 84, 60, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 128, 84, 50, 14},
};

const DLGITEMTEMPLATE autoUpdateItems[] = {
    {"Static", IDC_UPDATE_TEXT,
     "Tax laws and forms can change throughout the tax season.  They may have even changed since we released "
     "the program!",
     Text, 0, 10, 8, 167, 34},
    {"Static", IDC_UPDATE_SECOND_TEXT,
     "Click Check For Updates and we'll make sure you have all the latest changes. Make sure your computer "
     "is "
     "connected to the Internet.",
     Text, 0, 10, 46, 167, 42},
    {"Button", IDC_UPDATE_DONT_REMIND, "Don't remind me again.", CheckBox, 0, 10, 92, 150, 10},
    {"Button", IDOK, "Check For &Updates", DefaultButton, 0, 26, 112, 70, 14},
    {"Button", IDCANCEL, "&Cancel", Button, 0, 104, 112, 50, 14},
};

const DLGTEMPLATE errorsInReturn = dialog(Modal, 242, 108, "Errors in Your Return", errorsInReturnItems);
const DLGTEMPLATE finalErrorCheck = dialog(Modal, 243, 106, "Final Error Check", finalErrorCheckItems);
const DLGTEMPLATE autoUpdate = dialog(Modal, 187, 135, "Reminder! Time to Update", autoUpdateItems);

// Tests put the resource table back as it was between tests, so the
// templates are registered again whenever they are missing.
void registerTemplates() {
    if (::FindResourceA(nullptr, MAKEINTRESOURCE(IDD_AUTO_UPDATE), RT_DIALOG) != nullptr)
        return;
    for (const auto& [id, dialog] :
         {std::pair{IDD_ERRORS_IN_RETURN, &errorsInReturn},
          std::pair{IDD_FINAL_ERROR_CHECK_INFO, &finalErrorCheck}, std::pair{IDD_AUTO_UPDATE, &autoUpdate}})
        win32::registerResource(nullptr, RT_DIALOG, MAKEINTRESOURCE(id), dialog, sizeof *dialog);
}

void storeReminder(int value) {
    DataMgmt::MavletConfiguration::getInstance().setIntegerProperty(LastReminderKey, value);
}

int now() {
    return static_cast<int>(crt::time(nullptr));
}

} // namespace

ErrorsInReturnDialog::ErrorsInReturnDialog(CWnd* parent) : CDialog(IDD_ERRORS_IN_RETURN, parent) {
    registerTemplates();
}

BOOL ErrorsInReturnDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    setIconOf(*this, ErrorsIconId, ErrorsIcon);
    return TRUE;
}

FinalErrorCheckInfo::FinalErrorCheckInfo(CWnd* parent) : CDialog(IDD_FINAL_ERROR_CHECK_INFO, parent) {
    registerTemplates();
}

BOOL FinalErrorCheckInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    setIconOf(*this, FinalCheckIconId, FinalCheckIcon);
    return TRUE;
}

void FinalErrorCheckInfo::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate)
        m_dontRemind = ::IsDlgButtonChecked(m_hWnd, IDC_FINAL_CHECK_DONT_REMIND) == BST_CHECKED ? 1 : 0;
    else
        ::CheckDlgButton(m_hWnd, IDC_FINAL_CHECK_DONT_REMIND, m_dontRemind ? BST_CHECKED : BST_UNCHECKED);
}

AutoUpdateDialog::AutoUpdateDialog(CWnd* parent) : CDialog(IDD_AUTO_UPDATE, parent) {
    registerTemplates();
}

BOOL AutoUpdateDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    createDialogFont(m_font, 15);
    setFontOn(*this, {IDC_UPDATE_TEXT, IDC_UPDATE_SECOND_TEXT, IDC_UPDATE_DONT_REMIND, IDOK, IDCANCEL},
              m_font);
    // Being shown starts the reminder period again.
    if (DataMgmt::MavletConfiguration::getInstance().getIntegerProperty(LastReminderKey, 0) != NeverRemind)
        storeReminder(now());
    return TRUE;
}

void AutoUpdateDialog::DoDataExchange(CDataExchange* pDX) {
    if (pDX->m_bSaveAndValidate)
        m_dontRemind = ::IsDlgButtonChecked(m_hWnd, IDC_UPDATE_DONT_REMIND) == BST_CHECKED ? 1 : 0;
    else
        ::CheckDlgButton(m_hWnd, IDC_UPDATE_DONT_REMIND, m_dontRemind ? BST_CHECKED : BST_UNCHECKED);
}

BOOL AutoUpdateDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_UPDATE_DONT_REMIND && HIWORD(wParam) == BN_CLICKED) {
        m_dontRemind = ::IsDlgButtonChecked(m_hWnd, IDC_UPDATE_DONT_REMIND) == BST_CHECKED ? 1 : 0;
        storeReminder(m_dontRemind ? NeverRemind : now());
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool showErrorsInReturn() {
    ErrorsInReturnDialog dialog(nullptr);
    return dialog.DoModal() == IDOK;
}

bool showFinalErrorCheckInfo(DataMgmt::TaxReturnHandle& taxReturn) {
    if (taxReturn.propertyExists(ShowInfoKey) && taxReturn.getMVInt8Property(ShowInfoKey) == 0)
        return true;
    FinalErrorCheckInfo dialog(nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    if (dialog.isDontRemindChecked())
        taxReturn.setMVInt8Property(ShowInfoKey, 0);
    return true;
}

} // namespace UIBridgeMgmt
