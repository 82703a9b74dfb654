#pragma once

// Outgoing interfaces: an object offers a connection point per event
// interface, and a sink is advised on it. Only the members the program
// calls are declared (no enumeration), in their vtable order.

#include "platform/com/Unknown.h"

class IConnectionPoint : public IUnknown {
public:
    // The sink must answer QueryInterface for the point's event interface;
    // the point keeps one reference until Unadvise.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
public:
    virtual HRESULT FindConnectionPoint(REFIID eventInterface, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};
