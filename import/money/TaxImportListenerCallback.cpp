#include "import/money/TaxImportListenerCallback.h"

namespace MavletCOMSupport {

namespace {

TaxImportListenerCallbackPtr& current() {
    static TaxImportListenerCallbackPtr callback;
    return callback;
}

} // namespace

bool TaxImportListenerCallback::onTaxLineTransaction(long, long, long, long, std::string, long, std::string,
                                                     long, bool, long) {
    return true;
}
bool TaxImportListenerCallback::onIntegerNotice(long, long, long, long, long) {
    return true;
}
bool TaxImportListenerCallback::onAccount(long, std::string, bool) {
    return true;
}
bool TaxImportListenerCallback::onNotice() {
    return true;
}
bool TaxImportListenerCallback::onTextNotice(long, std::string, long, long, long) {
    return true;
}
bool TaxImportListenerCallback::onPlainNotice() {
    return true;
}

void setTaxImportListenerCallback(TaxImportListenerCallbackPtr callback) {
    current() = callback;
}

TaxImportListenerCallbackPtr getTaxImportListenerCallback() {
    return current();
}

} // namespace MavletCOMSupport
