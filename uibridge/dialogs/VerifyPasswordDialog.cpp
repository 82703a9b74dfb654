/*
 * Runs the password prompt for a return, in two modes set by the constructor. With a store, OnOK
 * checks the typed text against it and counts failures; without one, m_store stays empty and the
 * first OK closes the dialog, leaving the text for getPassword(). After a success m_password keeps
 * its value until the destructor wipes it, so it must be read while the dialog object still
 * exists.
 */
#include "uibridge/dialogs/VerifyPasswordDialog.h"

#include <algorithm>

#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/WinFileNameImpl.h"
#include "datatier/persistence/ReturnCipher.h"
#include "datatier/persistence/TaxDataStoreFileID.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/DialogTemplates.h"

namespace UIBridgeMgmt {

namespace {

constexpr int AllowedTries = 3;

} // namespace

VerifyPasswordDialog::VerifyPasswordDialog(const DataMgmt::TaxDataStoreHandle& store, CWnd* parent)
    : CDialog(IDD_VERIFY_PASSWORD, parent), m_store(store) {
    registerDialogTemplates();
}

VerifyPasswordDialog::VerifyPasswordDialog(CWnd* parent) : CDialog(IDD_VERIFY_PASSWORD, parent) {
    registerDialogTemplates();
}

VerifyPasswordDialog::~VerifyPasswordDialog() {
    PersistanceMgmt::wipe(m_password);
}

BOOL VerifyPasswordDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    createDialogFont(m_font, 14);
    setFontOn(*this, {IDC_PASSWORD_LABEL, IDC_PASSWORD, IDCANCEL, IDOK}, m_font);
    centreOnDesktop();
    GetDlgItem(IDC_PASSWORD)->SendMessage(EM_LIMITTEXT, PasswordLimit, 0);
    SetWindowText(fileTitle().c_str());
    return TRUE;
}

void VerifyPasswordDialog::centreOnDesktop() {
    CRect desktop;
    CWnd::GetDesktopWindow()->GetWindowRect(&desktop);
    CRect dialog;
    GetWindowRect(&dialog);
    // The middle of the desktop less half the dialog: on a 1920 by 1080 desktop a 400 by 200
    // dialog lands at 760, 440. The max with 0 keeps the caption and left edge reachable when the
    // dialog is larger than the desktop.
    const int left = std::max(0, static_cast<int>(desktop.left) + desktop.Width() / 2 - dialog.Width() / 2);
    const int top = std::max(0, static_cast<int>(desktop.top) + desktop.Height() / 2 - dialog.Height() / 2);
    SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// "Mavlet - Password for file Pat's Taxes.m06", or "... for current file"
// when the store has no file of its own.
std::string VerifyPasswordDialog::fileTitle() const {
    const std::string product = DataMgmt::MavletConfiguration::getInstance().getProgramName();
    std::string fileName;
    if (!m_store.isEmpty()) {
        const Primitives::TaxDataStoreIDPtr id = m_store.getID();
        // Each step down to the Windows file name may fail, and then fileName stays empty, which
        // selects the "current file" title below.
        if (dynamic_cast<const PersistanceMgmt::TaxDataStoreFileID*>(id.get()) != nullptr) {
            const IOMgmt::FileNamePtr file = id->getFileName();
            if (!file.isNull()) {
                if (auto* windowsName = dynamic_cast<IOMgmt::WinFileNameImpl*>(file->getImplementation())) {
                    const std::string extension = FileNameMgmt::FileNameDictionaryMgr::getInstance()
                                                      .getFileNameDictionary()
                                                      .getReturnFileExtension();
                    fileName = windowsName->getFileName(extension);
                }
            }
        }
    }
    return fileName.empty() ? product + " - Password for current file"
                            : product + " - Password for file " + fileName;
}

void VerifyPasswordDialog::OnOK() {
    // The earlier text is wiped before the assignment, which could otherwise free or partly
    // overwrite its buffer and leave characters behind.
    PersistanceMgmt::wipe(m_password);
    m_password = itemText(*this, IDC_PASSWORD);
    if (m_store.isEmpty() || m_store.verifyPassword(m_password)) {
        EndDialog(IDOK);
        return;
    }
    PersistanceMgmt::wipe(m_password);
    // The counter goes up before the comparison, so failures one and two ask again and the third
    // goes through OnCancel, which shows the failure message and ends with IDCANCEL.
    if (++failedTries >= AllowedTries) {
        OnCancel();
        return;
    }
    MessageBox("Invalid password - please retype!");
    setItemText(*this, IDC_PASSWORD, "");
    GotoDlgCtrl(GetDlgItem(IDC_PASSWORD));
}

void VerifyPasswordDialog::OnCancel() {
    MessageBox("Password Verification Failed!", nullptr, MB_ICONERROR);
    EndDialog(IDCANCEL);
}

} // namespace UIBridgeMgmt
