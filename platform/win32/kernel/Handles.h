#pragma once

// Kernel objects (open files, searches, and later processes and mutexes)
// behind HANDLE values. Handles are unique for the life of the process and
// never reused, so a stale handle fails with ERROR_INVALID_HANDLE.

#include "platform/win32/base/WinTypes.h"

#include <memory>

namespace win32 {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Whether CloseHandle may close it (a search is closed by FindClose).
    virtual bool closedByCloseHandle() const { return true; }
};

HANDLE addKernelObject(std::unique_ptr<KernelObject> object);
// The object behind a handle, nullptr for an unknown or closed one.
KernelObject* findKernelObject(HANDLE handle);
template <class T> T* findKernelObjectAs(HANDLE handle) {
    return dynamic_cast<T*>(findKernelObject(handle));
}
// Destroys the object; false for an unknown handle.
bool removeKernelObject(HANDLE handle);

} // namespace win32

BOOL CloseHandle(HANDLE handle);
