/*
 * Runs the engine's frame loop without a window: BeginFrame takes each frame's length from the
 * simulated frames, and EndFrame, in real-time mode, sleeps until a due time that advances by that
 * length. EndFrame relies on the length BeginFrame stored, so the two go in that order.
 */
#include "engine/platform/headless/headless_platform.h"

#include <thread>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(WallClock::NowMillis()) {}

HeadlessPlatform::HeadlessPlatform(long long startMillis) {
    // A clock that is already simulated keeps its time, and startMillis is then ignored.
    if (!WallClock::IsSimulated()) WallClock::Simulate(startMillis);
    Application::SetGraphicsShaderLevel(0);  // nothing draws
}

bool HeadlessPlatform::BeginFrame(Engine& engine) {
    frameSeconds_ = frames_.Begin(engine);
    return true;
}

void HeadlessPlatform::EndFrame(Engine&) {
    if (!realtime_) return;
    using namespace std::chrono;
    auto now = steady_clock::now();
    // The zero time point means no frame has been paced yet.
    if (nextFrame_ == steady_clock::time_point{}) nextFrame_ = now;
    nextFrame_ += duration_cast<steady_clock::duration>(duration<double>(frameSeconds_));
    if (nextFrame_ > now)
        std::this_thread::sleep_until(nextFrame_);
    else
        nextFrame_ = now;  // fell behind: do not try to catch up
}

void HeadlessPlatform::SendToBackground(Engine& engine) {
    engine.SetApplicationPaused(true);
    engine.SetApplicationFocus(false);
}

void HeadlessPlatform::BringToForeground(Engine& engine) {
    engine.SetApplicationFocus(true);
    engine.SetApplicationPaused(false);
}

void RunHeadlessFrames(Engine& engine, long long frames) {
    HeadlessPlatform platform;
    RunFrameLoop(engine, platform, frames);
}

}  // namespace engine
