#pragma once
// The wall clock the game reads. A window run reads the system clock; a headless run simulates
// it, advancing by each frame's time, so a run of N frames is N/60 seconds of play.
#include <cstdint>

namespace engine {

class WallClock {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t NowMillis();

    // Switches to a simulated clock that stands at `millis` until advanced.
    static void Simulate(std::int64_t millis);
    static void Advance(double seconds);
    static void UseSystemClock();
    static bool IsSimulated() { return simulated_; }

private:
    static bool simulated_;
    static double simulatedMillis_;
};

}  // namespace engine
