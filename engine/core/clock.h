#pragma once
// The wall clock the game reads. A window run reads the system clock; a headless run simulates
// it, advancing by each frame's time, so a run of N frames is N/60 seconds of play.
#include <cstdint>
#include <map>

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

// The frames of a simulated clock: each lasts 1/60 s unless it was given its own duration (a
// replayed recording gives every frame the time it took).
class SimulatedFrames {
public:
    static constexpr float kDefaultSeconds = 1.f / 60.f;

    // Durations by frame number, counted from 0 (the first Begin).
    void SetDurations(std::map<long long, float> seconds) { durations_ = std::move(seconds); }
    // Starts the next frame: advances the simulated wall clock by its duration and returns it.
    float Begin();

private:
    std::map<long long, float> durations_;
    long long next_ = 0;
};

}  // namespace engine
