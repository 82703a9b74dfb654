#include "uibridge/dialogs/SetPasswordDialog.h"

#include "datatier/persistence/ReturnCipher.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace UIBridgeMgmt {

namespace {

constexpr int PasswordHelpId = 600;

// The typed text, wiped when it goes.
struct Secret {
    std::string text;
    Secret(const CWnd& dialog, int id) : text(itemText(dialog, id)) {}
    ~Secret() { PersistanceMgmt::wipe(text); }
};

} // namespace

SetPasswordDialog::SetPasswordDialog(ApplicationServices* application,
                                     const DataMgmt::TaxDataStoreHandle& store, CWnd* parent)
    : CDialog(IDD_SET_PASSWORD, parent), m_application(application), m_store(store) {
    registerDialogTemplates();
}

SetPasswordDialog::~SetPasswordDialog() {
    PersistanceMgmt::wipe(newPassword);
}

bool SetPasswordDialog::isOldPasswordAsked() const {
    const CWnd* old = GetDlgItem(IDC_OLD_PASSWORD);
    return old != nullptr && old->IsWindowEnabled();
}

BOOL SetPasswordDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    createDialogFont(m_font, 14);
    setFontOn(*this,
              {IDC_PASSWORD_TEXT, IDC_OLD_LABEL, IDC_OLD_PASSWORD, IDC_NEW_LABEL, IDC_NEW_PASSWORD,
               IDC_CONFIRM_LABEL, IDC_CONFIRM_PASSWORD, IDOK, IDCANCEL, IDC_PASSWORD_HELP},
              m_font);
    for (int id : {IDC_OLD_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRM_PASSWORD})
        GetDlgItem(id)->SendMessage(EM_LIMITTEXT, PasswordLimit, 0);
    if (!m_store.isEmpty() && m_store.isPasswordProtected()) {
        enableItems(*this, {IDC_NEW_PASSWORD, IDC_NEW_LABEL, IDC_CONFIRM_PASSWORD, IDC_CONFIRM_LABEL}, false);
    } else {
        enableItems(*this, {IDC_OLD_PASSWORD, IDC_OLD_LABEL}, false);
        setItemText(*this, IDC_PASSWORD_TEXT,
                    std::string("To protect this file with a password, enter the password") +
                        " below, and again in the Confirm Password box." +
                        "\n\nPlease make a note of your password!  Without it," +
                        " you will not be able to open this file or load it into" +
                        " Mavlet when you do next year's taxes.");
    }
    enableItems(*this, {IDOK}, false);
    return TRUE;
}

bool SetPasswordDialog::checkOldPassword() {
    const Secret old(*this, IDC_OLD_PASSWORD);
    if (m_store.isEmpty() || m_store.verifyPassword(old.text))
        return true;
    GotoDlgCtrl(GetDlgItem(IDC_OLD_PASSWORD));
    MessageBox("Old password invalid. Please retype.");
    setItemText(*this, IDC_OLD_PASSWORD, "");
    // Emptying the field disables the new ones, which may hold the focus
    // the box gave back.
    GotoDlgCtrl(GetDlgItem(IDC_OLD_PASSWORD));
    return false;
}

void SetPasswordDialog::onOldPasswordChanged() {
    const bool typed = GetDlgItem(IDC_OLD_PASSWORD)->GetWindowTextLength() > 0;
    enableItems(*this, {IDC_NEW_PASSWORD, IDC_NEW_LABEL, IDC_CONFIRM_PASSWORD, IDC_CONFIRM_LABEL, IDOK},
                typed);
}

void SetPasswordDialog::onNewPasswordChanged() {
    if (isOldPasswordAsked())
        return;
    const bool both = GetDlgItem(IDC_NEW_PASSWORD)->GetWindowTextLength() > 0 &&
                      GetDlgItem(IDC_CONFIRM_PASSWORD)->GetWindowTextLength() > 0;
    enableItems(*this, {IDOK}, both);
}

void SetPasswordDialog::OnOK() {
    if (isOldPasswordAsked() && !checkOldPassword())
        return;
    PersistanceMgmt::wipe(newPassword);
    newPassword = itemText(*this, IDC_NEW_PASSWORD);
    const Secret confirmation(*this, IDC_CONFIRM_PASSWORD);
    if (confirmation.text != newPassword) {
        MessageBox("Cannot verify new password. Please retype.");
        setItemText(*this, IDC_CONFIRM_PASSWORD, "");
        GotoDlgCtrl(GetDlgItem(IDC_CONFIRM_PASSWORD));
        return;
    }
    if (newPassword.empty() && !confirmRemoval())
        return;
    EndDialog(IDOK);
}

// The new password left empty on a protected return takes its protection
// away: the person says so before it goes, or types the new one.
bool SetPasswordDialog::confirmRemoval() {
    if (MessageBox("You left the new password empty: this removes the password from this file, and anyone "
                   "will be able to open it.\n\nDo you want to remove the password?",
                   "Password Protection", MB_YESNO | MB_ICONQUESTION) == IDYES)
        return true;
    GotoDlgCtrl(GetDlgItem(IDC_NEW_PASSWORD));
    return false;
}

BOOL SetPasswordDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const bool newField = nID == IDC_NEW_PASSWORD || nID == IDC_CONFIRM_PASSWORD;
    const bool handled = (nID == IDC_OLD_PASSWORD && nCode == EN_CHANGE) ||
                         (newField && nCode == EN_CHANGE) || (newField && nCode == EN_SETFOCUS) ||
                         (nID == IDC_PASSWORD_HELP && nCode == CN_COMMAND);
    if (!handled)
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (pHandlerInfo != nullptr)
        return TRUE;
    if (nID == IDC_PASSWORD_HELP)
        openHelpForId(PasswordHelpId);
    else if (nID == IDC_OLD_PASSWORD)
        onOldPasswordChanged();
    else if (nCode == EN_CHANGE)
        onNewPasswordChanged();
    else if (isOldPasswordAsked())
        checkOldPassword();
    return TRUE;
}

} // namespace UIBridgeMgmt
