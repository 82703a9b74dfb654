#pragma once

#include <utility>

#include "datatier/model/PropertyBag.h"

namespace DataMgmt {

// The client properties of one form copy, saved with the return.
class SessionProperties : public PropertyBag {
public:
    explicit SessionProperties(StoreStatePtr state) : PropertyBag("SessionProperties", std::move(state)) {}
};

SMARTPOINTERS_DECLARE_PTR(SessionPropertiesPtr, SessionProperties);

} // namespace DataMgmt
