#pragma once

// The class object through which COM makes instances of a class.

#include "platform/com/Unknown.h"

class IClassFactory : public IUnknown {
public:
    // outer is the controlling unknown when the new object is aggregated.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};
