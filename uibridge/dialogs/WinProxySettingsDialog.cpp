/*
 * Lets the user choose how connections are made and edit the program's own proxies. OnInitDialog
 * loads the configuration into the members and marks the current mode, OnCommand keeps three flags
 * in step with the radio buttons, and OnOK validates the fields, turns the flags into a mode and
 * saves. At most one flag is true at a time, and all three false stands for the system settings.
 * DoDataExchange moves text between members and edits in both directions, so members must be
 * filled before the base OnInitDialog and refreshed with UpdateData(TRUE) before they are read.
 */
#include "uibridge/dialogs/WinProxySettingsDialog.h"

#include "datatier/base/MavletException.h"
#include "datatier/config/MavletConfiguration.h"
#include "online/internet/ProxySelection.h"
#include "uibridge/dialogs/DialogSupport.h"
#include "uibridge/dialogs/TemplateStyles.h"

namespace UIBridgeMgmt {

namespace {

using namespace templates;

constexpr int HelpId = 614;
constexpr const char* HttpPort = "80";
constexpr const char* HttpsPort = "443";
// Disabled edits refuse typing but still take text set by the program, which suits values that are
// only displayed.
constexpr DWORD ShownEdit = Edit | WS_DISABLED;
// Port edits take at most the five digits of a port number.
constexpr int PortLimit = 5;
constexpr int AddressLimit = 255;

// Order matters here: it is the tab order, and it also forms the radio group. Only the first radio
// carries WS_GROUP and no later item starts a new group, so the four radios clear one another
// although other controls stand between them.
const DLGITEMTEMPLATE proxyItems[] = {
    {"Button", IDC_PROXY_NONE, "Disable all proxy settings", FirstRadio, 0, 10, 10, 200, 10},
    {"Button", IDC_PROXY_SCRIPT, "Use the system automatic proxy configuration script", Radio, 0, 10, 26, 210,
     10},
    {"Edit", IDC_PROXY_SCRIPT_ADDRESS, "", ShownEdit, 0, 22, 39, 205, 12},
    {"Button", IDC_PROXY_SYSTEM, "Use system settings", Radio, 0, 10, 58, 200, 10},
    {"Static", NoId, "Address", Text, 0, 48, 71, 60, 8},
    {"Static", NoId, "Port", Text, 0, 180, 71, 30, 8},
    {"Static", NoId, "HTTP", Text, 0, 22, 83, 24, 8},
    {"Edit", IDC_SYSTEM_HTTP_ADDRESS, "", ShownEdit, 0, 48, 81, 128, 12},
    {"Edit", IDC_SYSTEM_HTTP_PORT, "", ShownEdit, 0, 180, 81, 40, 12},
    {"Static", NoId, "HTTPS", Text, 0, 22, 99, 24, 8},
    {"Edit", IDC_SYSTEM_HTTPS_ADDRESS, "", ShownEdit, 0, 48, 97, 128, 12},
    {"Edit", IDC_SYSTEM_HTTPS_PORT, "", ShownEdit, 0, 180, 97, 40, 12},
    {"Button", IDC_PROXY_OWN, "Use proxies from Mavlet settings", Radio, 0, 10, 118, 200, 10},
    {"Static", NoId, "Address", Text, 0, 48, 131, 60, 8},
    {"Static", NoId, "Port", Text, 0, 180, 131, 30, 8},
    {"Static", NoId, "HTTP", Text, 0, 22, 143, 24, 8},
    {"Edit", IDC_OWN_HTTP_ADDRESS, "", Edit, 0, 48, 141, 128, 12},
    {"Edit", IDC_OWN_HTTP_PORT, "", Edit, 0, 180, 141, 40, 12},
    {"Static", NoId, "HTTPS", Text, 0, 22, 159, 24, 8},
    {"Edit", IDC_OWN_HTTPS_ADDRESS, "", Edit, 0, 48, 157, 128, 12},
    {"Edit", IDC_OWN_HTTPS_PORT, "", Edit, 0, 180, 157, 40, 12},
    {"Button", IDC_PROXY_HELP, "Help", Button, 0, 10, 198, 50, 14},
    {"Button", IDCANCEL, "Cancel", Button, 0, 122, 198, 50, 14},
    {"Button", IDOK, "OK", DefaultButton, 0, 178, 198, 50, 14},
};
const DLGTEMPLATE proxyTemplate = dialog(Modal | DS_CENTER, 237, 222, "Proxy Server Settings", proxyItems);

void defaultPort(const std::string& address, std::string& port, const char* standard) {
    // A port is filled in only beside an address: "proxy" with no port gets the standard one,
    // while a wholly blank pair stays blank and still reads as not configured.
    if (!address.empty() && port.empty())
        port = standard;
}

// A port is a number from 1 to 65535; an empty one takes its default.
bool isPort(const std::string& port) {
    if (port.empty())
        return true;
    // The length and digit checks come before std::stoi, which throws on text without a number and
    // on values too large for int. Five digits reach at most 99999, so "70000" converts and is
    // then refused by the range, as is "0".
    if (port.size() > PortLimit || port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int number = std::stoi(port);
    return number >= 1 && number <= 65535;
}

// Host names and addresses: letters, digits, dots, hyphens and the brackets
// and colons of an IPv6 address; nothing that could carry a second address
// or a scheme.
bool isHost(const std::string& host) {
    return host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-[]:") ==
           std::string::npos;
}

} // namespace

WinProxySettingsDialog::WinProxySettingsDialog(CWnd* parent)
    : CDialog(IDD_PROXY_SETTINGS, parent), m_configuration(DataMgmt::MavletConfiguration::getInstance()) {
    registerTemplate(IDD_PROXY_SETTINGS, proxyTemplate);
}

BOOL WinProxySettingsDialog::OnInitDialog() {
    // The members are loaded first because the base OnInitDialog, called last, runs DoDataExchange
    // and copies them into the edits.
    m_configuration.getMavletProxies(m_httpAddress, m_httpPort, m_httpsAddress, m_httpsPort);
    defaultPort(m_httpAddress, m_httpPort, HttpPort);
    defaultPort(m_httpsAddress, m_httpsPort, HttpsPort);
    m_scriptAddress.clear();

    std::string httpAddress, httpPort, httpsAddress, httpsPort;
    // The system's proxies go through local variables straight to the disabled edits. They have no
    // binding in DoDataExchange, so OK does not mix them with the program's own list.
    InternetMgmt::getSystemProxy(httpAddress, httpPort, httpsAddress, httpsPort);
    defaultPort(httpAddress, httpPort, HttpPort);
    setItemText(*this, IDC_SYSTEM_HTTP_ADDRESS, httpAddress);
    setItemText(*this, IDC_SYSTEM_HTTP_PORT, httpPort);
    setItemText(*this, IDC_SYSTEM_HTTPS_ADDRESS, httpsAddress);
    setItemText(*this, IDC_SYSTEM_HTTPS_PORT, httpsPort);

    // CheckDlgButton changes only the button it names, so all four are cleared before one is
    // marked.
    for (int id : {IDC_PROXY_NONE, IDC_PROXY_SCRIPT, IDC_PROXY_SYSTEM, IDC_PROXY_OWN})
        ::CheckDlgButton(m_hWnd, id, BST_UNCHECKED);
    m_useOwn = m_disabled = m_useScript = false;
    // Without the helper the script choice and its address are hidden, and m_scriptAddress stays
    // empty.
    const bool scriptAvailable = InternetMgmt::isPacHelperAvailable();
    showItem(*this, IDC_PROXY_SCRIPT, scriptAvailable);
    showItem(*this, IDC_PROXY_SCRIPT_ADDRESS, scriptAvailable);
    if (scriptAvailable)
        m_scriptAddress = m_configuration.readSystemPAC();

    // Each case sets the mark and the matching flag together, since OnOK looks at the flags and
    // not at the buttons. The system case needs no flag, as all three were just cleared.
    switch (m_configuration.getWhichProxy()) {
    case DataMgmt::kUseNoProxy:
        ::CheckDlgButton(m_hWnd, IDC_PROXY_NONE, BST_CHECKED);
        m_disabled = true;
        break;
    case DataMgmt::kUseSystemProxy:
        ::CheckDlgButton(m_hWnd, IDC_PROXY_SYSTEM, BST_CHECKED);
        break;
    case DataMgmt::kUsePacProxy:
        ::CheckDlgButton(m_hWnd, IDC_PROXY_SCRIPT, BST_CHECKED);
        m_useScript = true;
        break;
    default:
        ::CheckDlgButton(m_hWnd, IDC_PROXY_OWN, BST_CHECKED);
        m_useOwn = true;
        break;
    }
    // The limit applies to what the user types; text set by the program is not cut, so the checks
    // in OnOK are still needed.
    for (int id : {IDC_OWN_HTTP_ADDRESS, IDC_OWN_HTTPS_ADDRESS})
        ::SendDlgItemMessageA(m_hWnd, id, EM_LIMITTEXT, AddressLimit, 0);
    for (int id : {IDC_OWN_HTTP_PORT, IDC_OWN_HTTPS_PORT})
        ::SendDlgItemMessageA(m_hWnd, id, EM_LIMITTEXT, PortLimit, 0);
    return CDialog::OnInitDialog();
}

void WinProxySettingsDialog::DoDataExchange(CDataExchange* pDX) {
    struct Binding {
        int id;
        std::string* text;
    };
    // One table serves both directions, so a new field needs one new row. The script address is
    // read back like the others, but OnOK does not store it.
    const Binding bindings[] = {{IDC_OWN_HTTP_ADDRESS, &m_httpAddress},
                                {IDC_OWN_HTTP_PORT, &m_httpPort},
                                {IDC_OWN_HTTPS_ADDRESS, &m_httpsAddress},
                                {IDC_OWN_HTTPS_PORT, &m_httpsPort},
                                {IDC_PROXY_SCRIPT_ADDRESS, &m_scriptAddress}};
    for (const Binding& binding : bindings) {
        if (pDX->m_bSaveAndValidate)
            *binding.text = itemText(*this, binding.id);
        else
            setItemText(*this, binding.id, *binding.text);
    }
}

BOOL WinProxySettingsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The radios are automatic and Windows moves the mark itself; only the flags have to follow.
    // OK, Cancel and other controls fall through to the base class, which must still see them.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_PROXY_NONE:
            m_disabled = true;
            m_useOwn = m_useScript = false;
            return TRUE;
        case IDC_PROXY_SCRIPT:
            m_useScript = true;
            m_useOwn = m_disabled = false;
            return TRUE;
        case IDC_PROXY_SYSTEM:
            m_useOwn = m_disabled = m_useScript = false;
            return TRUE;
        case IDC_PROXY_OWN:
            m_useOwn = true;
            m_disabled = m_useScript = false;
            return TRUE;
        case IDC_PROXY_HELP:
            openHelpForId(HelpId);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void WinProxySettingsDialog::OnOK() {
    // This refreshes the members from the edits; without it the checks and the save would use the
    // values loaded at the start.
    UpdateData(TRUE);
    // A port that is not a port number, or an address that is not a host,
    // would only fail every connection later: it is refused here.
    struct Check {
        int id;
        bool good;
        const char* message;
    };
    // All four fields are checked whichever mode is chosen, because the list is stored in every
    // mode. The first bad one in this order is reported and focused, and the dialog stays open
    // with nothing saved.
    const Check checks[] = {
        {IDC_OWN_HTTP_ADDRESS, isHost(m_httpAddress),
         "The proxy address must be a host name or an IP address."},
        {IDC_OWN_HTTP_PORT, isPort(m_httpPort), "The proxy port must be a number from 1 to 65535."},
        {IDC_OWN_HTTPS_ADDRESS, isHost(m_httpsAddress),
         "The proxy address must be a host name or an IP address."},
        {IDC_OWN_HTTPS_PORT, isPort(m_httpsPort), "The proxy port must be a number from 1 to 65535."},
    };
    for (const Check& check : checks) {
        if (!check.good) {
            MessageBox(check.message, "Proxy Server Settings", MB_ICONWARNING);
            selectAllAndFocus(*this, check.id);
            return;
        }
    }

    // The starting value covers the program's own proxies. With m_disabled false and m_useOwn
    // false, m_useScript picks between script and system; with m_useOwn true, the last branch
    // demands at least one address, so HTTPS alone is enough.
    DataMgmt::UseWhichProxyType mode = DataMgmt::kUseMavletProxy;
    if (m_disabled) {
        mode = DataMgmt::kUseNoProxy;
    } else if (!m_useOwn) {
        mode = m_useScript ? DataMgmt::kUsePacProxy : DataMgmt::kUseSystemProxy;
    } else if (m_httpAddress.empty() && m_httpsAddress.empty()) {
        MessageBox("If you choose the proxies from Mavlet settings you must configure those proxy settings",
                   "Missing Data", MB_ICONWARNING);
        GetDlgItem(IDC_OWN_HTTP_ADDRESS)->SetFocus();
        return;
    }
    // Nothing is written to the configuration before this point, so every early return above
    // leaves it untouched.
    m_configuration.setWhichProxy(mode);
    // Defaults are added after validation: address "proxy.local" with an empty port is stored with
    // "80" for HTTP, or "443" for HTTPS.
    defaultPort(m_httpAddress, m_httpPort, HttpPort);
    defaultPort(m_httpsAddress, m_httpsPort, HttpsPort);
    m_configuration.setMavletProxies(m_httpAddress, m_httpPort, m_httpsAddress, m_httpsPort);
    m_configuration.save(0);
    EndDialog(IDOK);
}

void showProxySettings() {
    WinProxySettingsDialog dialog(nullptr);
    dialog.DoModal();
    try {
        // DoModal's result is ignored, so this save also runs after Cancel; the dialog itself has
        // changed no settings then.
        DataMgmt::MavletConfiguration::getInstance().save(2);
    } catch (const Exceptions::MavletException& e) {
        const std::string text =
            e.getErrorText() + "\n (see " + e.getClassName() + "::" + e.getMethodName() + "())";
        ::MessageBoxA(nullptr, text.c_str(), nullptr, MB_OK);
    }
}

} // namespace UIBridgeMgmt
