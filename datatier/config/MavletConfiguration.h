#pragma once

#include <cstdint>
#include <string>

#include "datatier/base/Primitives.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxReturnType.h"
#include "datatier/persistence/Settings.h"

namespace PersistanceMgmt {
class PersistanceBridge;
}

namespace DataMgmt {

class TaxDataStoreIDIter;

// How connections find their proxy.
enum UseWhichProxyType { kUseNoProxy = 0, kUseSystemProxy = 1, kUseMavletProxy = 2, kUsePacProxy = 3 };

// The program's settings: typed properties under string keys, read from the
// user's settings file when the instance is made and written back by save;
// beside them the installation's product data and service addresses, which
// a setting of the same key overrides.
class MavletConfiguration {
public:
    // The key of the proxy mode ("none", "system", "mavlet" or "pac").
    static constexpr const char UI_PROP_WHICH_PROXY[] = "ui_prop_which_proxy";

    // Reads the settings through the bridge (not owned; it must outlive the
    // instance). A second call throws.
    static void initInstance(PersistanceMgmt::PersistanceBridge* bridge);
    static MavletConfiguration& getInstance();
    static void freeInstance();

    // The stored value, or the default when the key is absent or holds
    // another type: a key keeps the type of its first write.
    bool getBooleanProperty(const std::string& key, bool defaultValue) const;
    std::int32_t getIntegerProperty(const std::string& key, std::int32_t defaultValue) const;
    std::string getStringProperty(const std::string& key, const std::string& defaultValue) const;
    // A write under a key that holds another type throws MavletException.
    void setBooleanProperty(const std::string& key, bool value);
    void setIntegerProperty(const std::string& key, std::int32_t value);
    void setStringProperty(const std::string& key, const std::string& value);

    // Writes the settings file (every level writes it all). A failure throws
    // MavletException and leaves the old file.
    void save(int level);

    int getMinScreenResX() const { return 800; }
    int getMinScreenResY() const { return 600; }

    IOMgmt::FileNamePtr getDefaultBackupPath() const;
    void setDefaultBackupPath(const IOMgmt::FileNamePtr& folder);

    // Product data of the installation.
    std::string getProgramName() const { return "Mavlet"; }
    std::string getVersion() const;
    std::string getEditionCode() const;
    std::string getPromoCode() const;
    std::string getCampaignID() const;
    int getPlatform() const { return 0; }
    bool isShell(TaxReturnType) const { return false; }
    bool isDraft(TaxReturnType) const { return false; }
    bool isAuditTestingEnabled() const;
    bool isVideoSupported() const;

    // Service addresses: the installation's, unless a setting overrides them.
    std::string getRindleIRAURL() const;
    std::string getReviewClientInfoURL() const;
    std::string getReviewKVDURL() const;
    std::string getReviewMsgBoardURL() const;
    std::string getFreeFinancialPlanURL() const;
    std::string getPartnerConnectURL() const;
    std::string getAtrPartnerListURL() const;
    std::string getAtrEinListURL() const;
    // The electronic filing service's address for a request: "transmit",
    // "status", "state_availability", "notifications", "state_download" or
    // "survey" (setting "ui_url_efile_" + the request).
    std::string getEFileURL(const std::string& request) const;
    // The update server's address beginning with scheme + "://".
    Primitives::StringPtr getUpdateServerURL(const std::string& scheme) const;

    void getMavletProxies(std::string& httpHost, std::string& httpPort, std::string& httpsHost,
                          std::string& httpsPort) const;
    void setMavletProxies(const std::string& httpHost, const std::string& httpPort,
                          const std::string& httpsHost, const std::string& httpsPort);
    UseWhichProxyType getWhichProxy() const;
    void setWhichProxy(UseWhichProxyType mode);
    // The system's automatic proxy-configuration script address (Internet
    // Settings "AutoConfigURL"), "" when none is set.
    std::string readSystemPAC() const;

    // Whether the program was updated since the last run.
    bool updateStatus() const;
    void setUpdateStatus(bool updated);

    // The recent returns, most recent first, at most four
    // (persistence/RecentReturns.cpp). The first call puts the return the
    // command line names with "file" first.
    TaxDataStoreIDIter getMRUTaxDataStoreIDs();
    // Puts a return file first in the recent returns.
    void addMRUTaxDataStore(const IOMgmt::FileName& file);

    // The PDF file a printing from the command line writes, with the
    // program's own path; kept for this run only.
    void storePDFOutputFileName(const std::string& programPath, const std::string& outputFile);
    const std::string& getPDFOutputProgramPath() const { return m_pdfOutputProgram; }
    const std::string& getPDFOutputFileName() const { return m_pdfOutputFile; }

    // The donation-valuation program, installed on its own: each release
    // it installs ("2006", "2005-06") is a key of its maker's in the
    // machine's registry, "Software\\Pellworth\\Gleanary\\<release>", with the
    // values "InstallDir", "DataDir" and "LockYear". The data folder is that
    // of the tax year's release, else of the release before; null when
    // neither names one.
    static IOMgmt::FileNamePtr getGleanaryDataDirectory();
    // The release's installation folder; null when it is not installed.
    static IOMgmt::FileNamePtr getGleanaryInstallDirectory(const std::string& release);
    // The year the release was locked to; "" when none.
    static std::string getGnryLockValue(const std::string& release);

private:
    explicit MavletConfiguration(PersistanceMgmt::PersistanceBridge* bridge);

    const PersistanceMgmt::Setting* find(const std::string& key, PersistanceMgmt::Setting::Type type) const;
    void set(const std::string& key, PersistanceMgmt::Setting::Type type, const std::string& value);
    std::string installationValue(const std::string& key) const;
    std::string address(const std::string& key) const;

    PersistanceMgmt::PersistanceBridge* m_bridge;
    PersistanceMgmt::Settings m_settings;
    PersistanceMgmt::Settings m_installation;
    bool m_startupFileTaken = false;
    std::string m_pdfOutputProgram;
    std::string m_pdfOutputFile;
};

} // namespace DataMgmt
