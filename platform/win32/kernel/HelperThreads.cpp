#include "platform/win32/kernel/HelperThreads.h"

#include <sched.h>

namespace win32 {

int currentProcessor() {
    return sched_getcpu();
}

int leaveProcessor(int processor) {
    cpu_set_t allowed;
    if (processor < 0 || processor >= CPU_SETSIZE || sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        !CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2)
        return -1;
    cpu_set_t others = allowed;
    CPU_CLR(processor, &others);
    // The thread runs on one of the others once the call returns.
    if (sched_setaffinity(0, sizeof others, &others) != 0)
        return -1;
    const int now = sched_getcpu();
    sched_setaffinity(0, sizeof allowed, &allowed);
    return now;
}

} // namespace win32
