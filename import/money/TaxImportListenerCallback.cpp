#include "import/money/TaxImportListenerCallback.h"

namespace MavletCOMSupport {

namespace {

// Empty from the start of the program to its end unless an import runs.
TaxImportListenerCallbackPtr& current() {
    static TaxImportListenerCallbackPtr callback;
    return callback;
}

} // namespace

TaxImportListenerCallbackPtr getTaxImportListenerCallback() {
    return current();
}

void setTaxImportListenerCallback(TaxImportListenerCallbackPtr callback) {
    current() = callback;
}

} // namespace MavletCOMSupport
