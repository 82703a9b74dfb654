#pragma once

// The virtual clock of a test session. Time stands still unless the test
// advances it or the program sleeps; both run the actions that fall due on
// the way, in time order. Later parts of the driver (timers, message
// pumping) join in as listeners, which advance() calls and Sleep does not:
// Sleep blocks without processing messages.

#include "platform/win32/kernel/Clock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace testdriver {

class ClockListener {
public:
    virtual ~ClockListener() = default;
    // The tick at which the listener next wants to run, if any.
    virtual std::optional<std::uint64_t> nextDue() const = 0;
    // Called once the clock stands at now >= nextDue().
    virtual void reached(std::uint64_t now) = 0;
};

class Clock final : public win32::TimeSource {
public:
    // Default start: tick 10 000 000 (so that no time stamp is near 0), wall
    // clock 1 March 2007 12:00:00, UTC.
    Clock();

    // The wall clock at the current tick, in the time zone given by its
    // offset east of UTC in minutes.
    void setWallClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void setWallClockSeconds(std::int64_t secondsSinceEpoch);
    void setUtcOffset(int minutes);

    // The current tick in milliseconds (GetTickCount answers its low 32 bits).
    std::uint64_t now() const { return m_now; }
    void advance(std::uint64_t milliseconds);

    // Runs an action when the clock reaches now + delay (by advance or Sleep).
    void scheduleAfter(std::uint64_t delay, std::function<void()> action);
    void scheduleAt(std::uint64_t tick, std::function<void()> action);
    std::size_t pendingActions() const { return m_actions.size(); }

    void addListener(ClockListener* listener);
    void removeListener(ClockListener* listener);

    // TimeSource
    std::uint64_t milliseconds() override { return m_now; }
    std::int64_t secondsSinceEpoch() override;
    bool toLocalTime(std::int64_t seconds, std::tm& local) override;
    void sleep(DWORD milliseconds) override;

private:
    struct Action {
        std::uint64_t tick;
        std::uint64_t order;
        std::function<void()> run;
    };

    void moveTo(std::uint64_t target, bool withListeners);
    void runDue(bool withListeners);
    std::optional<std::uint64_t> nextEventAfterNow(bool withListeners) const;

    std::uint64_t m_now;
    std::int64_t m_wallAtZeroMs; // wall clock in ms when the tick was 0
    int m_utcOffsetMinutes = 0;
    std::uint64_t m_nextOrder = 0;
    std::vector<Action> m_actions;
    std::vector<ClockListener*> m_listeners;
};

} // namespace testdriver
