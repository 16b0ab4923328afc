#pragma once
// Sound out of SDL's default output: 32-bit float stereo, SDL converting to whatever the
// hardware takes. SDL's audio thread calls the mixer from its callback; Close waits for a
// running callback to return before the mixer is let go.
#include <SDL.h>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    // Frames per callback: about 23 ms at 44100 Hz, short enough for effects to feel immediate.
    static constexpr int kBufferFrames = 1024;

    ~SdlAudioDevice() override { Close(); }

    // Throws std::invalid_argument for a channel count the mixer does not render, and
    // std::runtime_error with SDL's reason when no output opens (SDL's audio is left up then).
    void Open(Mixer& mixer, int sampleRate, int channels) override;
    void Close() override;

    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    Mixer* mixer_ = nullptr;  // owned by the audio system, which closes this device first
    // A failed open leaves SDL's audio up: shutting it down waits for its device-watching
    // thread (some 100 ms without a sound card), on the way to the first frame. The next Open
    // takes it over; otherwise it ends with the process. Process-wide, not the engine's: it
    // mirrors SDL's audio subsystem, of which a process has one whichever engine opened it.
    static inline bool audioLeftUp_ = false;
};

}  // namespace engine
