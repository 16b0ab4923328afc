#pragma once
// A sound held in memory: float samples in [-1, 1], mono or stereo (interleaved left, right),
// at its own sample rate. Clips never change once made, so sources and the mixing thread share
// one copy through AudioClipPtr.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Throws std::invalid_argument for a rate that is not positive, a channel count other than
    // 1 or 2, no samples, or a sample count that is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Samples per channel.
    int frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    std::span<const float> samples() const { return samples_; }
    // One channel of one frame; a mono clip answers the same for both channels.
    float Sample(int frame, int channel) const {
        return samples_[static_cast<std::size_t>(frame) * channels_ + (channels_ == 1 ? 0 : channel)];
    }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    int frames_{0};
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
