#include "import/money/TaxImportListenerForwarder.h"

#include <cstring>

#include "import/money/TaxImportListenerCallback.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/Conversion.h"

namespace MavletCOMSupport {

const CLSID CLSID_MavletCOM = {0x5525704D, 0xCCAC, 0x11D5, {0x8C, 0x4F, 0x82, 0xEE, 0x23, 0x00, 0x00, 0x00}};

namespace {

std::string text(BSTR value) {
    return value == nullptr ? std::string() : com::wideToAnsi(value);
}

HRESULT answer(bool handled) {
    return handled ? S_OK : E_NOTIMPL;
}

bool sameGuid(REFIID a, REFIID b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TaxImportListenerForwarder* TaxImportListenerForwarder::create() {
    return new TaxImportListenerForwarder();
}

HRESULT TaxImportListenerForwarder::QueryInterface(REFIID iid, void** object) {
    static const IID unknown = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    if (object == nullptr)
        return E_POINTER;
    if (sameGuid(iid, IID_ITaxImportListener) || sameGuid(iid, unknown)) {
        *object = static_cast<ITaxImportListener*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TaxImportListenerForwarder::AddRef() {
    return ++m_references;
}

ULONG TaxImportListenerForwarder::Release() {
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT TaxImportListenerForwarder::TaxLineTransaction(LONG a1, LONG a2, LONG a3, LONG a4, BSTR s5, LONG a6,
                                                       BSTR s7, LONG a8, SHORT f9, LONG, LONG, LONG a12) {
    TaxImportListenerCallbackPtr callback = getTaxImportListenerCallback();
    if (callback.isNull())
        return E_NOTIMPL;
    return answer(callback->onTaxLineTransaction(a1, a2, a3, a4, text(s5), a6, text(s7), a8, f9 == 1, a12));
}

HRESULT TaxImportListenerForwarder::IntegerNotice(LONG a1, LONG a2, LONG a3, LONG a4, LONG a5) {
    TaxImportListenerCallbackPtr callback = getTaxImportListenerCallback();
    return callback.isNull() ? E_NOTIMPL : answer(callback->onIntegerNotice(a1, a2, a3, a4, a5));
}

HRESULT TaxImportListenerForwarder::Account(LONG a1, BSTR s2, SHORT f3) {
    TaxImportListenerCallbackPtr callback = getTaxImportListenerCallback();
    return callback.isNull() ? E_NOTIMPL : answer(callback->onAccount(a1, text(s2), f3 == 1));
}

HRESULT TaxImportListenerForwarder::Notice() {
    TaxImportListenerCallbackPtr callback = getTaxImportListenerCallback();
    return callback.isNull() ? E_NOTIMPL : answer(callback->onNotice());
}

HRESULT TaxImportListenerForwarder::TextNotice(LONG a1, BSTR s2, LONG a3, LONG a4, LONG a5) {
    TaxImportListenerCallbackPtr callback = getTaxImportListenerCallback();
    return callback.isNull() ? E_NOTIMPL : answer(callback->onTextNotice(a1, text(s2), a3, a4, a5));
}

HRESULT TaxImportListenerForwarder::PlainNotice(LONG) {
    TaxImportListenerCallbackPtr callback = getTaxImportListenerCallback();
    return callback.isNull() ? E_NOTIMPL : answer(callback->onPlainNotice());
}

ITaxImportListener* createTaxImportListener(HRESULT* hr) {
    void* object = nullptr;
    *hr = CoCreateInstance(CLSID_MavletCOM, nullptr, 7, IID_ITaxImportListener, &object);
    if (*hr == S_OK)
        return static_cast<ITaxImportListener*>(object);
    if (*hr != REGDB_E_CLASSNOTREG)
        return nullptr;
    *hr = S_OK;
    return TaxImportListenerForwarder::create();
}

} // namespace MavletCOMSupport
