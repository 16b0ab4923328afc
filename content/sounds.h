#pragma once
// The game's sounds, synthesised rather than recorded: every run builds the same samples.
// Mono, 44100 Hz, peaks well below full scale. The looping clips wrap without a seam.
#include <future>

#include "engine/audio/audio_clip.h"

namespace content {

inline constexpr int kSoundSampleRate = 44100;

struct ContentSounds {
    engine::AudioClipPtr stageOpening;       // the first stage's opening music: C major, 96 bpm; loops
    engine::AudioClipPtr stageContinuation;  // follows the opening: G major, same tempo; loops
    engine::AudioClipPtr stageThird;    // the third stage of rounded carpets: D major, 80 bpm, softer; loops
    engine::AudioClipPtr rollerTick;    // a short click at each tenth of the roller's sweep
    engine::AudioClipPtr carpetJingle;  // a rising arpeggio when a carpet is finished
};

ContentSounds BuildContentSounds();

// Starts BuildContentSounds beside the main thread, for a start-up that is busy elsewhere (a
// graphics platform coming up); the next MakeContentSounds takes what it started.
void BuildContentSoundsAhead();
// BuildContentSounds beside the calling thread: the one started ahead, or a new one.
std::future<ContentSounds> MakeContentSounds();

}  // namespace content
