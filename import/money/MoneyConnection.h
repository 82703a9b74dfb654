#pragma once

#include "core/smartpointers/CountedPtr.h"
#include "import/money/TaxImportListenerCallback.h"

class ITaxImportListener;

namespace ImportMgmt {

// An open finance-program file as the import wizard's pages hold it.
class MoneyConnection {
public:
    virtual ~MoneyConnection() = default;
    // How opening the file went: 0 opened, 1 wrong password, 2 not a local
    // file, 3 no file given.
    virtual int getStatus() = 0;
};

SMARTPOINTERS_DECLARE_PTR(MoneyConnectionHandle, MoneyConnection);

// The connection the Money importer opens: it keeps our listener object
// alive while the library may call it and remembers the call-back it
// stood in for.
class Money2002Connection : public MoneyConnection {
public:
    Money2002Connection(ITaxImportListener* listener, MavletCOMSupport::TaxImportListenerCallbackPtr previous,
                        int status);
    ~Money2002Connection() override;

    int getStatus() override { return m_status; }
    const MavletCOMSupport::TaxImportListenerCallbackPtr& getPrevious() const { return m_previous; }

private:
    ITaxImportListener* m_listener;
    MavletCOMSupport::TaxImportListenerCallbackPtr m_previous;
    int m_status;
};

} // namespace ImportMgmt
