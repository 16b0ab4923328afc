#pragma once
// Where the mix goes. A device pulls sound from the mixer: a real one from its callback thread
// (Mixer::Mix, float or 16-bit, interleaved stereo), the null one on the frame loop through
// Pump. Rules: Open throws std::runtime_error with the reason when no output can be had (the
// caller may fall back to NullAudioDevice); Close is safe to call twice and must not return
// while a Mix call is still running; after Close the device no longer touches the mixer.
namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts pulling from `mixer` at `sampleRate` frames a second with `channels` interleaved
    // (the mixer renders Mixer::kChannels).
    virtual void Open(Mixer& mixer, int sampleRate, int channels) = 0;
    virtual void Close() = 0;
    // Once per frame on the main thread, after the frame's sound state is published, with the
    // frame's real seconds. Devices with a thread of their own ignore it.
    virtual void Pump(float /*seconds*/) {}
};

}  // namespace engine
