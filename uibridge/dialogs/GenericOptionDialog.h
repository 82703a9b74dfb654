#pragma once

#include <string>

#include "platform/mfc/CDialog.h"

namespace UIBridgeMgmt {
class ApplicationServices;
}

// A question answered by one of two options, either of which may be shown
// disabled. After DoModal answered IDOK, getChosenOption gives 0 for option
// A and 1 for option B; a disabled option that was selected at the start
// still counts.
class GenericOptionDialog : public CDialog {
public:
    GenericOptionDialog(UIBridgeMgmt::ApplicationServices* application, const std::string& helpKey,
                        const char* caption, const char* message, const char* optionA, bool optionAEnabled,
                        const char* optionB, bool optionBEnabled, int optionBSelected, int icon,
                        CWnd* parent);

    int getChosenOption() const { return m_chosenOption; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::string m_message;
    int m_chosenOption = -1;
    UIBridgeMgmt::ApplicationServices* m_application;
    std::string m_helpKey;
    std::string m_caption;
    std::string m_optionA;
    std::string m_optionB;
    bool m_optionAEnabled;
    bool m_optionBEnabled;
    int m_optionBSelected;
    int m_icon;
};
