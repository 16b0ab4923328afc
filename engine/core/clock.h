#pragma once
// The wall clock the game reads. A window run reads the system clock; a headless run simulates
// it, advancing by each frame's time, so a run of N frames is N/60 seconds of play (or as long
// as a replayed recording's frames were).
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/application.h"

namespace engine {

class Engine;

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

// An application event sent at the start of a frame, before the frame runs.
struct ScheduledApplicationEvent {
    long long frame = 0;
    ApplicationEvent event = ApplicationEvent::Pause;
    bool operator==(const ScheduledApplicationEvent&) const = default;
};

// The frames of a simulated clock: each lasts 1/60 s unless it was given its own duration, and
// a replayed recording may also send the application events the platform sent in its frames.
class SimulatedFrames {
public:
    static constexpr float kDefaultSeconds = 1.f / 60.f;

    // Durations by frame number, counted from 0 (the first Begin).
    void SetDurations(std::map<long long, float> seconds) { durations_ = std::move(seconds); }
    // Events in frame order.
    void SetApplicationEvents(std::vector<ScheduledApplicationEvent> events) { events_ = std::move(events); }
    // Starts the next frame: sends its events to `engine`, advances the simulated wall clock by
    // its duration and returns it.
    float Begin(Engine& engine);

private:
    std::map<long long, float> durations_;
    std::vector<ScheduledApplicationEvent> events_;
    std::size_t nextEvent_ = 0;
    long long next_ = 0;
};

}  // namespace engine
