/*
 * Checks the synthesised game sounds as plain sample data, without playing them. Nearly all tests
 * read one shared set, built on the first call to Sounds(), and reach its clips through the member
 * pointers in kClips, so one loop can compare the same clip in two sets. Level, repeatability,
 * exact bits and loop seams are checked for each table entry; the last test compares particular
 * clips with each other. The order of kClips matters, because the pinned hashes are matched to it
 * by index.
 */
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using content::BuildContentSounds;
using content::ContentSounds;
using engine::AudioClipPtr;

namespace {

struct Entry {
    const char* name;
    AudioClipPtr ContentSounds::*clip;
    bool loops;
};

// `loops` picks which seam rule a clip must meet. A clip added here also needs a row at the same
// index in `pinned` below.
const Entry kClips[] = {
    {"stage opening", &ContentSounds::stageOpening, true},
    {"stage continuation", &ContentSounds::stageContinuation, true},
    {"stage third", &ContentSounds::stageThird, true},
    {"roller tick", &ContentSounds::rollerTick, false},
    {"carpet jingle", &ContentSounds::carpetJingle, false},
};

// Built on the first call and kept for the whole run, so the tests pay for the synthesis once;
// const, because they all share it.
const ContentSounds& Sounds() {
    static const ContentSounds sounds = BuildContentSounds();
    return sounds;
}

// FNV-1a over the bits of every sample: any change to one sample changes it.
std::uint64_t SampleBits(std::span<const float> samples) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (float s : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &s, sizeof bits);
        // Takes the bytes from the low end by shifting, so the hash doesn't depend on the
        // machine's byte order: 1.0f (0x3f800000) feeds 00, 00, 80, 3f. Working on bits also tells
        // -0 from 0, which == would not.
        for (int i = 0; i < 4; ++i, bits >>= 8) hash = (hash ^ (bits & 0xffu)) * 0x100000001b3u;
    }
    return hash;
}

double Rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / s.size());
}

// Sign changes per second over [from, to) seconds: a rough measure of pitch.
double CrossingsPerSecond(const engine::AudioClip& clip, double from, double to) {
    const int a = static_cast<int>(from * clip.sampleRate()), b = static_cast<int>(to * clip.sampleRate());
    int crossings = 0;
    // Zero counts as positive, so silence has no crossings; a 440 Hz sine gives about 880 per
    // second. The range must lie inside the clip.
    for (int i = a + 1; i < b; ++i) crossings += (clip.Sample(i - 1, 0) < 0) != (clip.Sample(i, 0) < 0);
    return crossings / (to - from);
}

}  // namespace

TEST(Sounds, EveryClipIsAudibleAndWithinFullScale) {
    for (const Entry& e : kClips) {
        SCOPED_TRACE(e.name);
        const auto& clip = *(Sounds().*e.clip);
        EXPECT_EQ(clip.sampleRate(), content::kSoundSampleRate);
        EXPECT_EQ(clip.channels(), 1);
        float peak = 0;
        for (float s : clip.samples()) {
            // Must come before the peak: std::max(peak, NaN) keeps the old peak, so a NaN would
            // slip past the limits below.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.f);
        EXPECT_GT(peak, 0.2f);
        // A peak alone could be a single click: one sample of 1 in 44100 silent ones has an RMS of
        // about 0.005 and fails here.
        EXPECT_GT(Rms(clip.samples()), 0.01);
    }
}

TEST(Sounds, BuildingAgainGivesTheSameSamples) {
    const ContentSounds again = BuildContentSounds();
    for (const Entry& e : kClips) {
        SCOPED_TRACE(e.name);
        const auto& a = *(Sounds().*e.clip);
        const auto& b = *(again.*e.clip);
        // Has to stop the test on a mismatch, since std::equal below reads as many samples from b
        // as a has.
        ASSERT_EQ(a.frames(), b.frames());
        EXPECT_TRUE(std::equal(a.samples().begin(), a.samples().end(), b.samples().begin()));
        EXPECT_EQ(a.name(), b.name());
    }
}

// The samples as the game has always made them, to the bit: a faster synthesis must not change
// a note of them.
TEST(Sounds, SamplesStayTheSameToTheBit) {
    struct Pinned {
        const char* name;
        int frames;
        std::uint64_t bits;
    };
    const Pinned pinned[] = {
        {"stage_opening", 441000, 14745895086132571710u},
        {"stage_continuation", 441000, 11417853377132944322u},
        {"stage_third", 529200, 13707299798007013073u},
        {"roller_tick", 2205, 14033307725182092580u},
        {"carpet_jingle", 67914, 7217312237050584000u},
    };
    for (std::size_t i = 0; i < std::size(kClips); ++i) {
        const auto& clip = *(Sounds().*kClips[i].clip);
        SCOPED_TRACE(clip.name());
        EXPECT_EQ(clip.name(), pinned[i].name);
        EXPECT_EQ(clip.frames(), pinned[i].frames);
        EXPECT_EQ(SampleBits(clip.samples()), pinned[i].bits);
    }
}

// A loop's seam must be no rougher than the sound around it; a one-shot starts and ends at
// silence, so starting or cutting it at its end never clicks.
TEST(Sounds, LoopsWrapWithoutAClickAndOneShotsEndInSilence) {
    constexpr int kAround = 256;
    for (const Entry& e : kClips) {
        SCOPED_TRACE(e.name);
        const auto& clip = *(Sounds().*e.clip);
        const int n = clip.frames();
        if (!e.loops) {
            EXPECT_LT(std::abs(clip.Sample(0, 0)), 1e-3);
            EXPECT_LT(std::abs(clip.Sample(n - 1, 0)), 1e-3);
            continue;
        }
        float roughest = 0;
        // Walks 256 steps on each side of the loop point, with % n carrying the index over the
        // end. The seam itself (i = n - 1) is left out, or it would raise the limit it is measured
        // against.
        for (int i = n - kAround; i < n + kAround; ++i)
            if (i != n - 1)
                roughest = std::max(roughest, std::abs(clip.Sample((i + 1) % n, 0) - clip.Sample(i % n, 0)));
        const float seam = std::abs(clip.Sample(0, 0) - clip.Sample(n - 1, 0));
        EXPECT_LE(seam, 1.5f * roughest) << "seam step " << seam << ", roughest step nearby " << roughest;
        // Silence at both ends would make the seam 0 and pass the check above without proving
        // anything.
        EXPECT_GT(std::abs(clip.Sample(0, 0)) + std::abs(clip.Sample(n - 1, 0)), 1e-4f)
            << "sound carries across the seam";
    }
}

TEST(Sounds, TuneVariantsDifferAndTheJingleRises) {
    const auto& s = Sounds();
    for (const AudioClipPtr* other : {&s.stageContinuation, &s.stageThird}) {
        const bool same = (*other)->frames() == s.stageOpening->frames() &&
                          std::equal(s.stageOpening->samples().begin(), s.stageOpening->samples().end(),
                                     (*other)->samples().begin());
        EXPECT_FALSE(same) << (*other)->name();
    }
    EXPECT_GT(s.stageThird->length(), s.stageOpening->length()) << "the third stage is slower";
    const auto& jingle = *s.carpetJingle;
    // Rates per second make the two windows comparable despite their lengths (0.14 s and 0.09 s).
    // If the start gives 400, the end must exceed 600.
    EXPECT_GT(CrossingsPerSecond(jingle, 0.46, 0.6), 1.5 * CrossingsPerSecond(jingle, 0.01, 0.1));
}
