#pragma once

// What the personal-finance program reports while it exports a file's tax
// data or lists its accounts: the program's COM object hands every call it
// receives to the one current call-back. The import code makes its own
// call-back current while it runs and puts the previous one back after.
//
// Each operation answers true when it handled the call; the base handles
// every call by doing nothing.

#include <cstdint>
#include <string>

#include "core/smartpointers/CountedPtr.h"

namespace MavletCOMSupport {

class TaxImportListenerCallback {
public:
    TaxImportListenerCallback() = default;
    TaxImportListenerCallback(const TaxImportListenerCallback&) = delete;
    TaxImportListenerCallback& operator=(const TaxImportListenerCallback&) = delete;
    // Call-backs are released through the shared pointer to this base.
    virtual ~TaxImportListenerCallback() = default;

    // One tax-line transaction: reference number, copy, line, value kind,
    // value text, summary flag (non-zero for a summary record), detail
    // text, an unused value, whether the record is valid, an unused value.
    virtual bool onTaxLineTransaction(std::int32_t refnum, std::int32_t copy, std::int32_t line,
                                      std::int32_t valueKind, std::string value, std::int32_t summary,
                                      std::string detail, std::int32_t unused, bool valid,
                                      std::int32_t unusedToo) {
        return true;
    }
    virtual bool onIntegerNotice(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
        return true;
    }
    // One account of the open file: its number, name and whether its
    // transactions are exported.
    virtual bool onAccount(std::int32_t number, std::string name, bool checked) { return true; }
    virtual bool onNotice() { return true; }
    virtual bool onTextNotice(std::int32_t, std::string, std::int32_t, std::int32_t, std::int32_t) {
        return true;
    }
    virtual bool onPlainNotice() { return true; }
};

SMARTPOINTERS_DECLARE_PTR(TaxImportListenerCallbackPtr, TaxImportListenerCallback);

// The current call-back (empty when no import runs); a copy shares it.
TaxImportListenerCallbackPtr getTaxImportListenerCallback();
void setTaxImportListenerCallback(TaxImportListenerCallbackPtr callback);

} // namespace MavletCOMSupport
