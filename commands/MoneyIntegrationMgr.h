#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace MoneyIntegration {

// The finance program's tax-partner library, as the commands and the import
// use it: copying files into the finance program's folders and opening its
// pages. The import code implements it over the library it loads.
class MSTaxMoneyInterface {
public:
    virtual ~MSTaxMoneyInterface() = default;

    virtual bool isLoaded() = 0;
    virtual std::string getTaxSaverName() = 0;
    // Copies an existing file (full Windows path) into a sub-folder of the
    // finance program's web cache; true when it was copied.
    virtual bool copyToMoneyCache(const std::string& source, const std::string& folder, bool create) = 0;
    // Opens a file of the web cache (relative path) in the finance program.
    virtual bool openMoneyCachePage(const std::string& name) = 0;
    // Opens one of the pages "TaxCenter", "TaxExport", "MoneyHome".
    virtual bool navigateMoney(const std::string& page) = 0;
};

SMARTPOINTERS_DECLARE_PTR(MSTaxMoneyInterfacePtr, MSTaxMoneyInterface);

// Which version of the finance program is installed. One instance serves the
// whole program; the import code installs it. Until then the answers are
// those of a computer without the finance program.
class MoneyIntegrationMgr {
public:
    virtual ~MoneyIntegrationMgr() = default;

    static MoneyIntegrationMgr& getInstance();
    // Not owned; null returns to "not installed".
    static void setInstance(MoneyIntegrationMgr* manager);

    virtual bool isMoneyInstalled() = 0;
    // 12, 14, 15 or 16; -1 when none.
    virtual int getMoneyVersion() = 0;
    // The binding for an import type 208 to 211; empty for any other.
    virtual MSTaxMoneyInterfacePtr createMoneyInterface(int importType) = 0;
    // 208 to 211 for the installed version, 200 when none.
    virtual int getImportType() = 0;
};

} // namespace MoneyIntegration
