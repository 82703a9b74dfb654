#pragma once

#include <memory>

#include "datatier/model/DataBodies.h"

namespace DataMgmt {

class TaxReturnHandle;
class TaxReturnHandleIter;

// The open set of returns. Handles are values: a copy names the same store
// and keeps it alive. A default handle is empty; every operation on it but
// isEmpty, copy and assignment throws MavletException.
class TaxDataStoreHandle {
public:
    TaxDataStoreHandle();
    explicit TaxDataStoreHandle(const TaxDataStorePtr& body);
    TaxDataStoreHandle(const TaxDataStoreHandle& other);
    TaxDataStoreHandle& operator=(const TaxDataStoreHandle& other);
    ~TaxDataStoreHandle();

    bool isEmpty() const { return m_body.isNull(); }
    bool operator==(const TaxDataStoreHandle& other) const { return m_body.get() == other.m_body.get(); }

    // The return of that type; throws "An key with id <type> does not exist."
    // when the store holds none. The reference lives as long as this handle
    // names the same store.
    TaxReturnHandle& getTaxReturn(TaxReturnType type);
    // The federal return first, then the states in type order.
    TaxReturnHandleIter getTaxReturns() const;
    // Adds a return of the type with every form a new return holds.
    TaxReturnHandle createTaxReturn(TaxReturnType type);

    bool isCalcNeeded() const;
    bool isSaveNeeded() const;

    TaxDataStore& body(const char* method) const;
    const TaxDataStorePtr& getBody() const { return m_body; }

private:
    struct ReturnCache;

    TaxDataStorePtr m_body;
    // Handles of the returns handed out by reference.
    mutable std::unique_ptr<ReturnCache> m_returns;
};

} // namespace DataMgmt
