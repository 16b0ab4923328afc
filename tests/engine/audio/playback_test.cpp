/*
 * Checks when a source starts, stops, restarts or is refused, judged both by its own state and by
 * the peak of the device's last mix. Tests change a source, step the engine and only then look at
 * the result, since a mix is produced per step. Distinct constant levels show which clips are
 * sounding, and the playback time tells a restart from a resume. One test builds its own engine
 * with two voices to run out of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/audio/audio_fixture.h"

using engine::AudioSource;
using namespace testing_support;

namespace {
// The clip time one step covers at pitch 1: 735 / 44100, or 1/60 s.
constexpr float kOneFrame = static_cast<float>(kFramesPerStep) / kRate;
}

TEST_F(AudioTest, StoppingDisablingAndDestroyingSilence) {
    // The action also receives the engine because destroying an object goes through it rather than
    // through the source.
    struct Case {
        const char* name;
        std::function<void(engine::Engine&, AudioSource&)> act;
        bool stillPlaying;
    };
    const Case cases[] = {
        {"Stop", [](engine::Engine&, AudioSource& s) { s.Stop(); }, false},
        {"disable", [](engine::Engine&, AudioSource& s) { s.SetEnabled(false); }, false},
        {"deactivate object", [](engine::Engine&, AudioSource& s) { s.gameObject().SetActive(false); },
         false},
        {"destroy", [](engine::Engine& e, AudioSource& s) { e.Destroy(s.gameObject()); }, false},
        {"mute", [](engine::Engine&, AudioSource& s) { s.settings.mute = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& source = AddSource({.clip = ConstantClip({0.5f}, kRate), .loop = true});
        // Taken before the action, because destroying the object leaves the reference unusable.
        // The handle then tests false, and later checks go through it.
        auto handle = source.handle<AudioSource>();
        source.Play();
        Frame();
        // Proves the source was audible first, so the silence afterwards is the action's doing.
        ASSERT_GT(device.LastPeak(), 0);
        c.act(engine, source);
        Frame();
        EXPECT_EQ(device.LastPeak(), 0);
        if (!handle) continue;  // destroyed: nothing left to ask
        EXPECT_EQ(handle->isPlaying(), c.stillPlaying);
        if (c.stillPlaying) {
            // One step before muting and one after: a muted source still advances.
            EXPECT_NEAR(handle->time(), 2 * kOneFrame, 1e-6) << "keeps its place while silent";
            handle->Stop();
        }
    }
}

TEST_F(AudioTest, EnablingAgainPlaysOnlyWithPlayOnAwake) {
    for (bool playOnAwake : {false, true}) {
        SCOPED_TRACE(playOnAwake);
        auto& source =
            AddSource({.clip = ConstantClip({0.5f}, kRate), .loop = true, .playOnAwake = playOnAwake});
        source.Play();
        // Ten steps put the source well into the clip. A resumed source would then show about 11
        // steps of time, while one started afresh shows a single step.
        for (int i = 0; i < 10; ++i) Frame();
        source.SetEnabled(false);
        // Running a step while disabled keeps the two changes apart, so the source really spends a
        // frame switched off.
        Frame();
        source.SetEnabled(true);
        Frame();
        EXPECT_EQ(source.isPlaying(), playOnAwake);
        EXPECT_NEAR(source.time(), playOnAwake ? kOneFrame : 0, 1e-6) << "from the start, never resumed";
        source.Stop();
    }
}

// The first three sources each lack one condition: enabled, active, or having a clip. They share
// one step, so a zero peak shows that none of them was heard.
TEST_F(AudioTest, PlayNeedsAnActiveEnabledSourceWithAClip) {
    auto& disabled = AddSource({.clip = ConstantClip({0.5f}, kRate)});
    disabled.SetEnabled(false);
    disabled.Play();
    auto& inactive = AddSource({.clip = ConstantClip({0.5f}, kRate)});
    inactive.gameObject().SetActive(false);
    inactive.Play();
    auto& empty = AddSource({});
    empty.Play();
    Frame();
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_FALSE(inactive.isPlaying());
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(device.LastPeak(), 0);

    auto& awake = AddSource({.clip = ConstantClip({0.5f}, kRate), .playOnAwake = true});
    Frame();
    EXPECT_TRUE(awake.isPlaying()) << "settings given when added are enough to play on awake";
    EXPECT_FLOAT_EQ(device.LastPeak(), 0.5f);
}

TEST_F(AudioTest, PlayRestartsAndAChangedClipStopsUnlessPlayed) {
    auto& source = AddSource({.clip = ConstantClip({0.25f}, kRate), .loop = true});
    source.Play();
    for (int i = 0; i < 10; ++i) Frame();
    // Calling Play on a source already playing must rewind it: the time afterwards is one step,
    // not eleven.
    source.Play();
    Frame();
    EXPECT_NEAR(source.time(), kOneFrame, 1e-6) << "Play starts again from the beginning";

    source.settings.clip = ConstantClip({0.5f}, kRate);
    // Changing the clip and playing it before the next step counts as a fresh start, so the new
    // level of 0.5 is heard.
    source.Play();
    Frame();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(device.LastPeak(), 0.5f) << "the new clip, played after the change";

    // The same change without Play stops the source at the next step; it neither switches to the
    // new clip nor finishes the old one.
    source.settings.clip = ConstantClip({0.75f}, kRate);
    Frame();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device.LastPeak(), 0);
}

TEST(AudioVoices, SourcesBeyondTheVoiceCountAreLoggedAndNotPlayed) {
    // Declared before the engine so that it is already capturing when a source is turned away.
    engine::Log::Capture log;
    engine::Engine e;
    auto& scene = e.CreateScene("audio");
    // The final argument limits the system to two voices, one fewer than the sources created
    // below.
    auto& audio = e.AddSystem<engine::AudioSystem>(e, std::make_unique<engine::NullAudioDevice>(), kRate, 2);
    auto& device = static_cast<engine::NullAudioDevice&>(audio.device());
    std::vector<AudioSource*> sources;
    // Every combination of these levels has a different sum, so the peak identifies who is
    // playing: 0.3 is the first two, 0.6 the last two.
    for (float level : {0.1f, 0.2f, 0.4f}) {
        sources.push_back(&scene.CreateObject("s").AddComponent<AudioSource>(
            engine::AudioSourceSettings{.clip = ConstantClip({level}, kRate), .loop = true}));
        sources.back()->Play();
    }
    e.Step(kFrameSeconds);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_FALSE(sources[2]->isPlaying());
    EXPECT_FLOAT_EQ(device.LastPeak(), 0.3f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("all 2 voices are busy"), std::string::npos) << log.Lines()[0];

    // Stopping the first source frees a voice before the third asks again; the second plays on
    // throughout.
    sources[0]->Stop();
    sources[2]->Play();
    e.Step(kFrameSeconds);
    EXPECT_FLOAT_EQ(device.LastPeak(), 0.6f) << "a freed voice is taken by the next Play";
}

TEST_F(AudioTest, TheSceneDumpSaysWhetherASourcePlaysHowLoudAndWhetherItIsMuted) {
    auto& source = AddSource({.clip = ConstantClip({0.5f}, kRate), .volume = 0.4f, .loop = true});
    EXPECT_EQ(source.DumpDetails(), " audio=stopped volume=0.4");
    source.Play();
    // Muting does not change the reported state: the dump still says playing, with the set volume,
    // and adds the word muted at the end.
    source.settings.mute = true;
    Frame();
    EXPECT_EQ(source.DumpDetails(), " audio=playing volume=0.4 muted");
}
