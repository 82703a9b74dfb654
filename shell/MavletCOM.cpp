#include "shell/MavletCOM.h"

#include <string>

#include "import/money/TaxImportListenerCallback.h"
#include "platform/com/Conversion.h"
#include "platform/mfc/AfxOle.h"

const CLSID CLSID_MavletCOM = {0x5525704D, 0xCCAC, 0x11D5, {0x8C, 0x4F, 0x82, 0xEE, 0x23, 0x00, 0x00, 0x00}};
const IID IID_IMavletCOM = {0x91FAF37C, 0x95E3, 0x41BC, {0xA9, 0x06, 0x93, 0xE7, 0x26, 0xE4, 0x0D, 0x23}};
const GUID LIBID_MavletLib = {0x7C138C25, 0x23E7, 0x46AB, {0xAA, 0x42, 0x23, 0x32, 0xA0, 0xFB, 0x53, 0x60}};

namespace {

using MavletCOMSupport::TaxImportListenerCallbackPtr;

bool isTrue(SHORT flag) {
    return flag == 1;
}

std::string text(BSTR value) {
    USES_CONVERSION;
    const char* converted = OLE2A(value);
    return converted != nullptr ? converted : "";
}

// The copy keeps the call-back alive for the call even when the import
// replaces it meanwhile.
template <class Call> HRESULT forward(Call call) {
    const TaxImportListenerCallbackPtr callback = MavletCOMSupport::getTaxImportListenerCallback();
    if (callback.isNull())
        return E_NOTIMPL;
    return call(*callback.get()) ? S_OK : E_NOTIMPL;
}

} // namespace

// a10 and a11 are not handed on.
HRESULT CMavletCOM::TaxLineTransaction(LONG a1, LONG a2, LONG a3, LONG a4, BSTR s5, LONG a6, BSTR s7, LONG a8,
                                       SHORT f9, LONG, LONG, LONG a12) {
    return forward([&](MavletCOMSupport::TaxImportListenerCallback& callback) {
        // The two texts are converted into strings kept for the program's
        // life; the call-back gets copies.
        static std::string value;
        static std::string detail;
        value = text(s5);
        detail = text(s7);
        return callback.onTaxLineTransaction(a1, a2, a3, a4, value, a6, detail, a8, isTrue(f9), a12);
    });
}

HRESULT CMavletCOM::IntegerNotice(LONG a1, LONG a2, LONG a3, LONG a4, LONG a5) {
    return forward([&](MavletCOMSupport::TaxImportListenerCallback& callback) {
        return callback.onIntegerNotice(a1, a2, a3, a4, a5);
    });
}

HRESULT CMavletCOM::Account(LONG a1, BSTR s2, SHORT f3) {
    return forward([&](MavletCOMSupport::TaxImportListenerCallback& callback) {
        return callback.onAccount(a1, text(s2), isTrue(f3));
    });
}

HRESULT CMavletCOM::Notice() {
    return forward([](MavletCOMSupport::TaxImportListenerCallback& callback) { return callback.onNotice(); });
}

HRESULT CMavletCOM::TextNotice(LONG a1, BSTR s2, LONG a3, LONG a4, LONG a5) {
    return forward([&](MavletCOMSupport::TaxImportListenerCallback& callback) {
        return callback.onTextNotice(a1, text(s2), a3, a4, a5);
    });
}

HRESULT CMavletCOM::PlainNotice(LONG) {
    return forward([](MavletCOMSupport::TaxImportListenerCallback& callback) { return callback.onPlainNotice(); });
}

LONG MavletComModule::Lock() {
    AfxOleLockApp();
    return 1;
}

LONG MavletComModule::Unlock() {
    AfxOleUnlockApp();
    return 0;
}

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_MavletCOM, CMavletCOM)
END_OBJECT_MAP()

MavletComModule& mavletComModule() {
    static MavletComModule module;
    return module;
}

_ATL_OBJMAP_ENTRY* mavletObjectMap() {
    return ObjectMap;
}
