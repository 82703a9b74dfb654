#include "platform/win32/kernel/Clock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <time.h>

namespace win32 {
namespace {

// The journeys move the running program's calendar on (to let a time of day
// or an interval pass without waiting for it) by writing a number of seconds
// into the file that MAVLET_CLOCK_OFFSET_FILE names; it is read at each
// reading of the calendar. Without the variable the calendar is the real one.
std::int64_t calendarOffset() {
    static const char* const file = std::getenv("MAVLET_CLOCK_OFFSET_FILE");
    if (file == nullptr || *file == '\0')
        return 0;
    std::FILE* in = std::fopen(file, "re");
    if (in == nullptr)
        return 0;
    char text[32] = {};
    const bool read = std::fgets(text, sizeof text, in) != nullptr;
    std::fclose(in);
    return read ? std::strtoll(text, nullptr, 10) : 0;
}

class RealTimeSource final : public TimeSource {
public:
    std::uint64_t milliseconds() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
               static_cast<std::uint64_t>(now.tv_nsec / 1000000);
    }

    std::int64_t secondsSinceEpoch() override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec + calendarOffset();
    }

    bool toLocalTime(std::int64_t seconds, std::tm& local) override {
        const std::time_t time = static_cast<std::time_t>(seconds);
        return localtime_r(&time, &local) != nullptr;
    }

    void sleep(DWORD milliseconds) override {
        timespec wanted{static_cast<time_t>(milliseconds / 1000),
                        static_cast<long>(milliseconds % 1000) * 1000000};
        timespec rest{};
        while (nanosleep(&wanted, &rest) != 0 && errno == EINTR)
            wanted = rest;
    }
};

RealTimeSource realTime;
TimeSource* installed = nullptr;
// The work is the window system's, whose thread installs it; a call that
// blocks another thread leaves it alone.
std::atomic<BlockedWork> blockedWork{nullptr};
std::atomic<std::thread::id> blockedWorkThread;

} // namespace

TimeSource& timeSource() {
    return installed != nullptr ? *installed : realTime;
}

TimeSource* setTimeSource(TimeSource* source) {
    TimeSource* previous = installed;
    installed = source;
    return previous;
}

void setBlockedWork(BlockedWork work) {
    blockedWorkThread = std::this_thread::get_id();
    blockedWork = work;
}

std::optional<DWORD> runBlockedWork() {
    const BlockedWork work = blockedWork.load();
    if (work == nullptr || std::this_thread::get_id() != blockedWorkThread.load())
        return std::nullopt;
    return work();
}

} // namespace win32

DWORD GetTickCount() {
    return static_cast<DWORD>(win32::timeSource().milliseconds());
}

// In slices while there is blocked work, which runs between them.
void Sleep(DWORD milliseconds) {
    win32::TimeSource& clock = win32::timeSource();
    std::optional<DWORD> slice = milliseconds > 0 ? win32::runBlockedWork() : std::nullopt;
    if (!slice) {
        clock.sleep(milliseconds);
        return;
    }
    const std::uint64_t end = clock.milliseconds() + milliseconds;
    for (std::uint64_t now = clock.milliseconds(); now < end; now = clock.milliseconds()) {
        const std::uint64_t rest = end - now;
        clock.sleep(
            static_cast<DWORD>(slice ? std::min<std::uint64_t>(std::max<DWORD>(*slice, 1), rest) : rest));
        slice = win32::runBlockedWork();
    }
}
