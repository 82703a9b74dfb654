#pragma once

#include <string>

#include "import/importers/BaseImporter.h"
#include "import/money/MoneyConnection.h"
#include "import/money/TaxImportListenerCallback.h"

namespace ControlMgmt {
class Wizard;
}
namespace MoneyIntegration {
class MS_TAXMNY;
}

namespace ImportMgmt {

// Imports the tax data of a finance-program file (import types 208 to 211)
// through the finance program's tax-partner library: the library reads its
// own file and calls our listener once per tax line; the Money TXF
// processor turns those calls into records for the import mapper. The
// import wizard's pages open the file and list its accounts through the
// connection operations, which lend the listener to another call-back for
// that time.
class Money2002Importer : public BaseImporter {
public:
    explicit Money2002Importer(int importType);
    ~Money2002Importer() override;

    bool startImport(MvcMgmt::MvcPresentationModel* context) override;
    bool performImport() override;
    IOMgmt::FileNamePtr getDefaultDirectory() override;

    bool isMoneyLibraryLoaded() const;
    MoneyConnectionHandle openMoneyConnection(MavletCOMSupport::TaxImportListenerCallbackPtr listener);
    bool readMoneyAccounts(MoneyConnectionHandle connection, bool flag);
    void setAccountCheckedStatus(MoneyConnectionHandle connection, int account, bool checked);
    void closeMoneyConnection(MoneyConnectionHandle connection);
    // The file to propose: the importer's own, else the finance program's
    // most recent one.
    std::string getMoneyFileName();

    int getImportType() const { return m_importType; }
    // The running wizard's values (3 version, 4 file, 5 folder, 6 password).
    std::string getWizardValue(int key) const;

private:
    void checkConnection(const MoneyConnectionHandle& connection, const char* method) const;

    ControlMgmt::Wizard* m_wizard = nullptr;
    MoneyIntegration::MS_TAXMNY* m_library = nullptr;
    int m_importType;
};

} // namespace ImportMgmt
