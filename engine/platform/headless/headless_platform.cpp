#include "engine/platform/headless/headless_platform.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(WallClock::NowMillis()) {}

HeadlessPlatform::HeadlessPlatform(long long startMillis) {
    if (!WallClock::IsSimulated()) WallClock::Simulate(startMillis);
}

bool HeadlessPlatform::BeginFrame(Engine&) {
    WallClock::Advance(kFrameSeconds);
    return true;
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
