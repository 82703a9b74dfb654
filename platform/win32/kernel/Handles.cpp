#include "platform/win32/kernel/Handles.h"

#include "platform/win32/kernel/Errors.h"

#include <map>

namespace win32 {
namespace {

struct HandleTable {
    // Handle values count up from here in steps of 4, as Windows' do; none
    // is ever given out twice.
    UINT_PTR next = 0x1000;
    std::map<UINT_PTR, std::unique_ptr<KernelObject>> objects;
};

HandleTable& table() {
    static HandleTable handles;
    return handles;
}

} // namespace

HANDLE addKernelObject(std::unique_ptr<KernelObject> object) {
    HandleTable& handles = table();
    const UINT_PTR value = handles.next;
    handles.next += 4;
    handles.objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

KernelObject* findKernelObject(HANDLE handle) {
    HandleTable& handles = table();
    const auto found = handles.objects.find(reinterpret_cast<UINT_PTR>(handle));
    return found != handles.objects.end() ? found->second.get() : nullptr;
}

bool removeKernelObject(HANDLE handle) {
    HandleTable& handles = table();
    const auto found = handles.objects.find(reinterpret_cast<UINT_PTR>(handle));
    if (found == handles.objects.end())
        return false;
    // Taken out of the table before it is destroyed, in case its destructor
    // closes other handles.
    std::unique_ptr<KernelObject> object = std::move(found->second);
    handles.objects.erase(found);
    return true;
}

} // namespace win32

BOOL CloseHandle(HANDLE handle) {
    const win32::KernelObject* object = win32::findKernelObject(handle);
    if (object == nullptr || !object->closedByCloseHandle()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    win32::removeKernelObject(handle);
    return TRUE;
}
