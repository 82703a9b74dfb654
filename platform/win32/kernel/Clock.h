#pragma once

// The clock behind GetTickCount, Sleep, the CRT time shim and the times of
// messages and timers. It is the real clock in the running program; a test
// driver installs a virtual one so that nothing depends on wall time.

#include "platform/win32/base/WinTypes.h"

#include <cstdint>
#include <ctime>
#include <optional>

namespace win32 {

class TimeSource {
public:
    virtual ~TimeSource() = default;

    // Milliseconds of a monotonic clock (GetTickCount answers the low 32 bits).
    virtual std::uint64_t milliseconds() = 0;
    // Seconds since 1 January 1970 UTC of the wall clock.
    virtual std::int64_t secondsSinceEpoch() = 0;
    // Breaks a wall-clock time down in the local time zone; false when it cannot.
    virtual bool toLocalTime(std::int64_t seconds, std::tm& local) = 0;
    // Blocks the calling thread for the given time.
    virtual void sleep(DWORD milliseconds) = 0;
};

// The source in use: the real clock unless another was installed.
TimeSource& timeSource();

// Installs a source (nullptr goes back to the real clock) and answers the one
// it replaces, nullptr when that was the real clock. The caller keeps
// ownership and must restore the previous source before destroying its own.
TimeSource* setTimeSource(TimeSource* source);

// Work of the window system that goes on while a call blocks the program's
// one thread (Sleep, a socket waiting for its peer), as it would on threads
// of its own: a playing animation control steps its clip. The work runs
// what is due and answers the milliseconds until more is due, or nothing
// when there is none (the call then blocks whole).
using BlockedWork = std::optional<DWORD> (*)();
void setBlockedWork(BlockedWork work);
// Runs the work installed, on the thread that installed it; nothing when
// there is none, it has none, or another thread is the one blocked.
std::optional<DWORD> runBlockedWork();

} // namespace win32

DWORD GetTickCount();

// Blocks without processing messages; only the window system's blocked
// work goes on meanwhile.
void Sleep(DWORD milliseconds);
