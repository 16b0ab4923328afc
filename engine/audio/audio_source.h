#pragma once
// A component that plays one clip at a time through the audio system.
//
// Rules, as engines usually have them:
// - Play starts the clip from its beginning (again, if it was playing). It does nothing while
//   the source is not active and enabled, or has no clip.
// - Disabling the source, deactivating its object or destroying it stops it; enabling it again
//   does not resume. A source with playOnAwake plays from the start each time it becomes
//   active and enabled (also when first added, if its settings already name a clip).
// - Changing the clip of a playing source stops it at the end of the frame, unless Play was
//   called after the change.
// - Settings are read once per frame, at the end of the frame, and so are heard together; the
//   play state and position are read back then. Without an AudioSystem nothing advances.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

struct AudioSourceSettings {
    AudioClipPtr clip;  // what Play plays
    float volume = 1;   // 0..1, clamped when mixed
    float pitch = 1;    // playback-rate multiplier: 2 is an octave up and half as long; negative counts as 0
    bool loop = false;  // start again from the beginning instead of ending
    bool playOnAwake = false;  // play whenever the source becomes active and enabled
    bool mute = false;         // silent, while the position still advances
};

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(AudioSourceSettings s) : settings(std::move(s)) {}
    // A copy takes the settings and starts stopped.
    AudioSource(const AudioSource& o) : Cloneable(o), settings(o.settings) {}

    AudioSourceSettings settings;

    void Play();
    // Stops and goes back to the start of the clip.
    void Stop();

    // From Play until Stop, disabling, or the end of a clip that does not loop.
    bool isPlaying() const { return playing_; }
    // Seconds into the clip at the last end of frame (clip time: at pitch 2 it runs twice as fast).
    float time() const;

    // Each time the source becomes active and enabled: plays when playOnAwake.
    void OnEnable() override;
    // Each time it stops being active and enabled (also before it is destroyed): stops.
    void OnDisable() override;
    // For the scene dump: " audio=playing volume=0.4" or " audio=stopped volume=1", then
    // " muted" when muted, so a run can be checked for what it sounds like.
    std::string DumpDetails() const override;

private:
    friend class AudioSystem;

    bool playing_ = false;
    double position_ = 0;    // clip frames, as the mixer last reported
    std::uint64_t cue_ = 0;  // counts Play calls, so the system sees a restart within a frame
};

}  // namespace engine
