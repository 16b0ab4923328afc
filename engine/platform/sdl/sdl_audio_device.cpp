/*
 * Opens an SDL output whose callback pulls its samples from a Mixer. The mixer is stored before
 * the device is opened and dropped only after it is closed, because SDL's audio thread uses it in
 * between. A successful Open holds one start of SDL's audio subsystem, which Close gives back;
 * after a failed open, audioLeftUp_ passes that start on to the next Open.
 */
#include "engine/platform/sdl/sdl_audio_device.h"

#include <stdexcept>
#include <string>

#include "engine/audio/mixer.h"

namespace engine {

void SdlAudioDevice::Open(Mixer& mixer, int sampleRate, int channels) {
    if (channels != Mixer::kChannels)
        throw std::invalid_argument("the mixer renders " + std::to_string(Mixer::kChannels) +
                                    " channels, not " + std::to_string(channels));
    Close();
    if (!audioLeftUp_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    audioLeftUp_ = false;
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts, so the callback always sees what the mixer renders.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        std::string reason = SDL_GetError();
        mixer_ = nullptr;
        audioLeftUp_ = true;
        throw std::runtime_error("cannot open the sound output: " + reason);
    }
    // SDL opens devices paused; callbacks begin here.
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Close() {
    // Without a device there is no subsystem start to give back, so closing twice or after a
    // failed open does nothing.
    if (device_ == 0) return;
    // Returns only once no callback is running.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes for all channels together: with two float channels, 8192 bytes are 1024
    // frames.
    int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
