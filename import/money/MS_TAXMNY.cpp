#include "import/money/MS_TAXMNY.h"

#include <optional>
#include <stdexcept>

#include "platform/com/Bstr.h"
#include "platform/com/Conversion.h"
#include "platform/win32/advapi/Registry.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/kernel/Processes.h"
#include "platform/win32/shell/Shell.h"
#include "platform/win32/user/WinUser.h"

namespace MoneyIntegration {

namespace {

constexpr HRESULT WrongPassword = static_cast<HRESULT>(0x800a1406);
constexpr HRESULT NotLocalFile = static_cast<HRESULT>(0x800a140b);

const char PartnerKey[] = "SOFTWARE\\Microsoft\\Money\\TaxPartner";

std::optional<std::string> readMachineString(const std::string& key, const char* value, DWORD size) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != 0)
        return std::nullopt;
    std::string buffer(size, '\0');
    DWORD length = size;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(opened, value, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &length);
    RegCloseKey(opened);
    if (result != 0)
        return std::nullopt;
    return std::string(buffer.c_str());
}

BSTR toBstr(const std::string& text) {
    const std::u16string wide = com::ansiToWide(text.c_str());
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), static_cast<UINT>(wide.size()));
}

std::string fromBstr(BSTR text) {
    return text == nullptr ? std::string() : com::wideToAnsi(text);
}

void trimBackslashes(std::string& path) {
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
}

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The shell opens the address; its answers above 32 mean it was handed over.
HRESULT shellOpen(const std::string& address) {
    const auto answer = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return answer > 32 ? S_OK : E_FAIL;
}

} // namespace

const char* const MS_TAXMNY::EntryNames[EntryCount] = {"InitializeOFD",
                                                       "UnInitializeOFD",
                                                       "RegisterListener",
                                                       "OpenMoneyFile",
                                                       "CloseMoneyFile",
                                                       "ConfirmLinkedMoneyFile",
                                                       "CreateTaxPaymentBill",
                                                       "ModifyTaxPaymentBill",
                                                       "ReadTaxPaymentBill",
                                                       "GetTaxPaymentBillCount",
                                                       "SetAdvisorFYI",
                                                       "SetTaxYear",
                                                       "AddTaxLineTransaction",
                                                       "LaunchMoneyPayments",
                                                       "LaunchMoneyReconcile",
                                                       "GetCategoryTaxLine",
                                                       "SetCategoryTaxLine",
                                                       "ReadMoneyCategories",
                                                       "ImportMoneyFile",
                                                       "GetAccountCheckedStatus",
                                                       "SetAccountCheckedStatus",
                                                       "ReadMoneyAccounts",
                                                       "LaunchMoneyTaxLine",
                                                       "IsMoneyValueEditable",
                                                       "SetMoneyValue",
                                                       "GetTaxLineCheckedStatus",
                                                       "SetTaxLineCheckedStatus",
                                                       "ReadTaxLine",
                                                       "IsMoneyFileOpen",
                                                       "SetRequiredTxfTags",
                                                       "SetTxfFormDescriptor",
                                                       "PollForNotifications",
                                                       "GetCategoryLevel",
                                                       "LaunchMoneyTaxlineDetails",
                                                       "LaunchMoneyTaxlineManager",
                                                       "LaunchMoneyBillsPlace",
                                                       "LaunchMoneyTaxExportReview",
                                                       "LaunchMoneyTaxSetup",
                                                       "GetLinkedTaxSaverFile",
                                                       "SetLinkedTaxSaverFile",
                                                       "SetUsedTaxlines"};

MS_TAXMNY::MS_TAXMNY(std::string moneyVersionKey)
    : m_partnerKey(PartnerKey), m_libraryValue("MoneyImportDLL"), m_cacheValue("MoneyCache"),
      m_moneyVersionKey(std::move(moneyVersionKey)), m_systemValue("MoneySystem") {}

void MS_TAXMNY::load() {
    const std::string path = readImportLibraryPath();
    if (!path.empty() && m_module == nullptr)
        m_module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    bindEntryPoints();
    call(InitializeOFD);
}

MS_TAXMNY::~MS_TAXMNY() {
    if (m_module == nullptr)
        return;
    call(UnInitializeOFD);
    UnregisterClassA("ClassBarnPenLine", m_module);
    FreeLibrary(m_module);
    m_module = nullptr;
}

std::string MS_TAXMNY::readImportLibraryPath() const {
    return readMachineString(m_partnerKey, m_libraryValue.c_str(), 1024).value_or(std::string());
}

void MS_TAXMNY::bindEntryPoints() {
    if (m_module == nullptr)
        return;
    for (int entry = 0; entry < EntryCount; ++entry)
        m_entries[entry] = GetProcAddress(m_module, EntryNames[entry]);
}

bool MS_TAXMNY::isLoaded() {
    return m_entries[SetTaxYear] != nullptr;
}

bool MS_TAXMNY::isReady() const {
    return m_module != nullptr && m_entries[InitializeOFD] != nullptr;
}

bool MS_TAXMNY::copyToMoneyCache(const std::string& source, const std::string& folder, bool create) {
    return copyToCacheFolder(toBstr(source), toBstr(folder), create) == S_OK;
}

bool MS_TAXMNY::openMoneyCachePage(const std::string& name) {
    BSTR text = toBstr(name);
    const std::string plain = fromBstr(text);
    SysFreeString(text);
    return launchWebCacheUrl(plain) == S_OK;
}

bool MS_TAXMNY::navigateMoney(const std::string& page) {
    const std::string guid = getMoneyPageGuid(page);
    if (guid.empty())
        return false;
    return launchNavigateUrl(guid) == S_OK;
}

std::string MS_TAXMNY::getMoneyPageGuid(const std::string& page) {
    if (page == "TaxCenter")
        return "{9a0fd410-f223-11d0-9b68-0060b0576655}";
    if (page == "TaxExport")
        return "{9a0fd41c-f223-11d0-9b68-0060b0576655}";
    if (page == "MoneyHome")
        return "{BFC57C96-F766-11d2-BE86-00C04F8EF93F}";
    return std::string();
}

HRESULT MS_TAXMNY::callOpenMoneyFile(BSTR file, BSTR password) {
    if (m_entries[OpenMoneyFile] == nullptr)
        return E_FAIL;
    HRESULT result = E_FAIL;
    try {
        result = call(OpenMoneyFile, reinterpret_cast<LONG_PTR>(file), reinterpret_cast<LONG_PTR>(password));
    } catch (const std::domain_error&) {
        result = E_FAIL;
    }
    if (result == WrongPassword)
        MessageBoxA(GetActiveWindow(), "Password Incorrect", "Microsoft Money Import", MB_OK);
    else if (result == NotLocalFile)
        MessageBoxA(GetActiveWindow(),
                    "Only files saved locally on this computer can be imported.\nCopy your file to this "
                    "computer and try again.",
                    "Microsoft Money Import", MB_OK);
    return result;
}

// The library runs on this platform and takes the platform's own paths: a
// Windows path of the path space is handed over as the file it stands for.
int MS_TAXMNY::openMoneyFile(const std::string& file, const std::string& password) {
    const std::string local = win32::mapPath(file).value_or(file);
    BSTR fileText = toBstr(local);
    BSTR passwordText = toBstr(password);
    const HRESULT result = callOpenMoneyFile(fileText, passwordText);
    SysFreeString(fileText);
    SysFreeString(passwordText);
    switch (result) {
    case WrongPassword:
        return 1;
    case NotLocalFile:
        return 2;
    default:
        // Any other failure (no pointer, no entry point, a file the
        // library cannot read) is no open file either.
        return FAILED(result) ? 3 : 0;
    }
}

HRESULT MS_TAXMNY::getCategoryLevel(LONG_PTR a1, LONG_PTR a2) {
    return call(GetCategoryLevel, a1, a2);
}
HRESULT MS_TAXMNY::pollForNotifications() {
    return call(PollForNotifications);
}
HRESULT MS_TAXMNY::createTaxPaymentBill(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                        LONG_PTR a6, LONG_PTR a7, LONG_PTR a8) {
    return call(CreateTaxPaymentBill, a1, a2, a3, a4, a5, a6, a7, a8);
}
HRESULT MS_TAXMNY::modifyTaxPaymentBill(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                        LONG_PTR a6, LONG_PTR a7, LONG_PTR a8, LONG_PTR a9, LONG_PTR a10) {
    return call(ModifyTaxPaymentBill, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}
HRESULT MS_TAXMNY::readTaxPaymentBill(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4) {
    return call(ReadTaxPaymentBill, a1, a2, a3, a4);
}
HRESULT MS_TAXMNY::getTaxPaymentBillCount(LONG_PTR a1) {
    return call(GetTaxPaymentBillCount, a1);
}
HRESULT MS_TAXMNY::confirmLinkedMoneyFile(LONG_PTR a1, LONG_PTR a2) {
    return call(ConfirmLinkedMoneyFile, a1, a2);
}
HRESULT MS_TAXMNY::setAdvisorFYI(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3) {
    return call(SetAdvisorFYI, a1, a2, a3);
}
HRESULT MS_TAXMNY::setTaxYear(LONG_PTR year) {
    return call(SetTaxYear, year);
}
HRESULT MS_TAXMNY::addTaxLineTransaction(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                         LONG_PTR a6, LONG_PTR a7, LONG_PTR a8) {
    return call(AddTaxLineTransaction, a1, a2, a3, a4, a5, a6, a7, a8);
}
HRESULT MS_TAXMNY::launchMoneyPayments(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3) {
    return call(LaunchMoneyPayments, a1, a2, a3);
}
HRESULT MS_TAXMNY::launchMoneyReconcile(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3) {
    return call(LaunchMoneyReconcile, a1, a2, a3);
}
HRESULT MS_TAXMNY::getCategoryTaxLine(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3) {
    return call(GetCategoryTaxLine, a1, a2, a3);
}
HRESULT MS_TAXMNY::setCategoryTaxLine(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3) {
    return call(SetCategoryTaxLine, a1, a2, a3);
}
HRESULT MS_TAXMNY::readMoneyCategories() {
    return call(ReadMoneyCategories);
}
HRESULT MS_TAXMNY::importMoneyFile() {
    return call(ImportMoneyFile);
}
HRESULT MS_TAXMNY::getAccountCheckedStatus(LONG_PTR a1, LONG_PTR a2) {
    return call(GetAccountCheckedStatus, a1, a2);
}
HRESULT MS_TAXMNY::setAccountCheckedStatus(LONG_PTR account, LONG_PTR checked) {
    return call(SetAccountCheckedStatus, account, checked);
}
HRESULT MS_TAXMNY::readMoneyAccounts(LONG_PTR flag) {
    return call(ReadMoneyAccounts, flag);
}
HRESULT MS_TAXMNY::launchMoneyTaxLine(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                      LONG_PTR a6, LONG_PTR a7) {
    return call(LaunchMoneyTaxLine, a1, a2, a3, a4, a5, a6, a7);
}
HRESULT MS_TAXMNY::isMoneyValueEditable(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                        LONG_PTR a6) {
    return call(IsMoneyValueEditable, a1, a2, a3, a4, a5, a6);
}
HRESULT MS_TAXMNY::setMoneyValue(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                 LONG_PTR a6) {
    return call(SetMoneyValue, a1, a2, a3, a4, a5, a6);
}
HRESULT MS_TAXMNY::getTaxLineCheckedStatus(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5) {
    return call(GetTaxLineCheckedStatus, a1, a2, a3, a4, a5);
}
HRESULT MS_TAXMNY::setTaxLineCheckedStatus(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5) {
    return call(SetTaxLineCheckedStatus, a1, a2, a3, a4, a5);
}
HRESULT MS_TAXMNY::readTaxLine(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5, LONG_PTR a6) {
    return call(ReadTaxLine, a1, a2, a3, a4, a5, a6);
}
HRESULT MS_TAXMNY::isMoneyFileOpen(LONG_PTR a1) {
    return call(IsMoneyFileOpen, a1);
}
HRESULT MS_TAXMNY::closeMoneyFile() {
    return call(CloseMoneyFile);
}
HRESULT MS_TAXMNY::setRequiredTxfTags(LONG_PTR a1) {
    return call(SetRequiredTxfTags, a1);
}
HRESULT MS_TAXMNY::registerListener(LONG_PTR listener) {
    return call(RegisterListener, listener);
}
HRESULT MS_TAXMNY::setTxfFormDescriptor(LONG_PTR a1, LONG_PTR a2) {
    return call(SetTxfFormDescriptor, a1, a2);
}
HRESULT MS_TAXMNY::launchMoneyTaxlineDetails(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                             LONG_PTR a6, LONG_PTR a7) {
    return call(LaunchMoneyTaxlineDetails, a1, a2, a3, a4, a5, a6, a7);
}
HRESULT MS_TAXMNY::launchMoneyTaxlineManager(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                             LONG_PTR a6, LONG_PTR a7) {
    return call(LaunchMoneyTaxlineManager, a1, a2, a3, a4, a5, a6, a7);
}
HRESULT MS_TAXMNY::launchMoneyBillsPlace(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4) {
    return call(LaunchMoneyBillsPlace, a1, a2, a3, a4);
}
HRESULT MS_TAXMNY::launchMoneyTaxExportReview(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3) {
    return call(LaunchMoneyTaxExportReview, a1, a2, a3);
}
HRESULT MS_TAXMNY::launchMoneyTaxSetup(LONG_PTR a1, LONG_PTR a2) {
    return call(LaunchMoneyTaxSetup, a1, a2);
}
HRESULT MS_TAXMNY::getLinkedTaxSaverFile(LONG_PTR a1) {
    return call(GetLinkedTaxSaverFile, a1);
}
HRESULT MS_TAXMNY::setLinkedTaxSaverFile(LONG_PTR a1) {
    return call(SetLinkedTaxSaverFile, a1);
}
HRESULT MS_TAXMNY::setUsedTaxlines(LONG_PTR a1) {
    return call(SetUsedTaxlines, a1);
}

HRESULT MS_TAXMNY::copyToCacheFolder(BSTR source, BSTR folder, bool create) {
    return copyIntoMoneyFolder(0, source, folder, create);
}

HRESULT MS_TAXMNY::copyToSystemFolder(BSTR source, BSTR folder, bool create) {
    return copyIntoMoneyFolder(1, source, folder, create);
}

HRESULT MS_TAXMNY::copyIntoMoneyFolder(int mode, BSTR source, BSTR folder, bool create) {
    const bool hasSource = source != nullptr;
    const std::string sourcePath = fromBstr(source);
    const std::string folderName = fromBstr(folder);
    SysFreeString(source);
    SysFreeString(folder);
    if (!hasSource)
        return E_POINTER;
    if (GetFileAttributesA(sourcePath.c_str()) == INVALID_FILE_ATTRIBUTES)
        return E_FAIL;
    const std::optional<std::string> root =
        mode == 0 ? readMachineString(m_partnerKey, m_cacheValue.c_str(), 1024)
                  : readMachineString(m_moneyVersionKey, m_systemValue.c_str(), 1024);
    if (!root)
        return E_FAIL;
    std::string target = *root;
    trimBackslashes(target);
    if (!folderName.empty()) {
        target += "\\" + folderName;
        trimBackslashes(target);
    }
    if (!isFolder(target)) {
        if (create)
            CreateDirectoryA(target.c_str(), nullptr);
        if (!isFolder(target))
            return E_FAIL;
    }
    const std::string::size_type slash = sourcePath.rfind('\\');
    target += slash == std::string::npos ? sourcePath : sourcePath.substr(slash);
    const DWORD existing = GetFileAttributesA(target.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0)
        SetFileAttributesA(target.c_str(), existing & ~FILE_ATTRIBUTE_READONLY);
    if (!CopyFileA(sourcePath.c_str(), target.c_str(), FALSE))
        return E_FAIL;
    SetFileAttributesA(target.c_str(), GetFileAttributesA(target.c_str()) & ~FILE_ATTRIBUTE_READONLY);
    return S_OK;
}

HRESULT MS_TAXMNY::getCacheFolderPath(std::string& path, const std::string& folder) {
    std::optional<std::string> root = readMachineString(m_partnerKey, m_cacheValue.c_str(), 1024);
    if (!root)
        return E_FAIL;
    std::string candidate = *root;
    trimBackslashes(candidate);
    if (!folder.empty())
        candidate += "\\" + folder;
    if (!isFolder(candidate))
        return E_FAIL;
    path = candidate;
    return S_OK;
}

// The cache address keeps its "%s" as it is; the finance program's handler
// of the "money:" scheme decides what it accepts.
HRESULT MS_TAXMNY::launchWebCacheUrl(const std::string& name) {
    return shellOpen("money://webcache/%s/" + name);
}

HRESULT MS_TAXMNY::launchNavigateUrl(const std::string& guid) {
    return shellOpen("money:navigate/" + guid);
}

MS_TAXMNY_V12::MS_TAXMNY_V12() : MS_TAXMNY("SOFTWARE\\Microsoft\\Money\\12.0") {
    load();
}
MS_TAXMNY_V14::MS_TAXMNY_V14() : MS_TAXMNY("SOFTWARE\\Microsoft\\Money\\13.0") {
    load();
}
MS_TAXMNY_V15::MS_TAXMNY_V15() : MS_TAXMNY("SOFTWARE\\Microsoft\\Money\\15.0") {
    load();
}
MS_TAXMNY_V16::MS_TAXMNY_V16() : MS_TAXMNY("SOFTWARE\\Microsoft\\Money\\16.0") {
    load();
}

MS_TAXMNY* createMoneyBinding(int importType) {
    switch (importType) {
    case 208:
        return new MS_TAXMNY_V12();
    case 209:
        return new MS_TAXMNY_V14();
    case 210:
        return new MS_TAXMNY_V15();
    case 211:
        return new MS_TAXMNY_V16();
    default:
        return nullptr;
    }
}

} // namespace MoneyIntegration
