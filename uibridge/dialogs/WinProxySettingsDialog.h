#pragma once

#include <string>

#include "platform/mfc/CDialog.h"

namespace DataMgmt {
class MavletConfiguration;
}

namespace UIBridgeMgmt {

constexpr unsigned IDD_PROXY_SETTINGS = 171;
constexpr int IDC_PROXY_NONE = 1199;
constexpr int IDC_PROXY_SCRIPT = 1213;
constexpr int IDC_PROXY_SCRIPT_ADDRESS = 1212;
constexpr int IDC_PROXY_SYSTEM = 1197;
constexpr int IDC_SYSTEM_HTTP_ADDRESS = 1126;
constexpr int IDC_SYSTEM_HTTP_PORT = 1127;
constexpr int IDC_SYSTEM_HTTPS_ADDRESS = 1131;
constexpr int IDC_SYSTEM_HTTPS_PORT = 1132;
constexpr int IDC_PROXY_OWN = 1198;
constexpr int IDC_OWN_HTTP_ADDRESS = 1138;
constexpr int IDC_OWN_HTTP_PORT = 1139;
constexpr int IDC_OWN_HTTPS_ADDRESS = 1142;
constexpr int IDC_OWN_HTTPS_PORT = 1143;
constexpr int IDC_PROXY_HELP = 1200;

// "Proxy Server Settings": how the online services reach the Internet (no
// proxy, the system's settings, the system's configuration script, or the
// program's own HTTP and HTTPS proxies) and the program's own proxy list.
// OK writes the choice and the list to the configuration and saves it;
// Cancel stores nothing.
class WinProxySettingsDialog : public CDialog {
public:
    explicit WinProxySettingsDialog(CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    DataMgmt::MavletConfiguration& m_configuration;
    std::string m_httpAddress;
    std::string m_httpPort;
    std::string m_httpsAddress;
    std::string m_httpsPort;
    std::string m_scriptAddress;
    bool m_useOwn = false;
    bool m_disabled = false;
    bool m_useScript = false;
};

// Runs the dialog, then saves the configuration whatever the answer; a
// failure to save is told in a message box.
void showProxySettings();

} // namespace UIBridgeMgmt
