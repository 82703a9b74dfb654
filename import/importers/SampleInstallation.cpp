#include "import/importers/SampleInstallation.h"

#include <string>

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/Files.h"

namespace ImportMgmt {

namespace {

// Where the program notes that it made the sample entries.
constexpr const char* kMarkerKey = "Software\\Mavlet\\2006\\SampleInstallation";
constexpr const char* kMarkerValue = "Registered";

bool keyExists(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool writeString(HKEY root, const std::string& path, const char* name, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool marked() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kMarkerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const LONG result = RegQueryValueExA(key, kMarkerValue, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool fileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The finance program (major version 16) with its tax-partner library
// beside the program and the sample statements as its current file.
void registerFinanceProgram(const std::string& installation) {
    const std::string samples = installation + "\\samples\\money";
    writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Money\\16.0\\Setup", "InstallRootDir", samples);
    writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Money\\TaxPartner", "MoneyImportDLL",
                installation + "\\MoneyTaxPartner.dll");
    // The finance program's web cache, which its installation makes and the
    // program copies its tax summary into.
    writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Money\\TaxPartner", "MoneyCache",
                samples + "\\WebCache");
    CreateDirectoryA((samples + "\\WebCache").c_str(), nullptr);
    writeString(HKEY_CURRENT_USER, "Software\\Microsoft\\Money\\16.0", "CurrentFile",
                samples + "\\Statements2006.ofx");
}

// This year's release of the donation program, keeping its data in the
// installation's sample folder.
void registerDonationProgram(const std::string& installation, const std::string& release) {
    const std::string samples = installation + "\\samples\\gleanary";
    const std::string key = "Software\\Pellworth\\Gleanary\\" + release;
    writeString(HKEY_LOCAL_MACHINE, key, "InstallDir", samples);
    writeString(HKEY_LOCAL_MACHINE, key, "DataDir", samples);
    writeString(HKEY_LOCAL_MACHINE, key, "LockYear", "");
}

} // namespace

void registerSampleInstallation() {
    const IOMgmt::FileNamePtr folder =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getInstallationFolder();
    std::string installation = folder.isNull() ? std::string() : folder->getDisplayName(-1);
    while (!installation.empty() && installation.back() == '\\')
        installation.pop_back();
    // Only a sample installation brings the finance program's stand-in.
    if (installation.empty() || !fileExists(installation + "\\MoneyTaxPartner.so") || marked())
        return;
    const Utils::Installation& year = Utils::UtilitiesMgr::getInstance().getInstallation();
    const std::string release = year.getTaxYearStr();
    if (!keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Money\\TaxPartner"))
        registerFinanceProgram(installation);
    if (!keyExists(HKEY_LOCAL_MACHINE, "Software\\Pellworth\\Gleanary\\" + release) &&
        !keyExists(HKEY_LOCAL_MACHINE, "Software\\Pellworth\\Gleanary\\" + year.getLastTaxYearStr() + "-" +
                                           year.get2DigitTaxYear()) &&
        fileExists(installation + "\\samples\\gleanary"))
        registerDonationProgram(installation, release);
    writeString(HKEY_CURRENT_USER, kMarkerKey, kMarkerValue, "1");
}

} // namespace ImportMgmt
