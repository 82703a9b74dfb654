#pragma once

#include "platform/com/TaxImportListener.h"

namespace MavletCOMSupport {

extern const CLSID CLSID_MavletCOM;

// The listener interface the finance program calls, handing every call to
// the current TaxImportListenerCallback: S_OK when it answered true,
// E_NOTIMPL when it answered false or none is set. Texts arrive as OLE
// strings and go on as the program's 8-bit text.
class TaxImportListenerForwarder final : public ITaxImportListener {
public:
    // A new object holding one reference.
    static TaxImportListenerForwarder* create();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT TaxLineTransaction(LONG a1, LONG a2, LONG a3, LONG a4, BSTR s5, LONG a6, BSTR s7, LONG a8,
                               SHORT f9, LONG a10, LONG a11, LONG a12) override;
    HRESULT IntegerNotice(LONG a1, LONG a2, LONG a3, LONG a4, LONG a5) override;
    HRESULT Account(LONG a1, BSTR s2, SHORT f3) override;
    HRESULT Notice() override;
    HRESULT TextNotice(LONG a1, BSTR s2, LONG a3, LONG a4, LONG a5) override;
    HRESULT PlainNotice(LONG a1) override;

private:
    TaxImportListenerForwarder() = default;
    ~TaxImportListenerForwarder() = default;

    ULONG m_references = 1;
};

// The program's own listener object: an instance of its COM class when that
// is registered, else the forwarder made in this process. Null (with the
// result in *hr) when neither can be had.
ITaxImportListener* createTaxImportListener(HRESULT* hr);

} // namespace MavletCOMSupport
