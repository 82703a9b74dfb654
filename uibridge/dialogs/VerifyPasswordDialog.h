#pragma once

#include <string>

#include "datatier/model/TaxDataStoreHandle.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"

namespace UIBridgeMgmt {

// Asks the password of a return. With a store it checks the password and
// allows three tries; without one it takes any text and the caller checks
// it. Cancelling (the third wrong password included) says "Password
// Verification Failed!". The password is never shown and is wiped from
// memory when the dialog goes.
class VerifyPasswordDialog : public CDialog {
public:
    VerifyPasswordDialog(const DataMgmt::TaxDataStoreHandle& store, CWnd* parent);
    explicit VerifyPasswordDialog(CWnd* parent);
    ~VerifyPasswordDialog() override;

    std::string getPassword() const { return m_password; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void centreOnDesktop();
    std::string fileTitle() const;

    std::string m_password;
    CFont m_font;
    DataMgmt::TaxDataStoreHandle m_store;
    int failedTries = 0;
};

} // namespace UIBridgeMgmt
