#pragma once
// A scene with an audio system on the null device, and small clips whose samples are easy to
// predict.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"

namespace testing_support {

constexpr int kRate = 44100;
constexpr float kFrameSeconds = 1.f / 60.f;
constexpr int kFramesPerStep = kRate / 60;  // 735: a 1/60 s frame holds a whole number of samples

// Every frame of every channel holds `value` (per channel for stereo).
inline engine::AudioClipPtr ConstantClip(std::vector<float> frameValues, int frames, int rate = kRate) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) samples.insert(samples.end(), frameValues.begin(), frameValues.end());
    return std::make_shared<engine::AudioClip>("constant", rate, static_cast<int>(frameValues.size()),
                                               std::move(samples));
}

// A mono cosine of `cycles` whole periods over `frames`: it loops without a seam, and its loop
// point sits on a peak, where a seam handled as silence would show.
inline engine::AudioClipPtr CosineClip(int cycles, int frames) {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i) samples[i] = std::cos(2 * std::numbers::pi * cycles * i / frames);
    return std::make_shared<engine::AudioClip>("cosine", kRate, 1, std::move(samples));
}

class AudioTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("audio");
    engine::AudioSystem& audio =
        engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
    engine::NullAudioDevice& device = static_cast<engine::NullAudioDevice&>(audio.device());

    engine::AudioSource& AddSource(engine::AudioSourceSettings s) {
        return scene.CreateObject("source").AddComponent<engine::AudioSource>(std::move(s));
    }
    void Frame() { engine.Step(kFrameSeconds); }
    // Left-channel samples of the last frame's mix.
    std::vector<float> LastLeft() const {
        std::vector<float> left;
        auto mix = device.LastMix();
        for (std::size_t i = 0; i < mix.size(); i += 2) left.push_back(mix[i]);
        return left;
    }
};

}  // namespace testing_support
