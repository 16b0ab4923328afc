// The static clock, read from the engine's wall clock.
#include "game/config/timestamp.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/clock.h"

namespace {

// One row of the table: the time fed to the simulated clock and the whole seconds expected from
// it.
struct Instant {
    std::int64_t millis;
    std::int32_t seconds;
};

class TimestampTest : public ::testing::TestWithParam<Instant> {
protected:
    // The simulated time is static and would outlast the row, so the system clock comes back after
    // each one, also when an expectation failed.
    void TearDown() override { engine::WallClock::UseSystemClock(); }
};

TEST_P(TimestampTest, TruncatesAndClamps) {
    engine::WallClock::Simulate(GetParam().millis);
    EXPECT_EQ(Timestamp::timemili(), GetParam().millis);
    EXPECT_EQ(Timestamp::time(), GetParam().seconds);
    EXPECT_EQ(Timestamp::SecondsFromMillis(GetParam().millis), GetParam().seconds);
}

// Held in 64 bits so that kMax * 1000 and kMax + 1 in the rows below don't overflow.
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

// The two rows around the upper limit differ by 1 ms: kMax * 1000 + 999 still truncates to kMax,
// the next millisecond is the first to be clamped. -1900 tells truncation (-1) from flooring (-2).
INSTANTIATE_TEST_SUITE_P(
    Table, TimestampTest,
    ::testing::Values(Instant{0, 0}, Instant{1900, 1},  // 1970-01-01 00:00:01.9 UTC
                      Instant{999, 0}, Instant{1798027501000, 1798027501},
                      Instant{kMax * 1000 + 999,
                              std::numeric_limits<std::int32_t>::max()},  // 2038-01-19 03:14:07.999
                      // Beyond 32 bits: held at the largest value instead of wrapping to 1901.
                      Instant{(kMax + 1) * 1000, std::numeric_limits<std::int32_t>::max()},
                      Instant{4102444800000, std::numeric_limits<std::int32_t>::max()},  // 2100
                      Instant{-1900, -1},                                                // toward zero
                      Instant{(kMin - 10) * 1000, std::numeric_limits<std::int32_t>::min()}));

TEST(Timestamp, FollowsTheSimulatedClock) {
    engine::WallClock::Simulate(1000);
    // Advance takes seconds: 1000 ms + 2.5 s = 3500 ms, which truncates to 3 s.
    engine::WallClock::Advance(2.5);
    EXPECT_EQ(Timestamp::timemili(), 3500);
    EXPECT_EQ(Timestamp::time(), 3);
    engine::WallClock::UseSystemClock();
}

}  // namespace
