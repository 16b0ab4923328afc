#pragma once
// The static clock, read from the engine's wall clock (simulated in headless runs).
#include <cstdint>

class Timestamp {
public:
    // Whole seconds since 1970-01-01 00:00:00 UTC, truncated toward zero. Instants beyond the
    // 32-bit range (after 2038-01-19 03:14:07 UTC) read as INT32_MAX rather than wrapping to a
    // date in 1901, so "time since" comparisons stay sane; before 1901 reads as INT32_MIN.
    static std::int32_t time();
    // Whole milliseconds since the same epoch.
    static std::int64_t timemili();
    // The same conversion for any millisecond count (the frame clock, uses it).
    static std::int32_t SecondsFromMillis(std::int64_t millis);
};
