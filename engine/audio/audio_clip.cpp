/*
 * Validates a clip's data once, in the constructor, so that length() can divide by the rate and
 * each frame holds a sample for every channel.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

namespace engine {

namespace {
std::invalid_argument ClipError(const std::string& name, const std::string& what) {
    return std::invalid_argument("audio clip '" + name + "': " + what);
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    // The messages use the member name_, since the parameter was already moved from.
    if (sampleRate_ <= 0)
        throw ClipError(name_, "sample rate must be positive, not " + std::to_string(sampleRate_));
    // Must come before the modulo below, which would divide by zero for 0 channels.
    if (channels_ != 1 && channels_ != 2)
        throw ClipError(name_, "1 or 2 channels, not " + std::to_string(channels_));
    if (samples_.empty()) throw ClipError(name_, "no samples");
    if (samples_.size() % channels_ != 0)
        throw ClipError(name_, "sample count is not a whole number of frames");
    // For example, 88200 stereo samples make 44100 frames.
    frames_ = static_cast<int>(samples_.size() / channels_);
}

}  // namespace engine
