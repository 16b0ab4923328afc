#pragma once
// One clip playing in the mixer. The main thread sets everything but the play state and
// position, which the mixing thread advances; both sides touch a voice only under the mixer's
// lock.
#include "engine/audio/audio_clip.h"

namespace engine {

struct Voice {
    AudioClipPtr clip;     // null while the slot is free; held here so the clip outlives its mixing
    float gain = 1;        // the source's volume, 0 when muted
    float pitch = 1;       // playback-rate multiplier, never negative
    bool loop = false;     // wraps to the start instead of ending
    bool playing = false;  // cleared by the mixing thread when a clip that does not loop ends
    double position = 0;   // in clip frames from its start, fractional between samples
};

// Adds `frames` stereo frames of the voice to `stereoOut` (interleaved) at `outputRate`,
// resampling linearly, and advances its position; a voice that is not playing adds nothing.
void RenderVoice(Voice& voice, float* stereoOut, int frames, int outputRate);

}  // namespace engine
