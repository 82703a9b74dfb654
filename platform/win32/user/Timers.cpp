// Window timers on the platform's clock: WM_TIMER comes only when nothing
// else is queued, once per retrieval, and never piles up.

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"
#include "platform/win32/user/WindowManager.h"

#include <algorithm>

using namespace win32::user;

namespace {

// SetTimer tests this before touching anything else, so a forced failure leaves the timer list
// unchanged and the hook uncalled.
bool g_timersFail = false;
std::function<void()> g_timerStarted;
// In milliseconds. An elapse of 0 or 3 becomes 10, so a retrieved timer moves forward and is not
// due again at the same tick.
constexpr UINT MinimumInterval = 10;

} // namespace

namespace win32::user {

bool messageMatches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax);

// Scans all timers and answers with the one longest due among those that pass the filter; on a tie
// the earlier list entry wins. Without a match `*msg` is left untouched.
bool retrieveTimer(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    const std::uint64_t current = now();
    Timer* due = nullptr;
    for (Timer& t : wm().timers) {
        if (t.due > current)
            continue;
        MSG candidate{t.hwnd,         WM_TIMER,      t.id, reinterpret_cast<LPARAM>(t.proc),
                      GetTickCount(), wm().cursorPos};
        if (!messageMatches(candidate, hwnd, filterMin, filterMax))
            continue;
        if (!due || t.due < due->due)
            due = &t;
    }
    if (!due)
        return false;
    *msg = MSG{due->hwnd,      WM_TIMER,      due->id, reinterpret_cast<LPARAM>(due->proc),
               GetTickCount(), wm().cursorPos};
    // The next tick counts from now, not from the missed one: interval 100, due at 1000, retrieved
    // at 1350 gives 1450, and the ticks between are dropped. A mere peek leaves the timer due.
    if (remove)
        due->due = current + due->interval;
    return true;
}

// The tick may already lie in the past; empty means that no timer runs.
std::optional<std::uint64_t> nextTimerDue() {
    std::optional<std::uint64_t> next;
    for (const Timer& t : wm().timers)
        if (!next || t.due < *next)
            next = t.due;
    return next;
}

void setTimersFail(bool fail) {
    g_timersFail = fail;
}

std::vector<TimerEntry> liveTimers() {
    std::vector<TimerEntry> list;
    for (const Timer& t : wm().timers)
        list.push_back({t.hwnd, t.id});
    return list;
}

void setTimerStartedHook(std::function<void()> hook) {
    g_timerStarted = std::move(hook);
}

void killTimersOf(HWND hwnd) {
    std::erase_if(wm().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

} // namespace win32::user

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (g_timersFail)
        return 0;
    if (hwnd && !IsWindow(hwnd))
        return 0;
    const UINT interval = std::max(elapse, MinimumInterval);
    auto& timers = wm().timers;
    if (!hwnd) {
        // A thread timer is replaced when a nonzero id names a running one; otherwise the caller's
        // id is ignored and a fresh one given out.
        auto it = std::find_if(timers.begin(), timers.end(),
                               [id](const Timer& t) { return !t.hwnd && id && t.id == id; });
        if (it == timers.end()) {
            id = wm().nextTimerId++;
            timers.push_back({nullptr, id, interval, proc, now() + interval});
        } else {
            *it = {nullptr, id, interval, proc, now() + interval};
        }
        if (g_timerStarted)
            g_timerStarted();
        return id;
    }
    // Setting the same window and id again restarts that timer instead of adding a second.
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    Timer timer{hwnd, id, interval, proc, now() + interval};
    if (it == timers.end())
        timers.push_back(timer);
    else
        *it = timer;
    if (g_timerStarted)
        g_timerStarted();
    // 0 would read as failure, so a window timer with id 0 answers 1, while the list and KillTimer
    // keep using 0.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto& timers = wm().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    return TRUE;
}
