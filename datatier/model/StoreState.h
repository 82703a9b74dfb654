#pragma once

#include "core/smartpointers/CountedPtr.h"

namespace DataMgmt {

// What a data store must do next, shared by every part of it that can change.
// Property writes are counted apart from the data so that they can be
// declared saved on their own.
struct StoreState {
    bool dataChanged = false;
    bool propertyChanged = false;
    bool calcNeeded = false;

    bool isSaveNeeded() const { return dataChanged || propertyChanged; }
};

SMARTPOINTERS_DECLARE_PTR(StoreStatePtr, StoreState);

} // namespace DataMgmt
