/*
 * Stands in for a speaker by turning elapsed seconds into a whole number of frames and having the
 * mixer render them into a buffer that the level meters then read. Open must come before Pump,
 * which does nothing without a mixer.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/mixer.h"

namespace engine {

void NullAudioDevice::Open(Mixer& mixer, int sampleRate, int channels) {
    if (channels != Mixer::kChannels)
        throw std::runtime_error("null audio device: the mixer renders stereo, not " +
                                 std::to_string(channels) + " channels");
    mixer_ = &mixer;
    sampleRate_ = sampleRate;
    carry_ = 0;
    framesMixed_ = 0;
}

void NullAudioDevice::Pump(float seconds) {
    if (!mixer_) return;
    // At 44100 Hz a pump of 1/64 s is worth 689.0625 frames: 689 are mixed and 0.0625 stays, so
    // the sixteenth such pump mixes 690.
    carry_ += static_cast<double>(seconds) * sampleRate_;
    auto frames = static_cast<std::int64_t>(carry_);
    carry_ -= static_cast<double>(frames);
    // However long the frame, the mix goes in bounded chunks: the last one is kept.
    do {
        // The body runs even for zero frames, which empties lastMix_ so that both meters read 0
        // rather than the previous pump's level.
        const auto chunk = static_cast<int>(std::min<std::int64_t>(frames, kChunkFrames));
        lastMix_.resize(static_cast<std::size_t>(chunk) * Mixer::kChannels);
        mixer_->Mix(lastMix_.data(), chunk);
        framesMixed_ += chunk;
        frames -= chunk;
    } while (frames > 0);
}

float NullAudioDevice::LastPeak() const {
    float peak = 0;
    for (float s : lastMix_) peak = std::max(peak, std::abs(s));
    return peak;
}

float NullAudioDevice::LastRms() const {
    if (lastMix_.empty()) return 0;
    double sum = 0;
    for (float s : lastMix_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / lastMix_.size()));
}

}  // namespace engine
