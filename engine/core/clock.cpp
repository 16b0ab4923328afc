/*
 * Milliseconds come from the system clock or from a simulated counter; starting a frame sends its
 * due events first and then moves that counter on, so a hook run by an event still reads the
 * previous frame's time.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

bool WallClock::simulated_ = false;
double WallClock::simulatedMillis_ = 0;

std::int64_t WallClock::NowMillis() {
    // Fractions are dropped only on reading: three frames of 1/60 s from 0 give 50, not 48.
    if (simulated_) return static_cast<std::int64_t>(std::floor(simulatedMillis_));
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Simulate(std::int64_t millis) {
    simulated_ = true;
    simulatedMillis_ = static_cast<double>(millis);
}

void WallClock::Advance(double seconds) {
    if (simulated_) simulatedMillis_ += seconds * 1000.0;
}

void WallClock::UseSystemClock() {
    simulated_ = false;
}

float SimulatedFrames::Begin(Engine& engine) {
    for (; nextEvent_ < events_.size() && events_[nextEvent_].frame <= next_; ++nextEvent_)
        engine.SendApplicationEvent(events_[nextEvent_].event);
    auto it = durations_.find(next_++);
    const float seconds = it == durations_.end() ? kDefaultSeconds : it->second;
    WallClock::Advance(seconds);
    return seconds;
}

}  // namespace engine
