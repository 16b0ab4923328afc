#pragma once
// The engine's sound: owns the mixer and the output device, and at the end of every frame
// hands each playing AudioSource's state to a mixer voice, lets a frame-driven device mix,
// and reads the voices' positions and ends back into the sources.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/handle.h"
#include "engine/core/system.h"

namespace engine {

class AudioSource;
class Engine;

class AudioSystem : public System {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // Opens `device` at once (its errors propagate) and closes it when the system goes.
    AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device, int sampleRate = kDefaultSampleRate,
                int voiceCount = 32);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The volume of everything, 0..1 (clamped); heard at once.
    void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
    float masterVolume() const { return mixer_.masterVolume(); }

    // Holds every sound where it stands (silence) and lets them all go on again.
    void SetPaused(bool paused) { mixer_.SetPaused(paused); }
    bool paused() const { return mixer_.paused(); }

    Mixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }

    // After the frame's destructions: publish, pump the device, read back.
    void EndFrame() override;

private:
    // One mixer slot's owner and the last Play of it that the slot has started.
    struct Binding {
        Handle<AudioSource> source;
        std::uint64_t cue = 0;
    };

    void Publish(std::span<Voice> voices);
    void PublishSource(AudioSource& source, std::span<Voice> voices);
    int SlotOf(const AudioSource& source) const;
    int FreeSlot() const;
    void ReadBack(std::span<Voice> voices);
    void Release(int slot, std::span<Voice> voices);

    Engine& engine_;  // owns this system
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Binding> bindings_;  // by mixer slot
};

}  // namespace engine
