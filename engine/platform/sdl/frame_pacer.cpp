#include "engine/platform/sdl/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

float FramePacer::BeginFrame() {
    Clock::time_point now = Clock::now();
    float seconds = started_ ? std::chrono::duration<float>(now - lastStart_).count() : 1.f / 60.f;
    started_ = true;
    lastStart_ = now;
    return std::min(seconds, kMaxFrameSeconds);
}

float FramePacer::SinceFrameStart() const {
    return started_ ? std::chrono::duration<float>(Clock::now() - lastStart_).count() : 0.f;
}

void FramePacer::WaitForNextFrame(int framesPerSecond) {
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace the loop; a page must never block.
    framesPerSecond = 0;
#endif
    if (framesPerSecond <= 0) return;
    auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    Clock::time_point now = Clock::now();
    // Due times advance by whole periods so the rate does not drift; after falling behind by
    // more than a frame the schedule starts again from now instead of rushing to catch up.
    nextDue_ = nextDue_ + period < now - period ? now : nextDue_ + period;
    if (nextDue_ > now) std::this_thread::sleep_until(nextDue_);
}

}  // namespace engine
