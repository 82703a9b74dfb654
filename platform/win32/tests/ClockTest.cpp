/*
 * Checks that tick counts, sleeping and the C time functions take their time from the installed
 * time source. The fixture puts a hand-set clock in place, so the tests choose the moment and
 * sleeping costs no real time. A last test uses the clock that is in place without the fixture and
 * asks just for loose bounds.
 */
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/CrtTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

// A clock the test sets by hand: wall time in UTC, local time five hours
// behind it.
class HandClock final : public win32::TimeSource {
public:
    std::uint64_t milliseconds() override { return ticks; }
    std::int64_t secondsSinceEpoch() override { return wall; }
    bool toLocalTime(std::int64_t seconds, std::tm& local) override {
        // Taking five hours off and splitting the result as UTC gives local fields that do not
        // depend on the time zone of the machine running the test.
        const std::time_t shifted = static_cast<std::time_t>(seconds - 5 * 3600);
        return gmtime_r(&shifted, &local) != nullptr;
    }
    void sleep(DWORD ms) override {
        sleeps.push_back(ms);
        // Sleeping moves the tick count on, so code that waits sees the time pass at once.
        ticks += ms;
    }

    std::uint64_t ticks = 0;
    std::int64_t wall = 0;
    std::vector<DWORD> sleeps;
};

class ClockTest : public ::testing::Test {
protected:
    // The earlier source is kept and put back in TearDown, because the clock is a member of the
    // fixture and would otherwise stay installed after its death.
    void SetUp() override { previous = win32::setTimeSource(&clock); }
    void TearDown() override { win32::setTimeSource(previous); }

    HandClock clock;
    win32::TimeSource* previous = nullptr;
};

TEST_F(ClockTest, TickCountAndSleepGoThroughTheInstalledClock) {
    // The lower 32 bits of this value are 5, which is what the 32-bit tick count shows.
    clock.ticks = 0x1'0000'0005ull; // the tick count wraps after 49.7 days
    EXPECT_EQ(GetTickCount(), 5u);
    Sleep(100);
    // A sleep of 0 must still reach the clock; it is recorded as an entry of its own.
    Sleep(0);
    EXPECT_EQ(GetTickCount(), 105u);
    EXPECT_EQ(clock.sleeps, (std::vector<DWORD>{100, 0}));
}

TEST_F(ClockTest, CrtTimeIsTheClocksWallTimeInItsZone) {
    clock.wall = 1175644800 + 3 * 3600 + 4 * 60 + 5; // 2007-04-04 03:04:05 UTC
    std::time_t now = 0;
    EXPECT_EQ(crt::time(&now), clock.wall);
    EXPECT_EQ(now, clock.wall);
    EXPECT_EQ(crt::time(nullptr), clock.wall);

    // Five hours back from 03:04 crosses midnight, so the day shows whether the zone was applied.
    // tm_year counts from 1900 and tm_mon from 0, hence 107 and 3 for April 2007.
    const std::tm* local = crt::localtime(&now); // 2007-04-03 22:04:05 local
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->tm_year, 107);
    EXPECT_EQ(local->tm_mon, 3);
    EXPECT_EQ(local->tm_mday, 3);
    EXPECT_EQ(local->tm_hour, 22);

    char text[64];
    // The locale belongs to the whole process, so it is set back to "C" after the formatting.
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_GT(crt::strftime(text, sizeof text, "%B %d, %Y", local), 0u);
    EXPECT_STREQ(text, "April 03, 2007");
    crt::strftime(text, sizeof text, "%y%m%d%H%M%S", local);
    EXPECT_STREQ(text, "070403220405");
    std::setlocale(LC_ALL, "C");

    // Eight characters and the zero. _strdate asks the clock itself and must give the local day:
    // in UTC it would be 04/04/07.
    char date[9];
    EXPECT_EQ(_strdate(date), date);
    EXPECT_STREQ(date, "04/03/07");
}

TEST(RealClock, TickCountNeverRunsBackwards) {
    const DWORD first = GetTickCount();
    const DWORD second = GetTickCount();
    // The unsigned difference stays right across a wrap: from 0xFFFFFFFE to 3 is 5. A step
    // backwards would come out as a huge number and fail the bound.
    EXPECT_LE(static_cast<DWORD>(second - first), 1000u);
    const std::time_t now = crt::time(nullptr);
    EXPECT_NE(crt::localtime(&now), nullptr);
}

} // namespace
