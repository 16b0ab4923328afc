#pragma once
// Sums the playing voices into interleaved stereo. Mix is called by the audio device, usually
// from its own callback thread; the main thread reaches the voices through Lock. Both hold the
// same small mutex: Mix for one buffer, the main thread for one copy of state per frame. The
// mixing side never allocates or frees: clips are released by the main thread when it empties
// a slot.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/voice.h"

namespace engine {

class Mixer {
public:
    static constexpr int kChannels = 2;

    // `voiceCount` fixed slots: more sounds at once than that are not played.
    explicit Mixer(int sampleRate, int voiceCount = 32);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    // Scales the whole mix; clamped to [0, 1]. Any thread, heard from the next buffer on.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }

    // While paused the mix is silence and no voice moves on, so every sound resumes where it
    // stood. Any thread, heard from the next buffer on.
    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool paused() const { return paused_.load(std::memory_order_relaxed); }

    // Audio thread: writes `frames` stereo frames (2 * frames values), clamped to [-1, 1].
    void Mix(float* stereoOut, int frames);
    // The same as 16-bit signed samples, for devices that take those.
    void Mix(std::int16_t* stereoOut, int frames);

    // Main thread: the voice slots, kept from the mixing thread while this lives.
    struct Locked {
        std::unique_lock<std::mutex> lock;
        std::span<Voice> voices;
    };
    Locked Lock();

private:
    int sampleRate_;
    std::atomic<float> masterVolume_{1.f};
    std::atomic<bool> paused_{false};
    std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace engine
