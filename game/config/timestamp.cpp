/*
 * Converts the engine's wall-clock milliseconds to 32-bit seconds; time() goes through timemili()
 * and SecondsFromMillis, so there is one conversion rule.
 */
#include "game/config/timestamp.h"

#include <algorithm>
#include <limits>

#include "engine/core/clock.h"

std::int32_t Timestamp::SecondsFromMillis(std::int64_t millis) {
    const std::int64_t seconds = millis / 1000;  // C++ division truncates toward zero
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Clamped while still 64-bit: 2147483648000 ms is 2147483648 s, which becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp(seconds, lo, hi));
}

std::int32_t Timestamp::time() {
    return SecondsFromMillis(timemili());
}

std::int64_t Timestamp::timemili() {
    return engine::WallClock::NowMillis();
}
