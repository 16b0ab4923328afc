/*
 * Mixes in a fixed order: the buffer is zeroed, each voice adds itself under the lock, then master
 * volume and the clamp are applied to the sum. The 16-bit overload runs the float one chunk by
 * chunk, so pause, volume and clamping act the same in both.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// The 16-bit path mixes through a buffer on the stack, this many frames at a time.
constexpr int kChunkFrames = 512;
}  // namespace

Mixer::Mixer(int sampleRate, int voiceCount) : sampleRate_(sampleRate), voices_(voiceCount) {
    if (sampleRate <= 0)
        throw std::invalid_argument("mixer sample rate must be positive, not " + std::to_string(sampleRate));
    if (voiceCount <= 0)
        throw std::invalid_argument("mixer needs at least one voice, not " + std::to_string(voiceCount));
}

void Mixer::SetMasterVolume(float volume) {
    // Written so that NaN reads as silence.
    masterVolume_.store(volume > 0 ? std::min(volume, 1.f) : 0.f, std::memory_order_relaxed);
}

void Mixer::Mix(float* stereoOut, int frames) {
    std::fill(stereoOut, stereoOut + static_cast<std::size_t>(frames) * kChannels, 0.f);
    if (paused()) return;
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) RenderVoice(v, stereoOut, frames, sampleRate_);
    }
    // Scaling before clamping keeps loud sums intact: voices adding up to 1.6 at half volume give
    // 0.8, not 0.5.
    const float master = masterVolume();
    for (int i = 0; i < frames * kChannels; ++i) stereoOut[i] = std::clamp(stereoOut[i] * master, -1.f, 1.f);
}

void Mixer::Mix(std::int16_t* stereoOut, int frames) {
    float chunk[kChunkFrames * kChannels];
    for (int done = 0; done < frames; done += kChunkFrames) {
        // 1200 frames go through as 512, 512 and 176. The lock is taken anew for each chunk.
        const int n = std::min(kChunkFrames, frames - done);
        Mix(chunk, n);
        for (int i = 0; i < n * kChannels; ++i)
            stereoOut[done * kChannels + i] = static_cast<std::int16_t>(std::lround(chunk[i] * 32767.f));
    }
}

Mixer::Locked Mixer::Lock() {
    return {std::unique_lock(mutex_), voices_};
}

}  // namespace engine
