#pragma once

// Named mutexes between the processes of the user's session, as far as a
// single-instance check needs them: one lock file per name in the runtime
// folder ($XDG_RUNTIME_DIR/mavlet, else "locks" in the settings folder),
// locked by the process that holds the name. The first process to create a
// name holds it until its last handle to it is closed or it ends. Creating
// a name that exists already, here or in another live process, still gives
// a handle, with the last error ERROR_ALREADY_EXISTS. Waiting on a mutex
// and initial ownership are not offered.

#include "platform/win32/base/WinTypes.h"
#include "platform/win32/kernel/Handles.h"
#include "platform/win32/kernel/KernelTypes.h"

#include <string_view>

// NULL when the lock file cannot be made (last error set).
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCSTR name);

namespace win32 {

// Makes a name appear held by another process (the test driver's "another
// running copy"), or no longer.
void setMutexHeldElsewhere(std::string_view name, bool held);
void clearMutexesHeldElsewhere();

} // namespace win32
