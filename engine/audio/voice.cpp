#include "engine/audio/voice.h"

#include <cmath>

namespace engine {

namespace {
// Linear interpolation between frame i0 and i1; i1 < 0 is the silence after a clip's end.
float Interpolate(const AudioClip& clip, int i0, int i1, int channel, float t) {
    float a = clip.Sample(i0, channel);
    float b = i1 < 0 ? 0.f : clip.Sample(i1, channel);
    return a + (b - a) * t;
}
}  // namespace

void RenderVoice(Voice& voice, float* stereoOut, int frames, int outputRate) {
    if (!voice.playing || !voice.clip) return;
    const AudioClip& clip = *voice.clip;
    const int n = clip.frames();
    const double step = static_cast<double>(voice.pitch) * clip.sampleRate() / outputRate;
    const bool mono = clip.channels() == 1;
    for (int f = 0; f < frames && voice.position < n; ++f) {
        const int i0 = static_cast<int>(voice.position);
        // A loop interpolates from its last frame into its first, so the seam sounds like any other step.
        const int i1 = i0 + 1 < n ? i0 + 1 : (voice.loop ? 0 : -1);
        const auto t = static_cast<float>(voice.position - i0);
        // A mono clip gives both channels the same sample, worked out once.
        const float left = voice.gain * Interpolate(clip, i0, i1, 0, t);
        stereoOut[2 * static_cast<std::ptrdiff_t>(f)] += left;
        stereoOut[2 * static_cast<std::ptrdiff_t>(f) + 1] +=
            mono ? left : voice.gain * Interpolate(clip, i0, i1, 1, t);
        voice.position += step;
        if (voice.loop && voice.position >= n) voice.position = std::fmod(voice.position, n);
    }
    // Ends in the mix that plays its last frame, so isPlaying turns false as the sound does.
    if (voice.position >= n) voice.playing = false;
}

}  // namespace engine
