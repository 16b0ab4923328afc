/*
 * Ties playing sources to mixer voices by slot index: bindings_[i] names the owner of voices[i].
 * Each frame publishes source state under the mixer's lock, pumps the device, then locks again to
 * read positions and endings back. Slots are released before sources are published, so a voice
 * freed in a frame can be taken in that same frame.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device, int sampleRate, int voiceCount)
    : engine_(engine), mixer_(sampleRate, voiceCount), device_(std::move(device)), bindings_(voiceCount) {
    device_->Open(mixer_, sampleRate, Mixer::kChannels);
}

AudioSystem::~AudioSystem() {
    // The device may be mixing on its own thread, so it has to be closed while mixer_ still
    // exists.
    device_->Close();
}

void AudioSystem::EndFrame() {
    {
        // The inner scope drops the lock before Pump. A device that mixes inside Pump takes the
        // same mutex on this thread and would deadlock otherwise.
        auto locked = mixer_.Lock();
        Publish(locked.voices);
    }
    // Sound runs on real time: a time scale of 0 stops the game, not the music.
    device_->Pump(Time::unscaledDeltaTime());
    auto locked = mixer_.Lock();
    ReadBack(locked.voices);
}

void AudioSystem::Publish(std::span<Voice> voices) {
    // Sources that stopped, were disabled or destroyed give their voice back.
    for (int i = 0; i < static_cast<int>(bindings_.size()); ++i) {
        AudioSource* s = bindings_[i].source.get();
        if (!s || !s->isPlaying()) Release(i, voices);
    }
    engine_.ForEachLive<AudioSource>([&](AudioSource& s) {
        if (s.isPlaying()) PublishSource(s, voices);
    });
}

void AudioSystem::PublishSource(AudioSource& source, std::span<Voice> voices) {
    int slot = SlotOf(source);
    if (slot < 0) slot = FreeSlot();
    if (slot < 0) {
        Log::Error("audio: all " + std::to_string(voices.size()) + " voices are busy; '" +
                   source.settings.clip->name() + "' is not played");
        source.Stop();
        return;
    }
    Binding& b = bindings_[slot];
    Voice& v = voices[slot];
    // True for a newly taken slot or a Play since the last publish: with b.cue at 3 and
    // source.cue_ at 4 the voice starts over. The restart takes the current clip, which is why a
    // clip changed before that Play does not stop the source below.
    const bool restart = !b.source || b.cue != source.cue_;
    if (!restart && v.clip != source.settings.clip) {
        source.Stop();
        Release(slot, voices);
        return;
    }
    if (restart) {
        b = {source.handle<AudioSource>(), source.cue_};
        v.clip = source.settings.clip;
        v.position = 0;
        v.playing = true;
    }
    const AudioSourceSettings& s = source.settings;
    v.gain = s.mute ? 0.f : std::clamp(s.volume, 0.f, 1.f);
    v.pitch = std::max(s.pitch, 0.f);
    v.loop = s.loop;
}

int AudioSystem::SlotOf(const AudioSource& source) const {
    for (int i = 0; i < static_cast<int>(bindings_.size()); ++i)
        if (bindings_[i].source.get() == &source) return i;
    return -1;
}

int AudioSystem::FreeSlot() const {
    for (int i = 0; i < static_cast<int>(bindings_.size()); ++i)
        if (!bindings_[i].source) return i;
    return -1;
}

void AudioSystem::ReadBack(std::span<Voice> voices) {
    for (int i = 0; i < static_cast<int>(bindings_.size()); ++i) {
        AudioSource* s = bindings_[i].source.get();
        if (!s) continue;
        // The mix clears this flag when a clip runs out, and this is where the source learns of
        // it.
        if (!voices[i].playing) {
            s->Stop();
            Release(i, voices);
            continue;
        }
        s->position_ = voices[i].position;
    }
}

void AudioSystem::Release(int slot, std::span<Voice> voices) {
    bindings_[slot] = {};
    voices[slot] = {};
}

}  // namespace engine
