/*
 * Keeps one tick counter and derives wall time from it by a fixed offset, so both move together.
 * advance() and sleep() both go through moveTo(), which jumps from one due event to the next and
 * lets runDue() run what is due at each stop. Scheduled actions run in either case, listeners only
 * for advance(). Listeners are held as plain pointers and must be removed before they are
 * destroyed.
 */
#include "platform/testdriver/Clock.h"

#include <algorithm>
#include <time.h>
#include <tuple>

namespace testdriver {
namespace {

constexpr std::uint64_t StartTick = 10000000;

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int year, int month, int day) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // For 1 March 2007 the era is 5, the year of era 7 and the day of year 0, so the day of era is
    // 2556 and the result 730485 + 2556 - 719468 = 13573.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - static_cast<int>(era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

Clock::Clock() : m_now(StartTick) {
    setWallClock(2007, 3, 1, 12, 0, 0);
}

void Clock::setWallClock(int year, int month, int day, int hour, int minute, int second) {
    // The wall clock is local time; seconds since the epoch are UTC.
    const std::int64_t local = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    setWallClockSeconds(local - static_cast<std::int64_t>(m_utcOffsetMinutes) * 60);
}

void Clock::setWallClockSeconds(std::int64_t secondsSinceEpoch) {
    // Stored relative to tick 0, so wall time follows m_now with no further update.
    m_wallAtZeroMs = secondsSinceEpoch * 1000 - static_cast<std::int64_t>(m_now);
}

void Clock::setUtcOffset(int minutes) {
    // The UTC instant stays as it was and only local readings shift. Set the offset before
    // setWallClock(), which converts with the offset in force at that moment.
    m_utcOffsetMinutes = minutes;
}

std::int64_t Clock::secondsSinceEpoch() {
    const std::int64_t ms = m_wallAtZeroMs + static_cast<std::int64_t>(m_now);
    // Rounds down for times before 1970 too: -1500 ms gives -2, where plain division would give
    // -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

bool Clock::toLocalTime(std::int64_t seconds, std::tm& local) {
    const auto shifted = static_cast<time_t>(seconds + static_cast<std::int64_t>(m_utcOffsetMinutes) * 60);
    if (gmtime_r(&shifted, &local) == nullptr)
        return false;
    local.tm_isdst = 0;
    local.tm_gmtoff = static_cast<long>(m_utcOffsetMinutes) * 60;
    return true;
}

void Clock::sleep(DWORD milliseconds) {
    moveTo(m_now + milliseconds, false);
}

void Clock::advance(std::uint64_t milliseconds) {
    moveTo(m_now + milliseconds, true);
}

void Clock::scheduleAfter(std::uint64_t delay, std::function<void()> action) {
    scheduleAt(m_now + delay, std::move(action));
}

void Clock::scheduleAt(std::uint64_t tick, std::function<void()> action) {
    m_actions.push_back({tick, m_nextOrder++, std::move(action)});
}

void Clock::addListener(ClockListener* listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void Clock::removeListener(ClockListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

std::optional<std::uint64_t> Clock::nextEventAfterNow(bool withListeners) const {
    std::optional<std::uint64_t> next;
    const auto consider = [&](std::uint64_t tick) {
        // Strictly later ticks only. A listener that stays due at the current tick would otherwise
        // keep moveTo() looping without time moving on.
        if (tick > m_now && (!next || tick < *next))
            next = tick;
    };
    for (const Action& action : m_actions)
        consider(action.tick);
    if (withListeners) {
        for (const ClockListener* listener : m_listeners) {
            if (const auto due = listener->nextDue())
                consider(*due);
        }
    }
    return next;
}

void Clock::runDue(bool withListeners) {
    // Actions in time order, then in the order they were scheduled; an
    // action may schedule another one that is already due.
    for (;;) {
        auto due = m_actions.end();
        for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
            if (it->tick <= m_now &&
                (due == m_actions.end() || std::tie(it->tick, it->order) < std::tie(due->tick, due->order)))
                due = it;
        }
        if (due == m_actions.end())
            break;
        // Taken out and erased before it runs, because the action may schedule others and so
        // invalidate the iterator.
        const std::function<void()> run = std::move(due->run);
        m_actions.erase(due);
        run();
    }
    if (!withListeners)
        return;
    // Each listener that is due runs once at this tick; a copy of the list,
    // since a listener may remove itself.
    const std::vector<ClockListener*> listeners = m_listeners;
    for (ClockListener* listener : listeners) {
        // A listener removed by an earlier one in this round may already be destroyed, so it must
        // not be touched.
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            continue;
        const auto due = listener->nextDue();
        if (due && *due <= m_now)
            listener->reached(m_now);
    }
}

void Clock::moveTo(std::uint64_t target, bool withListeners) {
    // What is already due runs first, even for a move of 0 ms.
    runDue(withListeners);
    for (;;) {
        const auto next = nextEventAfterNow(withListeners);
        if (!next || *next > target) {
            m_now = target;
            return;
        }
        // The clock stands at the event's own tick while it runs. During advance(100), an action
        // at +30 that schedules another 50 ms later gets it run at +80, within the same advance.
        m_now = *next;
        runDue(withListeners);
    }
}

} // namespace testdriver
