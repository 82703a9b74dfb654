// The data tier's printing, window and state-program requests, and its
// questions about the computer.

#include <algorithm>
#include <cstring>

#include "datatier/base/StringUtils.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Errors.h"
#include "platform/win32/kernel/KernelTypes.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/user/WinUser.h"
#include "uibridge/ApplicationServices.h"
#include "uibridge/DataUIRetailBridgeImp.h"
#include "uibridge/LaunchQVXState.h"

namespace UIBridgeMgmt {

namespace {

// A form in its filing layout.
constexpr int FilingLayout = 0;
constexpr unsigned char OkCancelQuestion = 2;
constexpr unsigned char AnswerOk = 1;

bool machineKeyExists(const char* subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

} // namespace

int DataUIRetailBridgeImp::printReturn(DataMgmt::TaxFormHandle& form) {
    if (getApplication() != nullptr)
        getApplication()->printSingleForm(form);
    return FilingLayout;
}

bool DataUIRetailBridgeImp::printForm(DataMgmt::TaxReturnHandle& taxReturn,
                                      Primitives::MVImmutableFormIdentifier& form) {
    return getApplication() != nullptr && getApplication()->printFormById(taxReturn, form);
}

int DataUIRetailBridgeImp::printWithOptions(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    if (getApplication() != nullptr)
        getApplication()->printForms(taxReturn, flags);
    return 0;
}

std::uint16_t DataUIRetailBridgeImp::countPagesToPrint(DataMgmt::TaxReturnHandle& taxReturn, int flags) {
    return getApplication() != nullptr ? getApplication()->countPages(taxReturn, flags) : 0;
}

std::vector<std::string> DataUIRetailBridgeImp::listPrintItems(DataMgmt::TaxReturnHandle& taxReturn,
                                                               int flags) {
    return getApplication() != nullptr ? getApplication()->listPrintItems(taxReturn, flags)
                                       : std::vector<std::string>();
}

// Through the user interface the data tier holds, like its own questions.
bool DataUIRetailBridgeImp::confirmPrintItems(const std::vector<std::string>& items) {
    UserInterface* userInterface = DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface();
    if (userInterface == nullptr)
        return false;
    std::string text = "We are about to send these items to the printer.\n";
    if (!items.empty()) {
        text += "\n";
        for (const std::string& item : items)
            text += item + "\n";
        text += "\n";
    }
    text += "Please make sure your printer is ready and click OK.";
    unsigned char answer = 0;
    userInterface->displayMessage(text, OkCancelQuestion, 1, answer, 1, "DisplayServer#Message");
    return answer == AnswerOk;
}

void DataUIRetailBridgeImp::clearRecentForms() {
    if (getApplication() != nullptr)
        getApplication()->clearRecentForms();
}

int DataUIRetailBridgeImp::removeRecentFormCopy(int returnType, Primitives::MVImmutableFormIdentifier& form,
                                                std::int16_t copy, bool laterCopiesMoved) {
    if (getApplication() != nullptr)
        getApplication()->removeRecentFormCopy(returnType, form, static_cast<std::uint16_t>(copy),
                                               laterCopiesMoved);
    return 0;
}

void DataUIRetailBridgeImp::runErrorCheck() {
    if (getApplication() != nullptr)
        getApplication()->runErrorCheck();
}

int DataUIRetailBridgeImp::openReportWindow(int reportId) {
    if (getApplication() != nullptr)
        getApplication()->openReport(reportId);
    return 0;
}

int DataUIRetailBridgeImp::openHelpCentral(const std::string& helpKey) {
    if (getApplication() != nullptr)
        getApplication()->openHelpCentral(helpKey);
    return 0;
}

int DataUIRetailBridgeImp::openPopupExplanation(const std::string& address) {
    if (getApplication() != nullptr)
        getApplication()->openPopupExplanation(address);
    return 0;
}

void DataUIRetailBridgeImp::launchStateProgram(std::string abbreviation, std::string stateFile) {
    LaunchQVXState launcher;
    launcher.launch(abbreviation, stateFile);
}

std::string DataUIRetailBridgeImp::getWindowsDirectory() {
    char folder[260] = "";
    GetWindowsDirectoryA(folder, 259);
    return std::string(folder) + "\\";
}

std::string DataUIRetailBridgeImp::getWindowsVersionName() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version))
        return "Windows - Unknown";
    const DWORD major = version.dwMajorVersion;
    const DWORD minor = version.dwMinorVersion;
    if (major == 3)
        return "Windows NT 3.51";
    if (major == 4 && version.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return "Windows NT 4.0";
    if (major == 4 && minor == 0)
        return "Windows 95";
    if (major == 4 && minor == 10) {
        std::string servicePack(version.szCSDVersion,
                                strnlen(version.szCSDVersion, sizeof version.szCSDVersion));
        return Utils::MVStringUtils::trimString(servicePack, true, true) == "A" ? "Windows 98 SE"
                                                                                : "Windows 98";
    }
    if (major == 4 && minor == 90)
        return "Windows Me";
    if (major == 5 && minor == 0)
        return "Windows 2000";
    if (major == 5 && minor == 1)
        return "Windows XP";
    if (major == 5 && minor == 2)
        return "Windows .NET Server";
    return "Windows - Unknown";
}

void DataUIRetailBridgeImp::getScreenSize(int* width, int* height) {
    *width = GetSystemMetrics(SM_CXSCREEN);
    *height = GetSystemMetrics(SM_CYSCREEN);
}

bool DataUIRetailBridgeImp::isActiveSetupComponentInstalled() {
    return machineKeyExists("Software\\Microsoft\\Active Setup\\Installed Components\\"
                            "{78705f0d-e8db-4b2d-8193-982bdda15ecd}") ||
           machineKeyExists("Software\\Microsoft\\Active Setup\\Installed Components\\"
                            "{FDC11A6F-17D1-48f9-9EA3-9051954BAA24}");
}

bool DataUIRetailBridgeImp::isDotNetFramework11Installed() {
    return machineKeyExists("Software\\Microsoft\\NET Framework Setup\\NDP\\v1.1.4322");
}

// At most 64 characters: a longer value does not fit the buffer and reads
// as none. The text never runs past what the buffer holds.
std::string DataUIRetailBridgeImp::getNorwentRegistryValue() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norwent\\2005", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "";
    char buffer[65] = {};
    DWORD size = sizeof buffer;
    const LONG result =
        RegQueryValueExA(key, "02", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return "";
    return std::string(buffer, strnlen(buffer, std::min<std::size_t>(size, sizeof buffer)));
}

} // namespace UIBridgeMgmt
