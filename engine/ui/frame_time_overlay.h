#pragma once
// The frame-time overlay: a small panel at the top of the screen, under the HUD's band and over
// every other canvas, with the last frame's work time and the 99th percentile of the last seconds
// (FrameTimes). It shows while the engine's FrameTimes says so (F3 in a window, or
// --show-frame-time) and refreshes its figures four times a second of real time, so they can
// be read. An engine without FrameTimes shows nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace engine {

class Engine;
class FrameTimes;

class FrameTimeOverlay : public Component {
public:
    static constexpr float kRefreshSeconds = 0.25f;
    static constexpr int kSortOrder = 1000;  // over the game's canvases

    // Builds the overlay on an object of its own that survives scene changes.
    static FrameTimeOverlay& Add(Engine& engine);

    // "frame 4.2 ms   p99 7.9 ms"
    static std::string Caption(float lastSeconds, float percentile99Seconds);

    // Every frame: follows FrameTimes' switch; refreshes the figures when due.
    void Update() override;

    const Text* label() const { return label_.get(); }

private:
    Handle<GameObject> panel_;
    Handle<Text> label_;
    float sinceRefresh_ = kRefreshSeconds;
};

}  // namespace engine
