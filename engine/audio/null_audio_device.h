#pragma once
// The device of headless runs: nothing is heard, but every frame mixes as many frames as the
// frame's real time holds, so sources advance and end as they would on a speaker, and tests
// can look at what would have been heard.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    void Open(Mixer& mixer, int sampleRate, int channels) override;
    void Close() override { mixer_ = nullptr; }
    // Mixes `seconds` of sound, in chunks of at most kChunkFrames; the fraction of a frame left
    // over is carried to the next pump.
    void Pump(float seconds) override;
    static constexpr int kChunkFrames = 8192;

    bool isOpen() const { return mixer_ != nullptr; }
    // The last pump's interleaved stereo output (its last chunk, for a pump longer than one).
    std::span<const float> LastMix() const { return lastMix_; }
    // Largest absolute sample and root mean square of the last pump (0 when it mixed nothing).
    float LastPeak() const;
    float LastRms() const;
    // Stereo frames mixed since the device was opened.
    std::int64_t FramesMixed() const { return framesMixed_; }

private:
    Mixer* mixer_ = nullptr;  // owned by the audio system, which closes this device first
    int sampleRate_ = 0;
    double carry_ = 0;
    std::int64_t framesMixed_ = 0;
    std::vector<float> lastMix_;
};

}  // namespace engine
