#pragma once

#include <string>

#include "datatier/model/TaxDataStoreHandle.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"

namespace UIBridgeMgmt {

class ApplicationServices;

// Sets, changes or removes the password of the open return. A protected
// return first asks its old password, which the store checks; the new one
// is typed twice. After IDOK newPassword holds it (empty: the protection is
// to be removed, which the person confirmed); the caller stores it.
// Passwords are never shown and are wiped from memory when the dialog goes.
class SetPasswordDialog : public CDialog {
public:
    SetPasswordDialog(ApplicationServices* application, const DataMgmt::TaxDataStoreHandle& store,
                      CWnd* parent);
    ~SetPasswordDialog() override;

    std::string newPassword;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    bool isOldPasswordAsked() const;
    // Checks the old password; a wrong one is reported, cleared and focused.
    bool checkOldPassword();
    // Asks before an empty new password removes the protection; false
    // (the new password field focused) when the person keeps it.
    bool confirmRemoval();
    void onOldPasswordChanged();
    void onNewPasswordChanged();

    ApplicationServices* m_application;
    CFont m_font;
    DataMgmt::TaxDataStoreHandle m_store;
};

} // namespace UIBridgeMgmt
