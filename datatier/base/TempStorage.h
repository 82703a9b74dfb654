#pragma once

namespace SmartPointers {

// Base of the one-slot holders through which functions hand out a constant
// reference that must outlive the call. `clear` is the hook the holders call
// before each store.
class TempStorage {
public:
    TempStorage() = default;
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;
    virtual ~TempStorage() = default;

    virtual void clear() {}
};

} // namespace SmartPointers
