#pragma once

// The interface through which the personal-finance program hands its
// exported tax data to us, one call per piece. The finance program defines
// it; its identifier and the order and types of its methods are fixed by
// that program, the method names are ours. A 16-bit flag means true only
// when it equals 1.

#include "platform/com/Unknown.h"

extern const IID IID_ITaxImportListener;

class ITaxImportListener : public IUnknown {
public:
    virtual HRESULT TaxLineTransaction(LONG a1, LONG a2, LONG a3, LONG a4, BSTR s5, LONG a6, BSTR s7, LONG a8,
                                       SHORT f9, LONG a10, LONG a11, LONG a12) = 0;
    virtual HRESULT IntegerNotice(LONG a1, LONG a2, LONG a3, LONG a4, LONG a5) = 0;
    virtual HRESULT Account(LONG a1, BSTR s2, SHORT f3) = 0;
    virtual HRESULT Notice() = 0;
    virtual HRESULT TextNotice(LONG a1, BSTR s2, LONG a3, LONG a4, LONG a5) = 0;
    virtual HRESULT PlainNotice(LONG a1) = 0;

protected:
    ~ITaxImportListener() = default;
};
