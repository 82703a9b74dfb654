#pragma once

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CGdiObject.h"

namespace DataMgmt {
class TaxReturnHandle;
}

namespace UIBridgeMgmt {

// Template ids and controls of the three reminders.
constexpr unsigned IDD_ERRORS_IN_RETURN = 192;
constexpr unsigned IDD_FINAL_ERROR_CHECK_INFO = 197;
constexpr unsigned IDD_AUTO_UPDATE = 201;
constexpr int IDC_FINAL_CHECK_DONT_REMIND = 1178;
constexpr int IDC_UPDATE_TEXT = 1189;
constexpr int IDC_UPDATE_SECOND_TEXT = 1190;
constexpr int IDC_UPDATE_DONT_REMIND = 1188;

// Tells the user that the error check found errors in the federal return
// before it goes to the professional review: "Show Errors" (IDOK) or
// "Continue" (IDCANCEL).
class ErrorsInReturnDialog : public CDialog {
public:
    explicit ErrorsInReturnDialog(CWnd* parent);
    BOOL OnInitDialog() override;
};

// Explains the Final Error Check before it runs: "Run Error Check" (IDOK)
// or "Cancel"; the "Don't remind me again." choice is read afterwards.
class FinalErrorCheckInfo : public CDialog {
public:
    explicit FinalErrorCheckInfo(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool isDontRemindChecked() const { return m_dontRemind != 0; }

private:
    int m_dontRemind = 0;
};

// Reminds the user to check for program updates: "Check For Updates"
// (IDOK) or "Cancel". Showing it restarts the reminder period (unless the
// user asked never to be reminded); ticking "Don't remind me again." stores
// that at once, clearing it stores the time of the click.
class AutoUpdateDialog : public CDialog {
public:
    explicit AutoUpdateDialog(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CFont m_font;
    int m_dontRemind = 0;
};

// The bridge's reminders. True for "Show Errors".
bool showErrorsInReturn();
// True without a dialog when the return asks not to be reminded
// (ui_prop_show_error_check_info 0); otherwise the dialog: "Run Error
// Check" answers true and, with "Don't remind me again." ticked, the return
// stops asking; "Cancel" answers false and stores nothing.
bool showFinalErrorCheckInfo(DataMgmt::TaxReturnHandle& taxReturn);

} // namespace UIBridgeMgmt
