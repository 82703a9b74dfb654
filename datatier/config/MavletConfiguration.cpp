#include "datatier/config/MavletConfiguration.h"

#include <cstring>

#include "datatier/base/MavletException.h"
#include "datatier/base/StringUtils.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "datatier/utils/Installation.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"

namespace DataMgmt {

using PersistanceMgmt::Setting;

namespace {

MavletConfiguration* theInstance = nullptr;

const char* typeName(Setting::Type type) {
    return type == Setting::Boolean ? "Boolean" : type == Setting::Integer ? "Integer" : "String";
}

// Keys of the settings the data tier keeps for itself.
const char* const kAuditTesting = "ui_prop_audit_testing";
const char* const kUpdateStatus = "ui_prop_update_status";
const char* const kDefaultBackupPath = "ui_default_backup_path";
const char* const kProxyKeys[4] = {"ui_proxy_http_host", "ui_proxy_http_port", "ui_proxy_https_host",
                                   "ui_proxy_https_port"};
const char* const kProxyModes[4] = {"none", "system", "mavlet", "pac"};

FileNameMgmt::FileNameDictionary& dictionary() {
    return FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
}

} // namespace

void MavletConfiguration::initInstance(PersistanceMgmt::PersistanceBridge* bridge) {
    if (theInstance != nullptr)
        throw Exceptions::MavletException("MavletConfiguration has already been initialized.",
                                          "MavletConfiguration", "initInstance");
    if (bridge == nullptr)
        throw Exceptions::MavletException("MavletConfiguration needs a persistence bridge.",
                                          "MavletConfiguration", "initInstance");
    theInstance = new MavletConfiguration(bridge);
}

MavletConfiguration& MavletConfiguration::getInstance() {
    if (theInstance == nullptr)
        throw Exceptions::MavletException("MavletConfiguration has not been initialized.",
                                          "MavletConfiguration", "getInstance");
    return *theInstance;
}

void MavletConfiguration::freeInstance() {
    delete theInstance;
    theInstance = nullptr;
}

MavletConfiguration::MavletConfiguration(PersistanceMgmt::PersistanceBridge* bridge)
    : m_bridge(bridge), m_settings(bridge->readConfiguration()),
      m_installation(bridge->readInstallationSettings()) {}

const Setting* MavletConfiguration::find(const std::string& key, Setting::Type type) const {
    const auto found = m_settings.find(key);
    if (found == m_settings.end() || found->second.type != type)
        return nullptr;
    return &found->second;
}

void MavletConfiguration::set(const std::string& key, Setting::Type type, const std::string& value) {
    const auto found = m_settings.find(key);
    if (found != m_settings.end() && found->second.type != type)
        throw Exceptions::MavletException("The setting " + key + " holds a " + typeName(found->second.type) +
                                              " value, not a " + typeName(type) + " value.",
                                          "MavletConfiguration",
                                          std::string("set") + typeName(type) + "Property");
    m_settings[key] = Setting{type, value};
}

bool MavletConfiguration::getBooleanProperty(const std::string& key, bool defaultValue) const {
    const Setting* setting = find(key, Setting::Boolean);
    return setting == nullptr ? defaultValue : setting->value == "1";
}

std::int32_t MavletConfiguration::getIntegerProperty(const std::string& key,
                                                     std::int32_t defaultValue) const {
    const Setting* setting = find(key, Setting::Integer);
    if (setting == nullptr)
        return defaultValue;
    bool ok = false;
    const long value = Utils::strToNum(setting->value, ok);
    return ok ? static_cast<std::int32_t>(value) : defaultValue;
}

std::string MavletConfiguration::getStringProperty(const std::string& key,
                                                   const std::string& defaultValue) const {
    const Setting* setting = find(key, Setting::String);
    return setting == nullptr ? defaultValue : setting->value;
}

void MavletConfiguration::setBooleanProperty(const std::string& key, bool value) {
    set(key, Setting::Boolean, value ? "1" : "0");
}

void MavletConfiguration::setIntegerProperty(const std::string& key, std::int32_t value) {
    set(key, Setting::Integer, std::to_string(value));
}

void MavletConfiguration::setStringProperty(const std::string& key, const std::string& value) {
    set(key, Setting::String, value);
}

void MavletConfiguration::save(int /*level*/) {
    m_bridge->writeConfiguration(m_settings);
}

IOMgmt::FileNamePtr MavletConfiguration::getDefaultBackupPath() const {
    const std::string path = getStringProperty(kDefaultBackupPath, "");
    if (path.empty())
        return dictionary().getReturnFolder();
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(path));
}

void MavletConfiguration::setDefaultBackupPath(const IOMgmt::FileNamePtr& folder) {
    setStringProperty(kDefaultBackupPath, folder.isNull() ? "" : folder->getDisplayName(-1));
}

std::string MavletConfiguration::installationValue(const std::string& key) const {
    const auto found = m_installation.find(key);
    return found == m_installation.end() ? "" : found->second.value;
}

std::string MavletConfiguration::getVersion() const {
    return installationValue("program_version");
}

std::string MavletConfiguration::getEditionCode() const {
    const std::string code = installationValue("edition_code");
    return code.empty() ? "D" : code;
}

std::string MavletConfiguration::getPromoCode() const {
    return installationValue("promo_code");
}

std::string MavletConfiguration::getCampaignID() const {
    return installationValue("campaign_id");
}

bool MavletConfiguration::isAuditTestingEnabled() const {
    return getBooleanProperty(kAuditTesting, false);
}

bool MavletConfiguration::isVideoSupported() const {
    return dictionary().getMediaFile("")->directoryExist();
}

std::string MavletConfiguration::address(const std::string& key) const {
    return getStringProperty(key, installationValue(key));
}

std::string MavletConfiguration::getRindleIRAURL() const {
    return address("ui_url_rindle_ira");
}
std::string MavletConfiguration::getReviewClientInfoURL() const {
    return address("ui_url_review_client_info");
}
std::string MavletConfiguration::getReviewKVDURL() const {
    return address("ui_url_review_kvd");
}
std::string MavletConfiguration::getReviewMsgBoardURL() const {
    return address("ui_url_review_msgbrd");
}
std::string MavletConfiguration::getFreeFinancialPlanURL() const {
    return address("ui_url_free_plan");
}
std::string MavletConfiguration::getPartnerConnectURL() const {
    return address("ui_url_partner_connect");
}
std::string MavletConfiguration::getAtrPartnerListURL() const {
    return address("ui_url_atr_partner_list");
}
std::string MavletConfiguration::getAtrEinListURL() const {
    return address("ui_url_atr_ein_list");
}
std::string MavletConfiguration::getEFileURL(const std::string& request) const {
    return address("ui_url_efile_" + request);
}

Primitives::StringPtr MavletConfiguration::getUpdateServerURL(const std::string& scheme) const {
    std::string server = address("ui_url_update_server");
    // The address is kept without its scheme; one given anyway is replaced.
    const std::size_t schemeEnd = server.find("://");
    if (schemeEnd != std::string::npos)
        server.erase(0, schemeEnd + 3);
    return Primitives::StringPtr(new std::string(scheme + "://" + server));
}

void MavletConfiguration::getMavletProxies(std::string& httpHost, std::string& httpPort,
                                           std::string& httpsHost, std::string& httpsPort) const {
    httpHost = getStringProperty(kProxyKeys[0], "");
    httpPort = getStringProperty(kProxyKeys[1], "");
    httpsHost = getStringProperty(kProxyKeys[2], "");
    httpsPort = getStringProperty(kProxyKeys[3], "");
}

void MavletConfiguration::setMavletProxies(const std::string& httpHost, const std::string& httpPort,
                                           const std::string& httpsHost, const std::string& httpsPort) {
    setStringProperty(kProxyKeys[0], httpHost);
    setStringProperty(kProxyKeys[1], httpPort);
    setStringProperty(kProxyKeys[2], httpsHost);
    setStringProperty(kProxyKeys[3], httpsPort);
}

UseWhichProxyType MavletConfiguration::getWhichProxy() const {
    const std::string mode = getStringProperty(UI_PROP_WHICH_PROXY, "system");
    for (int i = 0; i < 4; ++i)
        if (mode == kProxyModes[i])
            return static_cast<UseWhichProxyType>(i);
    return kUseNoProxy;
}

void MavletConfiguration::setWhichProxy(UseWhichProxyType mode) {
    const int index = (mode >= kUseNoProxy && mode <= kUsePacProxy) ? mode : kUseNoProxy;
    setStringProperty(UI_PROP_WHICH_PROXY, kProxyModes[index]);
}

std::string MavletConfiguration::readSystemPAC() const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return "";
    char address[2048] = {};
    DWORD size = sizeof address - 1;
    const LONG result =
        RegQueryValueExA(key, "AutoConfigURL", nullptr, nullptr, reinterpret_cast<LPBYTE>(address), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::string(address, strnlen(address, size)) : "";
}

namespace {

// A value of a release's key of the donation-valuation program; "" when the
// release or the value is missing.
std::string gleanaryValue(const std::string& release, const char* name) {
    HKEY key = nullptr;
    if (release.empty() ||
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, ("Software\\Pellworth\\Gleanary\\" + release).c_str(), 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return "";
    char value[1024] = {};
    DWORD size = sizeof value - 1;
    const LONG result = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::string(value, strnlen(value, size)) : "";
}

IOMgmt::FileNamePtr folderOrNull(const std::string& folder) {
    return folder.empty() ? IOMgmt::FileNamePtr() : IOMgmt::FileNamePtr(new IOMgmt::FileName(folder));
}

} // namespace

IOMgmt::FileNamePtr MavletConfiguration::getGleanaryDataDirectory() {
    const Utils::Installation installation;
    const std::string thisYear = installation.getTaxYearStr();
    std::string folder = gleanaryValue(thisYear, "DataDir");
    if (folder.empty())
        folder = gleanaryValue(installation.getLastTaxYearStr() + "-" + installation.get2DigitTaxYear(), "DataDir");
    // A folder's name ends with its separator: its display path is then the
    // folder itself.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folderOrNull(folder);
}

IOMgmt::FileNamePtr MavletConfiguration::getGleanaryInstallDirectory(const std::string& release) {
    return folderOrNull(gleanaryValue(release, "InstallDir"));
}

std::string MavletConfiguration::getGnryLockValue(const std::string& release) {
    return gleanaryValue(release, "LockYear");
}

bool MavletConfiguration::updateStatus() const {
    return getBooleanProperty(kUpdateStatus, false);
}

void MavletConfiguration::setUpdateStatus(bool updated) {
    setBooleanProperty(kUpdateStatus, updated);
}

void MavletConfiguration::storePDFOutputFileName(const std::string& programPath,
                                                 const std::string& outputFile) {
    m_pdfOutputProgram = programPath;
    m_pdfOutputFile = outputFile;
}

} // namespace DataMgmt
