#pragma once

// Loading an object's content from a stream. Only the members the program
// calls are declared, in their vtable order.

#include "platform/com/Stream.h"

class IPersistStreamInit : public IUnknown {
public:
    virtual HRESULT Load(IStream* stream) = 0;
    // Gives the object new, empty content.
    virtual HRESULT InitNew() = 0;

protected:
    ~IPersistStreamInit() = default;
};
