#pragma once
// Real frame timing for a window: how long the last frame took, and a wait that holds the
// loop at the application's target frame rate.
#include <chrono>

namespace engine {

class FramePacer {
public:
    // A frame longer than this (a stall, a dragged window) counts as this long, so the game
    // does not leap ahead.
    static constexpr float kMaxFrameSeconds = 0.25f;

    // At the start of a frame: the real seconds since the previous frame started.
    float BeginFrame();
    // The real seconds since the current frame started.
    float SinceFrameStart() const;
    // At the end of a frame: sleeps until the next frame is due at `framesPerSecond`;
    // returns at once when that is not positive (no target: as fast as possible).
    void WaitForNextFrame(int framesPerSecond);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastStart_{};
    Clock::time_point nextDue_{};
    bool started_ = false;
};

}  // namespace engine
