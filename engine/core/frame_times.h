#pragma once
// How long the frames of a window run take: the platform adds each frame's work time (from the
// start of the frame until its picture is handed to the display, without the wait for the next
// frame), and this keeps the last few seconds of them, the latest frame and the 99th percentile,
// for the frame-time overlay, and the whole run's 99th percentile for a summary at its end.
// Whether the overlay shows is kept here too, so that the platform's key and the command line
// reach it alike.
#include <array>
#include <cstdint>
#include <deque>

#include "engine/core/system.h"

namespace engine {

class FrameTimes : public System {
public:
    static constexpr float kWindowSeconds = 5;  // the overlay's "last seconds"

    // A frame that took `workSeconds` of the `frameSeconds` from its start to the next frame's.
    void Add(float workSeconds, float frameSeconds);

    // Seconds; 0 before the first frame.
    float Last() const { return recent_.empty() ? 0.f : recent_.back().work; }
    // The work time 99 % of the frames of the last kWindowSeconds stayed within.
    float Percentile99() const;
    // The same over every frame added, to a resolution of kRunResolution.
    float RunPercentile99() const;
    std::uint64_t FramesAdded() const { return framesAdded_; }

    bool shown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }
    void ToggleShown() { shown_ = !shown_; }

    static constexpr float kRunResolution = 0.0001f;  // 0.1 ms
    static constexpr float kRunLongest = 0.5f;        // longer frames count as this long

private:
    struct Frame {
        float work, seconds;
    };
    std::deque<Frame> recent_;
    float recentSeconds_ = 0;
    // Frames per kRunResolution of work time, the whole run.
    std::array<std::uint32_t, static_cast<std::size_t>(kRunLongest / kRunResolution) + 1> run_{};
    std::uint64_t framesAdded_ = 0;
    bool shown_ = false;
};

}  // namespace engine
