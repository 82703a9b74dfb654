#pragma once

#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace MavletCOMSupport {

// Receives what the finance program exports, one call per piece: tax-line
// transactions while it exports a file, accounts while it lists them. The
// base answers true (handled) to everything and ignores the arguments.
class TaxImportListenerCallback {
public:
    virtual ~TaxImportListenerCallback() = default;

    virtual bool onTaxLineTransaction(long refnum, long copy, long line, long valueKind,
                                      std::string valueText, long summary, std::string detailText,
                                      long ignored1, bool valid, long ignored2);
    virtual bool onIntegerNotice(long a1, long a2, long a3, long a4, long a5);
    virtual bool onAccount(long account, std::string name, bool checked);
    virtual bool onNotice();
    virtual bool onTextNotice(long a1, std::string text, long a3, long a4, long a5);
    virtual bool onPlainNotice();
};

SMARTPOINTERS_DECLARE_PTR(TaxImportListenerCallbackPtr, TaxImportListenerCallback);

// The call-back the finance program's calls go to now; empty at start-up.
void setTaxImportListenerCallback(TaxImportListenerCallbackPtr callback);
TaxImportListenerCallbackPtr getTaxImportListenerCallback();

} // namespace MavletCOMSupport
