#pragma once
// What the frame loop needs from a platform: events in, frame timing, output. The headless
// platform is the smallest complete one; the SDL one adds a window, sound and fingers.
#include <functional>

namespace engine {

class Engine;

class Platform {
public:
    virtual ~Platform() = default;
    // Reads the platform's events (input, window); false once the application must close.
    virtual bool BeginFrame(Engine& engine) = 0;
    // Real seconds the frame last begun stands for; before the first frame, the platform's usual
    // frame. Also what code running between frames (the built-in player) plans its next one by.
    virtual float FrameSeconds() const = 0;
    // Shows the finished frame and waits for the next one if the platform paces frames.
    virtual void EndFrame(Engine& engine) = 0;
};

// Runs one frame: false, with nothing run, once the application asked to quit or the platform
// closes. For a loop that is not ours (the page's animation frames).
bool RunOneFrame(Engine& engine, Platform& platform);

// Runs frames until the platform closes, the application asks to quit, `maxFrames` frames have
// run (negative: no limit) or `afterFrame` (called with the number of frames run so far) answers
// false. Returns the number of frames run.
long long RunFrameLoop(Engine& engine, Platform& platform, long long maxFrames,
                       const std::function<bool(long long)>& afterFrame = {});

}  // namespace engine
