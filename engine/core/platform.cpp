/*
 * Drives the engine frame by frame: the platform reads its events, the engine steps by the
 * platform's frame time, then the platform presents the result.
 */
#include "engine/core/platform.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"

namespace engine {

long long RunFrameLoop(Engine& engine, Platform& platform, long long maxFrames,
                       const std::function<bool(long long)>& afterFrame) {
    long long frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && !Application::QuitRequested()) {
        if (!platform.BeginFrame(engine)) break;
        engine.Step(platform.FrameSeconds());
        platform.EndFrame(engine);
        // Counted after EndFrame, so a frame that BeginFrame refused is not in the result.
        ++frames;
        if (afterFrame && !afterFrame(frames)) break;
    }
    return frames;
}

}  // namespace engine
