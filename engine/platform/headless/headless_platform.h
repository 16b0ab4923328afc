#pragma once
// The platform with no output: every frame stands for 1/60 s of game time and of wall-clock
// time, without sleeping, so N frames behave as N/60 seconds of play. A replayed recording
// gives frames their recorded durations instead. In real-time mode it also waits out each
// frame, so a run takes as long as the play it stands for.
#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    static constexpr float kFrameSeconds = SimulatedFrames::kDefaultSeconds;

    // Switches the wall clock to simulated time starting at the real now (or `startMillis`),
    // and reports shader level 0: there is no graphics device.
    HeadlessPlatform();
    explicit HeadlessPlatform(long long startMillis);

    bool BeginFrame(Engine& engine) override;
    float FrameSeconds() const override { return frameSeconds_; }
    void EndFrame(Engine&) override;

    void SetRealtime(bool realtime) { realtime_ = realtime; }
    // Frames' own durations by frame number (from 0, the first BeginFrame); the others last
    // kFrameSeconds.
    void SetFrameDurations(std::map<long long, float> seconds) { frames_.SetDurations(std::move(seconds)); }
    // Application events a replayed recording sends at the start of their frames, in frame order.
    void SetApplicationEvents(std::vector<ScheduledApplicationEvent> events) {
        frames_.SetApplicationEvents(std::move(events));
    }

    // The phone going to the background: pause, then focus loss.
    static void SendToBackground(Engine& engine);
    // And back: focus, then resume.
    static void BringToForeground(Engine& engine);

private:
    SimulatedFrames frames_;
    float frameSeconds_ = kFrameSeconds;
    bool realtime_ = false;
    std::chrono::steady_clock::time_point nextFrame_{};
};

// Runs `frames` headless frames.
void RunHeadlessFrames(Engine& engine, long long frames);

}  // namespace engine
