// A helper thread leaves its starter's processor when it may run elsewhere,
// and keeps every processor it was allowed.

#include "platform/win32/kernel/HelperThreads.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>
#include <vector>

namespace {

// The processors this process may run on.
std::vector<int> allowedProcessors() {
    cpu_set_t allowed;
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed))
                processors.push_back(cpu);
    return processors;
}

cpu_set_t setOf(const std::vector<int>& processors) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : processors)
        CPU_SET(cpu, &set);
    return set;
}

struct Left {
    int answer = -2;
    bool sameProcessorsAfter = false;
};

// On a thread of its own, allowed `allowed` and running on the first of
// them: leaves `leaving` and tells where it went and whether it is allowed
// the same processors afterwards.
Left leaveOnAThread(const std::vector<int>& allowed, int leaving) {
    Left left;
    std::thread([&] {
        cpu_set_t first = setOf({allowed.front()});
        cpu_set_t all = setOf(allowed);
        // Once the call returns the thread runs on the first; widening its
        // set again does not move it.
        if (sched_setaffinity(0, sizeof first, &first) != 0 || sched_setaffinity(0, sizeof all, &all) != 0)
            return;
        left.answer = win32::leaveProcessor(leaving);
        cpu_set_t after;
        left.sameProcessorsAfter = sched_getaffinity(0, sizeof after, &after) == 0 && CPU_EQUAL(&after, &all);
    }).join();
    return left;
}

TEST(HelperThreads, LeaveTheStartersProcessorOnlyWhenAnotherIsAllowed) {
    const std::vector<int> processors = allowedProcessors();
    ASSERT_FALSE(processors.empty());
    EXPECT_GE(win32::currentProcessor(), 0);

    struct Case {
        const char* name;
        std::vector<int> allowed;
        int leaving;
        int answer;
    };
    std::vector<Case> cases = {
        {"a single processor stays", {processors[0]}, processors[0], -1},
        {"an unknown processor", {processors[0]}, -1, -1},
        {"a processor past any set", {processors[0]}, CPU_SETSIZE, -1},
    };
    if (processors.size() >= 2) {
        cases.push_back({"the starter's of two: the other",
                         {processors[0], processors[1]},
                         processors[0],
                         processors[1]});
        cases.push_back({"a processor not allowed",
                         {processors[0], processors[1]},
                         processors.size() > 2 ? processors[2] : -1,
                         -1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Left left = leaveOnAThread(c.allowed, c.leaving);
        EXPECT_EQ(left.answer, c.answer);
        EXPECT_TRUE(left.sameProcessorsAfter);
    }
}

} // namespace
