#pragma once

#include <string>

#include "commands/MoneyIntegrationMgr.h"
#include "platform/com/ComTypes.h"
#include "platform/win32/kernel/DynamicLibrary.h"

namespace MoneyIntegration {

// The binding to the finance program's tax-partner library: the library the
// finance program names in the registry is loaded, its entry points are
// bound by name, and each is offered as one wrapper that answers E_FAIL when
// the library lacks it. Entry points take pointer-sized values; texts go as
// OLE strings. Paths handed to the library are the platform's own paths.
// The version classes below differ only in the registry names they read.
class MS_TAXMNY : public MSTaxMoneyInterface {
public:
    ~MS_TAXMNY() override;

    bool isLoaded() override;
    std::string getTaxSaverName() override { return std::string(); }
    bool copyToMoneyCache(const std::string& source, const std::string& folder, bool create) override;
    bool openMoneyCachePage(const std::string& name) override;
    bool navigateMoney(const std::string& page) override;

    virtual HRESULT callOpenMoneyFile(BSTR file, BSTR password);
    virtual std::string getMoneyPageGuid(const std::string& page);

    virtual HRESULT getCategoryLevel(LONG_PTR a1, LONG_PTR a2);
    virtual HRESULT pollForNotifications();
    virtual HRESULT createTaxPaymentBill(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                         LONG_PTR a6, LONG_PTR a7, LONG_PTR a8);
    virtual HRESULT modifyTaxPaymentBill(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                         LONG_PTR a6, LONG_PTR a7, LONG_PTR a8, LONG_PTR a9, LONG_PTR a10);
    virtual HRESULT readTaxPaymentBill(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4);
    virtual HRESULT getTaxPaymentBillCount(LONG_PTR a1);
    virtual HRESULT confirmLinkedMoneyFile(LONG_PTR a1, LONG_PTR a2);
    virtual HRESULT setAdvisorFYI(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3);
    virtual HRESULT setTaxYear(LONG_PTR year);
    virtual HRESULT addTaxLineTransaction(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                          LONG_PTR a6, LONG_PTR a7, LONG_PTR a8);
    virtual HRESULT launchMoneyPayments(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3);
    virtual HRESULT launchMoneyReconcile(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3);
    virtual HRESULT getCategoryTaxLine(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3);
    virtual HRESULT setCategoryTaxLine(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3);
    virtual HRESULT readMoneyCategories();
    virtual HRESULT importMoneyFile();
    virtual HRESULT getAccountCheckedStatus(LONG_PTR a1, LONG_PTR a2);
    virtual HRESULT setAccountCheckedStatus(LONG_PTR account, LONG_PTR checked);
    virtual HRESULT readMoneyAccounts(LONG_PTR flag);
    virtual HRESULT launchMoneyTaxLine(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                       LONG_PTR a6, LONG_PTR a7);
    virtual HRESULT isMoneyValueEditable(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                         LONG_PTR a6);
    virtual HRESULT setMoneyValue(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                  LONG_PTR a6);
    virtual HRESULT getTaxLineCheckedStatus(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5);
    virtual HRESULT setTaxLineCheckedStatus(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5);
    virtual HRESULT readTaxLine(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5, LONG_PTR a6);
    virtual HRESULT isMoneyFileOpen(LONG_PTR a1);
    virtual HRESULT closeMoneyFile();
    virtual HRESULT setRequiredTxfTags(LONG_PTR a1);
    virtual HRESULT registerListener(LONG_PTR listener);
    virtual HRESULT setTxfFormDescriptor(LONG_PTR a1, LONG_PTR a2);
    virtual HRESULT launchMoneyTaxlineDetails(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                              LONG_PTR a6, LONG_PTR a7);
    virtual HRESULT launchMoneyTaxlineManager(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4, LONG_PTR a5,
                                              LONG_PTR a6, LONG_PTR a7);
    virtual HRESULT launchMoneyBillsPlace(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3, LONG_PTR a4);
    virtual HRESULT launchMoneyTaxExportReview(LONG_PTR a1, LONG_PTR a2, LONG_PTR a3);
    virtual HRESULT launchMoneyTaxSetup(LONG_PTR a1, LONG_PTR a2);
    virtual HRESULT getLinkedTaxSaverFile(LONG_PTR a1);
    virtual HRESULT setLinkedTaxSaverFile(LONG_PTR a1);
    virtual HRESULT setUsedTaxlines(LONG_PTR a1);

    virtual HRESULT copyToCacheFolder(BSTR source, BSTR folder, bool create);
    virtual HRESULT copyToSystemFolder(BSTR source, BSTR folder, bool create);
    // Mode 0 the web cache, 1 the finance program's system folder. Frees
    // both strings.
    virtual HRESULT copyIntoMoneyFolder(int mode, BSTR source, BSTR folder, bool create);
    virtual HRESULT getCacheFolderPath(std::string& path, const std::string& folder);
    virtual HRESULT launchWebCacheUrl(const std::string& name);

    // The library is loaded and was initialised.
    bool isReady() const;
    // 0 opened, 1 wrong password, 2 not a local file, 3 no file given.
    int openMoneyFile(const std::string& file, const std::string& password);
    HRESULT launchNavigateUrl(const std::string& guid);

    // The entry points, in the order they are looked up.
    enum Entry {
        InitializeOFD,
        UnInitializeOFD,
        RegisterListener,
        OpenMoneyFile,
        CloseMoneyFile,
        ConfirmLinkedMoneyFile,
        CreateTaxPaymentBill,
        ModifyTaxPaymentBill,
        ReadTaxPaymentBill,
        GetTaxPaymentBillCount,
        SetAdvisorFYI,
        SetTaxYear,
        AddTaxLineTransaction,
        LaunchMoneyPayments,
        LaunchMoneyReconcile,
        GetCategoryTaxLine,
        SetCategoryTaxLine,
        ReadMoneyCategories,
        ImportMoneyFile,
        GetAccountCheckedStatus,
        SetAccountCheckedStatus,
        ReadMoneyAccounts,
        LaunchMoneyTaxLine,
        IsMoneyValueEditable,
        SetMoneyValue,
        GetTaxLineCheckedStatus,
        SetTaxLineCheckedStatus,
        ReadTaxLine,
        IsMoneyFileOpen,
        SetRequiredTxfTags,
        SetTxfFormDescriptor,
        PollForNotifications,
        GetCategoryLevel,
        LaunchMoneyTaxlineDetails,
        LaunchMoneyTaxlineManager,
        LaunchMoneyBillsPlace,
        LaunchMoneyTaxExportReview,
        LaunchMoneyTaxSetup,
        GetLinkedTaxSaverFile,
        SetLinkedTaxSaverFile,
        SetUsedTaxlines,
        EntryCount
    };
    static const char* const EntryNames[EntryCount];

protected:
    // The version classes name the registry keys and values, then call load.
    MS_TAXMNY(std::string moneyVersionKey);
    void load();

    // The library's path from the registry; empty when it is not registered.
    std::string readImportLibraryPath() const;
    void bindEntryPoints();

private:
    template <class... Args> HRESULT call(Entry entry, Args... args) {
        FARPROC function = m_entries[entry];
        if (function == nullptr)
            return E_FAIL;
        return reinterpret_cast<HRESULT (*)(Args...)>(reinterpret_cast<void*>(function))(args...);
    }

    HMODULE m_module = nullptr;
    FARPROC m_entries[EntryCount] = {};
    std::string m_partnerKey;
    std::string m_libraryValue;
    std::string m_cacheValue;
    std::string m_moneyVersionKey;
    std::string m_systemValue;
};

class MS_TAXMNY_V12 : public MS_TAXMNY {
public:
    MS_TAXMNY_V12();
};

class MS_TAXMNY_V14 : public MS_TAXMNY {
public:
    MS_TAXMNY_V14();
};

class MS_TAXMNY_V15 : public MS_TAXMNY {
public:
    MS_TAXMNY_V15();
};

class MS_TAXMNY_V16 : public MS_TAXMNY {
public:
    MS_TAXMNY_V16();
};

// The binding for an import type 208 to 211, null for any other.
MS_TAXMNY* createMoneyBinding(int importType);

} // namespace MoneyIntegration
