/*
 * Drives an engine frame by frame: the platform takes in events, the engine steps by the
 * platform's frame time, then the platform shows the result.
 */
#include "engine/core/platform.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"

namespace engine {

bool RunOneFrame(Engine& engine, Platform& platform) {
    // The platform's events and drawing read and set this engine's facts too.
    Engine::MadeCurrent current(engine);
    if (Application::QuitRequested() || !platform.BeginFrame(engine)) return false;
    engine.Step(platform.FrameSeconds());
    platform.EndFrame(engine);
    return true;
}

long long RunFrameLoop(Engine& engine, Platform& platform, long long maxFrames,
                       const std::function<bool(long long)>& afterFrame) {
    long long frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        if (!RunOneFrame(engine, platform)) break;
        ++frames;
        // The count is raised first, so a frame after which the callback answers false is still in
        // the total.
        if (afterFrame && !afterFrame(frames)) break;
    }
    return frames;
}

}  // namespace engine
