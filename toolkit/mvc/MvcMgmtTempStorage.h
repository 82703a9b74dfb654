#pragma once

#include "datatier/base/TempStorage.h"
#include "toolkit/mvc/MvcComponent.h"

namespace MvcMgmt {

// The one-slot holder through which a function declared to answer a
// constant reference to an MvcComponentPtr can answer a pointer that is not
// a member of anything. The dispatcher owns the one instance.
class MvcMgmtTempStorage : public SmartPointers::TempStorage {
public:
    MvcMgmtTempStorage() = default;
    ~MvcMgmtTempStorage() override;

    void clear() override {}

    // Replaces the held pointer; the reference stays valid, and keeps the
    // component alive, until the next store.
    MvcComponentPtr& store(const MvcComponentPtr& component);

private:
    MvcComponentPtr m_component;
};

// Both store into the dispatcher's storage (making the dispatcher if need
// be) and answer the stored pointer.
const MvcComponentPtr& storeNullComponent();
const MvcComponentPtr& storeTempComponent(const MvcComponentPtr& component);

} // namespace MvcMgmt
