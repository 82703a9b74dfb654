#include "import/money/WinMoneyIntegrationMgr.h"

#include <cstdio>
#include <string>

#include "import/money/MS_TAXMNY.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/Settings.h"

namespace MoneyIntegration {

namespace {

bool readsValue(const std::string& key, const char* value, std::string* text = nullptr) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != 0)
        return false;
    char buffer[1024] = "";
    DWORD size = sizeof buffer;
    const LONG result =
        RegQueryValueExA(opened, value, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(opened);
    if (result == 0 && text != nullptr)
        *text = buffer;
    return result == 0;
}

// The finance program only counts as installed when the library through
// which we reach it is registered and there: without it nothing it offers
// can be used.
bool partnerLibraryPresent() {
    std::string path;
    if (!readsValue("SOFTWARE\\Microsoft\\Money\\TaxPartner", "MoneyImportDLL", &path) || path.empty())
        return false;
    std::string library = path;
    const std::string::size_type dot = library.rfind('.');
    if (dot != std::string::npos && library.find('\\', dot) == std::string::npos)
        library.erase(dot);
    return GetFileAttributesA((library + ".so").c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

WinMoneyIntegrationMgr& WinMoneyIntegrationMgr::install() {
    static WinMoneyIntegrationMgr manager;
    MoneyIntegrationMgr::setInstance(&manager);
    return manager;
}

void WinMoneyIntegrationMgr::probe() {
    const unsigned generation = win32::settings::generation();
    if (m_probed && generation == m_settingsGeneration)
        return;
    m_probed = true;
    m_settingsGeneration = generation;
    m_found = false;
    m_version = -1;
    m_importType = 200;
    for (int type = 211; type >= 208 && !m_found; --type) {
        const int version = type > 208 ? type - 195 : type - 196;
        std::string key = "SOFTWARE\\Microsoft\\Money\\" + std::to_string(version) + ".0";
        const char* value = "MoneySystem";
        if (type > 208) {
            key += "\\Setup";
            value = "InstallRootDir";
        }
        if (readsValue(key, value) && partnerLibraryPresent()) {
            m_found = true;
            m_version = version;
            m_importType = type;
        }
    }
}

bool WinMoneyIntegrationMgr::isMoneyInstalled() {
    probe();
    return m_found;
}

int WinMoneyIntegrationMgr::getMoneyVersion() {
    probe();
    return m_version;
}

MSTaxMoneyInterfacePtr WinMoneyIntegrationMgr::createMoneyInterface(int importType) {
    return MSTaxMoneyInterfacePtr(createMoneyBinding(importType));
}

int WinMoneyIntegrationMgr::getImportType() {
    probe();
    return m_importType;
}

} // namespace MoneyIntegration
