#pragma once

#include "platform/mfc/CDialog.h"

namespace UIBridgeMgmt {

class ApplicationServices;

constexpr unsigned IDD_AUTOSAVE = 180;
constexpr int IDC_AUTOSAVE_ICON = 1095;
constexpr int IDC_AUTOSAVE_TEXT = 1172;
constexpr int IDC_AUTOSAVE_EVERY = 1191;
constexpr int IDC_AUTOSAVE_MINUTES = 1192;
constexpr int IDC_AUTOSAVE_MINUTES_LABEL = 1193;
constexpr int IDC_AUTOSAVE_DISABLE = 1195;

// "Set AutoSave Interval": the application's AutoSave interval in minutes,
// or off. OK stores a changed interval (and so the configuration); Cancel
// changes nothing. The box takes whole minutes from 1 to 15.
class AutoSaveDialog : public CDialog {
public:
    AutoSaveDialog(ApplicationServices& application, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    ApplicationServices& m_application;
    int m_interval;
    int m_minutes;
};

} // namespace UIBridgeMgmt
