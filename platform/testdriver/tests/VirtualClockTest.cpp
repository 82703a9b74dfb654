/*
 * Checks the session's clock, which moves only when a test advances it or the code under test
 * sleeps. Tick count, wall clock and scheduled actions all follow that one clock, so waits take no
 * real time and give the same result on each run. Sleep runs the scheduled actions that fall due
 * but calls no listeners, while advance stops for each listener, as a program handling its
 * messages would.
 */
#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/SessionTest.h"

#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/CrtTime.h"
#include "platform/win32/kernel/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VirtualClockTest = testdriver::SessionTest;

TEST_F(VirtualClockTest, TimeStandsStillUntilAdvancedOrSlept) {
    const DWORD start = GetTickCount();
    const std::time_t wall = crt::time(nullptr);
    EXPECT_EQ(GetTickCount(), start);
    Sleep(1000);
    EXPECT_EQ(GetTickCount(), start + 1000);
    EXPECT_EQ(crt::time(nullptr), wall + 1);
    // The clock counts milliseconds: 20 days of 86400 seconds are 1728000 seconds, times 1000.
    session.clock().advance(1728000 * 1000ull); // twenty days
    EXPECT_EQ(crt::time(nullptr), wall + 1 + 1728000);
    EXPECT_GT(start, 1000000u); // no time stamp near zero
}

TEST_F(VirtualClockTest, WallClockAndTimeZone) {
    char date[9];
    _strdate(date);
    EXPECT_STREQ(date, "03/01/07"); // the default start

    session.clock().setUtcOffset(-5 * 60);
    session.clock().setWallClock(2007, 4, 15, 23, 59, 58);
    const std::time_t now = crt::time(nullptr);
    // The clock was set in local time, five hours behind UTC. 1176681598 is 23:59:58 on that day
    // read as UTC, so the true time is 5 * 3600 seconds later.
    EXPECT_EQ(now, 1176681598 + 5 * 3600); // seconds are UTC
    char text[64];
    crt::strftime(text, sizeof text, "%B %d, %Y %H:%M:%S", crt::localtime(&now));
    EXPECT_STREQ(text, "April 15, 2007 23:59:58");
    Sleep(2000);
    _strdate(date);
    EXPECT_STREQ(date, "04/16/07");
}

TEST_F(VirtualClockTest, SleepRunsTheActionsThatFallDueInOrder) {
    // The flag file goes 7.9 seconds from now, as an outside program would
    // remove it; the program polls it every 100 ms.
    testdriver::writeFile("C:\\pdf995\\flag", "");
    session.clock().scheduleAfter(7900, [] { DeleteFileA("C:\\pdf995\\flag"); });
    int sleeps = 0;
    // After 78 sleeps the clock is at 7800 and the file is still there; the 79th reaches 7900 and
    // removes it. The limit of 200 keeps the loop from running forever should the action never
    // come.
    while (GetFileAttributesA("C:\\pdf995\\flag") != INVALID_FILE_ATTRIBUTES && sleeps < 200) {
        Sleep(100);
        ++sleeps;
    }
    EXPECT_EQ(sleeps, 79);
    EXPECT_EQ(session.clock().pendingActions(), 0u);

    std::vector<std::string> order;
    testdriver::Clock& clock = session.clock();
    const std::uint64_t start = clock.now();
    const auto record = [&](const char* what) {
        order.push_back(std::string(what) + " at " + std::to_string(clock.now() - start));
    };
    clock.scheduleAfter(300, [&] { record("b"); });
    clock.scheduleAfter(100, [&] {
        record("a");
        clock.scheduleAfter(0, [&] { record("a's follow-up"); });
    });
    clock.scheduleAfter(300, [&] { record("c"); });
    clock.scheduleAfter(5000, [&] { record("too late"); });
    Sleep(1000);
    // Actions due at the same moment run in the order they were scheduled (b before c). One
    // scheduled with no delay from within an action still runs in the same sleep, at 100. The one
    // due at 5000 stays pending.
    EXPECT_EQ(order, (std::vector<std::string>{"a at 100", "a's follow-up at 100", "b at 300", "c at 300"}));
    EXPECT_EQ(clock.now(), start + 1000);
    EXPECT_EQ(clock.pendingActions(), 1u);
}

// A listener that wants to run every 250 ms, as a timer would.
class Ticker final : public testdriver::ClockListener {
public:
    explicit Ticker(std::uint64_t start) : m_next(start + 250) {}
    std::optional<std::uint64_t> nextDue() const override { return m_next; }
    void reached(std::uint64_t now) override {
        fired.push_back(now);
        // The next tick is counted from the time reached, not from the time missed, so a late tick
        // is not made up for several times.
        m_next = now + 250;
    }
    std::vector<std::uint64_t> fired;

private:
    std::uint64_t m_next;
};

TEST_F(VirtualClockTest, AdvanceStopsAtEachListenerAndSleepDoesNot) {
    testdriver::Clock& clock = session.clock();
    const std::uint64_t start = clock.now();
    Ticker ticker(start);
    clock.addListener(&ticker);
    Sleep(600); // blocks without processing messages: no timer runs
    EXPECT_TRUE(ticker.fired.empty());
    // The tick due at 250 was missed during the sleep and comes at once, at 600. The next is due
    // at 850, and the one after that at 1100, beyond the end of this advance.
    clock.advance(400); // to start + 1000: the overdue tick first, then on time
    EXPECT_EQ(ticker.fired, (std::vector<std::uint64_t>{start + 600, start + 850}));
    // The clock holds only a pointer to the ticker, so it is taken off the list while it still
    // exists.
    clock.removeListener(&ticker);
    clock.advance(1000);
    EXPECT_EQ(ticker.fired.size(), 2u);
    EXPECT_EQ(clock.now(), start + 2000);
}

} // namespace
