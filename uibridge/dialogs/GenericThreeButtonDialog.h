#pragma once

#include <string>

#include "platform/mfc/CDialog.h"

namespace UIBridgeMgmt {

class ApplicationServices;

// A question with up to three buttons (an empty text hides its button), an
// icon, "Don't show this message again" when a check-box text is given and
// Help when a help key is. DoModal ends with 0 (first button or OK), 1
// (second button) or 2 (Cancel). Cancel keeps the tick only when its
// button is not labelled "Cancel". A message of more than 200 characters
// makes the dialog larger.
class GenericThreeButtonDialog : public CDialog {
public:
    // Default button 0 is the first button, 1 the second, 2 Cancel; any
    // other value makes the first button the default.
    GenericThreeButtonDialog(ApplicationServices* application, const std::string& helpKey, int icon,
                             const char* caption, const char* message, const char* checkBoxText,
                             int defaultButton, const char* firstText, const char* secondText,
                             const char* cancelText, CWnd* parent);

    bool getDontShowAgain() const { return m_dontShowAgain != 0; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void growForLongMessage();

    ApplicationServices* m_application;
    std::string m_helpKey;
    int m_icon;
    std::string m_caption;
    std::string m_message;
    std::string m_firstText;
    std::string m_secondText;
    std::string m_cancelText;
    std::string m_checkBoxText;
    int m_defaultControl;
    int m_dontShowAgain = 0;
};

} // namespace UIBridgeMgmt
