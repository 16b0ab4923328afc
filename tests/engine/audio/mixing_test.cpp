/*
 * Checks what the mixer puts out, sample by sample, for volumes, pitch, looping, pausing, 16-bit
 * output and very long frames. Most tests add sources to the fixture's scene, start them, step the
 * engine a frame and then read the null device's last mix. Constant and cosine clips keep the
 * expected value of a sample computable by hand. The 16-bit test fills a Mixer's voices directly,
 * and the malformed clip test needs neither mixer nor engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/mixer.h"
#include "tests/engine/audio/audio_fixture.h"

using engine::AudioSourceSettings;
using namespace testing_support;

TEST_F(AudioTest, SourcesSumWithTheirVolumesAndTheMasterVolume) {
    struct Case {
        float master;
        float heardAs;  // what the master volume comes out as after clamping
    };
    // Volumes outside 0 to 1 are clamped, so 2 is heard as 1 and -1 as silence, not as an inverted
    // wave.
    const Case cases[] = {{1, 1}, {0.5f, 0.5f}, {0, 0}, {2, 1}, {-1, 0}};
    // The mono clip reaches both sides at 0.2 * 0.5 = 0.1, the stereo clip gives 0.3 left and 0.2
    // right, and the muted one adds nothing. At master 0.5 that makes 0.2 left and 0.15 right.
    AddSource({.clip = ConstantClip({0.2f}, kRate), .volume = 0.5f, .loop = true}).Play();
    AddSource({.clip = ConstantClip({0.3f, 0.2f}, kRate), .loop = true}).Play();
    AddSource({.clip = ConstantClip({0.5f}, kRate), .loop = true, .mute = true}).Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master);
        audio.SetMasterVolume(c.master);
        Frame();
        EXPECT_FLOAT_EQ(audio.masterVolume(), c.heardAs);
        auto mix = device.LastMix();
        ASSERT_EQ(mix.size(), 2u * kFramesPerStep);
        // The mix is interleaved, left then right. The first sample is checked too, so a gradual
        // fade to the new master volume would fail.
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            ASSERT_NEAR(mix[i], (0.1f + 0.3f) * c.heardAs, 1e-6) << "left, frame " << i / 2;
            ASSERT_NEAR(mix[i + 1], (0.1f + 0.2f) * c.heardAs, 1e-6) << "right, frame " << i / 2;
        }
    }
}

TEST_F(AudioTest, PitchAndClipRateScaleHowLongAClipIsHeard) {
    struct Case {
        int clipRate;
        float pitch;
        int heardFrames;
    };
    constexpr int n = 4410;
    // A pitch of 2 uses up 4410 samples in 2205 outputs; half the pitch or half the clip rate
    // stretches them to 8820. These are 3 and 12 whole frames of 735.
    const Case cases[] = {{kRate, 1, n}, {kRate, 2, n / 2}, {kRate, 0.5f, 2 * n}, {kRate / 2, 1, 2 * n}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.clipRate << " pitch " << c.pitch);
        auto& source = AddSource({.clip = ConstantClip({0.5f}, n, c.clipRate), .pitch = c.pitch});
        source.Play();
        int heard = 0;
        // The longest case needs 12 frames; the limit of 60 only keeps a source that never ends
        // from hanging the test. Earlier sources stay in the scene, so they must be silent for the
        // count to hold.
        for (int frame = 0; frame < 60 && source.isPlaying(); ++frame) {
            Frame();
            for (float s : LastLeft()) heard += s != 0;
        }
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(heard, c.heardFrames);
        Frame();
        EXPECT_EQ(device.LastPeak(), 0) << "nothing after the end";
    }
}

TEST_F(AudioTest, LoopWrapsWithoutASeam) {
    constexpr int n = 1000, cycles = 5;
    constexpr double pitch = 1.5;
    auto& source =
        AddSource({.clip = CosineClip(cycles, n), .pitch = static_cast<float>(pitch), .loop = true});
    source.Play();
    long long outFrame = 0;
    for (int frame = 0; frame < 8; ++frame) {  // about 8 wraps, each landing between samples
        Frame();
        for (float s : LastLeft()) {
            // The position comes from the running output count, so no error adds up. At a wrap it
            // goes from 999 to 1000.5, which is 0.5 in the next round. Linear interpolation is off
            // by at most about 0.00012 here, the nearest sample by up to about 0.016, so the
            // tolerance tells them apart.
            double clipPos = std::fmod(outFrame++ * pitch, n);
            ASSERT_NEAR(s, std::cos(2 * std::numbers::pi * cycles * clipPos / n), 1e-3)
                << "output frame " << outFrame;
        }
    }
    EXPECT_TRUE(source.isPlaying());
    // After 8 * 735 = 5880 outputs the clip position is 8820, or 820 within the loop: time()
    // counts from the loop's start, not from Play().
    EXPECT_NEAR(source.time(), std::fmod(outFrame * pitch, n) / kRate, 1e-6);
}

TEST(Mixer, SixteenBitOutputRoundsAndClips) {
    struct Case {
        float first, second;  // two voices' constant levels
        std::int16_t expected;
    };
    // Full scale is 32767 both ways: 0.25 + 0.25 gives 16383.5, rounded to 16384, while a sum of
    // 1.5 stops at 32767 instead of wrapping to a negative value.
    const Case cases[] = {{0.25f, 0.25f, 16384},
                          {1, 0, 32767},
                          {-1, 0, -32767},
                          {0.75f, 0.75f, 32767},
                          {-0.75f, -0.75f, -32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " + " << c.second);
        engine::Mixer mixer(kRate);
        {
            // The inner scope ends `locked` before Mix runs on this same thread. Clips of 4000
            // frames outlast the 1500 mixed, so no voice runs dry.
            auto locked = mixer.Lock();
            locked.voices[0] = {.clip = ConstantClip({c.first}, 4000), .playing = true};
            locked.voices[1] = {.clip = ConstantClip({c.second}, 4000), .playing = true};
        }
        std::vector<std::int16_t> out(2 * 1500);  // longer than one internal chunk
        mixer.Mix(out.data(), 1500);
        for (std::int16_t s : out) ASSERT_EQ(s, c.expected);
    }
}

TEST(AudioClip, RejectsMalformedSamples) {
    struct Case {
        int rate, channels;
        std::size_t samples;
        const char* reason;
    };
    // Each case breaks one rule only: 9 samples do divide into 3 channels, so just the channel
    // count is wrong there, while 5 samples in stereo leave half a frame.
    const Case cases[] = {{0, 1, 10, "sample rate"},
                          {kRate, 3, 9, "channels"},
                          {kRate, 1, 0, "no samples"},
                          {kRate, 2, 5, "whole number of frames"}};
    for (const Case& c : cases) {
        try {
            engine::AudioClip clip("bad", c.rate, c.channels, std::vector<float>(c.samples));
            ADD_FAILURE() << c.reason << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'bad'"), std::string::npos) << e.what();
        }
    }
}

TEST_F(AudioTest, APauseHoldsEverySoundWhereItStands) {
    constexpr int n = 3 * kFramesPerStep;
    auto& source = AddSource({.clip = ConstantClip({0.5f}, n)});
    source.Play();
    Frame();
    audio.SetPaused(true);
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        // Silence alone isn't enough: had the position moved on, ten paused frames would have used
        // up the three-frame clip and the count below would be 0.
        ASSERT_EQ(device.LastPeak(), 0) << "paused frame " << frame;
    }
    EXPECT_TRUE(source.isPlaying());
    audio.SetPaused(false);
    int heard = 0;
    for (int frame = 0; frame < 10 && source.isPlaying(); ++frame) {
        Frame();
        for (float s : LastLeft()) heard += s != 0;
    }
    EXPECT_EQ(heard, n - kFramesPerStep) << "the rest of the clip, from where it stood";
}

// A frame of ten minutes (the longest a script may give) mixes every sample of it, a chunk at a
// time, and a looping sound goes on where it should.
TEST_F(AudioTest, ALongFrameIsMixedWholeInBoundedChunks) {
    engine::AudioSourceSettings s;
    s.clip = testing_support::ConstantClip({0.5f}, 1000);
    s.loop = true;
    s.playOnAwake = true;
    AddSource(std::move(s));
    engine.Step(600.f);
    // 26,460,000 frames, which as stereo floats would take over 200 MB if mixed into one buffer;
    // LastMix holds no more than one chunk. The clip lasts about 0.02 s, so sound at the end shows
    // that it still loops.
    EXPECT_EQ(device.FramesMixed(), 600LL * testing_support::kRate);
    EXPECT_LE(device.LastMix().size(), 2u * engine::NullAudioDevice::kChunkFrames);
    EXPECT_GT(device.LastPeak(), 0.f);
}
