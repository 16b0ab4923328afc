/*
 * Keeps the play state that the audio system acts on at the end of a frame; Play and Stop change
 * fields here and touch no mixer voice.
 */
#include "engine/audio/audio_source.h"

#include <array>
#include <cstdio>

namespace engine {

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !settings.clip) return;
    playing_ = true;
    position_ = 0;
    // playing_ stays true across a second Play, so this count is what reveals the restart.
    ++cue_;
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0;
}

float AudioSource::time() const {
    return settings.clip ? static_cast<float>(position_ / settings.clip->sampleRate()) : 0.f;
}

void AudioSource::OnEnable() {
    if (settings.playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

std::string AudioSource::DumpDetails() const {
    std::array<char, 32> volume{};
    std::snprintf(volume.data(), volume.size(), "%g", settings.volume);
    return std::string(" audio=") + (playing_ ? "playing" : "stopped") + " volume=" + volume.data() +
           (settings.mute ? " muted" : "");
}

}  // namespace engine
