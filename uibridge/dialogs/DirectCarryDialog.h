#pragma once

#include <string>

#include "platform/mfc/CDialog.h"

namespace UIBridgeMgmt {

constexpr unsigned IDD_DIRECT_CARRY = 158;
constexpr int IDC_CARRY_OPEN_FORM = 1088;
constexpr int IDC_CARRY_EDIT_HERE = 1085;
constexpr int IDC_CARRY_OVERRIDE = 1081;
constexpr int IDC_CARRY_HELP = 1086;
constexpr int IDC_CARRY_DONT_ASK = 1087;
constexpr int IDC_CARRY_ICON = 1089;
constexpr int IDC_CARRY_INTRO = 1090;
constexpr int IDC_CARRY_QUESTION = 1091;
constexpr int IDC_CARRY_OPEN_LABEL = 1092;
constexpr int IDC_CARRY_EDIT_LABEL = 1093;
constexpr int IDC_CARRY_OVERRIDE_LABEL = 1094;

// "Carried Entry": what to do with an entry whose value is carried from
// another: open the originating form (1088), edit the original entry from
// here (1085) or override this entry (1081); Cancel ends with IDCANCEL. It
// only asks.
class DirectCarryDialog : public CDialog {
public:
    DirectCarryDialog(const std::string& originLine, bool overrideDisabled, CWnd* parent);

    // "Don't ask me again", as it was when a choice ended the dialog.
    bool isDontAskAgain() const { return m_dontAskAgain != 0; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void choose(int choice);

    std::string m_origin;
    std::string m_intro;
    std::string m_openFormLabel;
    bool m_overrideDisabled;
    int m_dontAskAgain = 0;
};

} // namespace UIBridgeMgmt
