// The stage music over a whole level: the clips each stage event picks, the hand-over from the
// opening to its continuation, the roller's progress sound, the end jingle, and the sound
// switch at start and later. The level is built as the game builds it, with short clips and a
// silent audio device, so sources advance and end as they would on a speaker.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using testing_support::LevelTest;

constexpr int kRate = 1000;
constexpr int kOpeningFrames = 60;  // the opening clip lasts one second
// Frames from the controller's start until the music has subscribed (three ends of frame).
constexpr int kSubscribed = 4;

engine::AudioClipPtr Clip(const std::string& name, float seconds) {
    return std::make_shared<engine::AudioClip>(
        name, kRate, 1, std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.25f));
}

class AudioManagementTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine->AddSystem<engine::AudioSystem>(*engine, std::make_unique<engine::NullAudioDevice>());
    }

    // Builds the level as the game does, gives the music its clips and runs until it listens.
    void BuildWithMusic(bool rounded) {
        BuildWorld(rounded);
        AudioManagement& m = music();
        m.Stage1_Start = Clip("opening", 1);
        m.Stage1_Continue = Clip("continuation", 2);
        m.Stage3_Continue = Clip("third", 2);
        m.Stage3_Alt = Clip("tick", 0.05f);
        m.LevelEnd = Clip("jingle", 0.5f);
        Frames(kSubscribed);
    }

    AudioManagement& music() { return *level->show.audioManagement; }
    engine::AudioSource& source() { return *music().source; }
    engine::AudioSource& jingle() { return *music().cameraSource; }
    std::string ClipName() { return source().settings.clip ? source().settings.clip->name() : "none"; }
    void Skip(int stages) {
        for (int i = 0; i < stages; ++i) level->OnClick();
        Frames(1);
    }
};

// What the music source holds and does.
struct Heard {
    const char* clip;
    float pitch, volume;
    bool playing;
};

void ExpectHeard(const engine::AudioSource& s, const Heard& want) {
    EXPECT_EQ(s.settings.clip ? s.settings.clip->name() : "none", want.clip);
    EXPECT_FLOAT_EQ(s.settings.pitch, want.pitch);
    EXPECT_FLOAT_EQ(s.settings.volume, want.volume);
    EXPECT_TRUE(s.settings.loop);  // the stage music always loops
    EXPECT_EQ(s.isPlaying(), want.playing);
}

struct StageCase {
    bool rounded;
    int skips;         // stages skipped before the opening clip ends
    Heard now;         // right after the last skip
    Heard handedOver;  // once the opening's length has passed
};

void PrintTo(const StageCase& c, std::ostream* os) {
    *os << (c.rounded ? "rounded" : "square") << ", " << c.skips << " skips";
}

class StageMusicTest : public AudioManagementTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageMusicTest, EachStageEventSetsTheMusicAndTheHandOverOnlyFollowsTheFirstTwo) {
    const StageCase& c = GetParam();
    BuildWithMusic(c.rounded);
    Skip(c.skips);
    {
        SCOPED_TRACE("after the skips");
        ExpectHeard(source(), c.now);
    }
    Frames(kOpeningFrames);
    SCOPED_TRACE("after the opening's length");
    ExpectHeard(source(), c.handedOver);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageMusicTest,
    ::testing::Values(
        // The opening hands over to its continuation, which loops.
        StageCase{false, 0, {"opening", 1, 1, true}, {"continuation", 1, 1, true}},
        // The second stage plays the opening again, lower; the continuation keeps the pitch.
        StageCase{false, 1, {"opening", 0.7f, 1, true}, {"continuation", 0.7f, 1, true}},
        // A third stage reached before the hand-over prevents it: silence on a square carpet...
        StageCase{false, 2, {"opening", 1, 1, false}, {"opening", 1, 1, false}},
        // ...the quieter third-stage loop on a rounded one.
        StageCase{true, 2, {"third", 1, 0.4f, true}, {"third", 1, 0.4f, true}}));

TEST_F(AudioManagementTest, RollerStageIsSilentBetweenOneShortSoundPerTenth) {
    BuildWithMusic(/*rounded=*/false);
    Skip(2);
    ASSERT_EQ(cleaner().GetStage(), 2);
    // Listens after the music, so it sees what each tenth did to the source.
    int tenths = 0, restarts = 0;
    cleaner().OnStageChange.Subscribe([&](std::int32_t stage) {
        if (stage != 4) return;
        ++tenths;
        restarts += source().isPlaying() && source().time() == 0 && ClipName() == "tick";
    });
    int framesHeard = 0;
    for (float x = -17.6f; x > -30.1f; x -= 0.2f) {
        carrier().SetPosition({x, 1.31f, 6.54f});
        Frames(1);
        framesHeard += source().isPlaying();
    }
    EXPECT_EQ(tenths, 10);
    EXPECT_EQ(restarts, tenths);
    EXPECT_FALSE(source().settings.loop);
    EXPECT_FLOAT_EQ(source().settings.pitch, 1);
    EXPECT_FLOAT_EQ(source().settings.volume, 1);
    // 0.05 s a tick: a few frames each, never the whole sweep.
    EXPECT_GT(framesHeard, 0);
    EXPECT_LE(framesHeard, 4 * tenths);
    Frames(10);
    EXPECT_FALSE(source().isPlaying());
}

// "sound_enabled" at start, and switched while the first stage plays; the carpet is rounded so
// that music still plays when the carpet ends.
struct SoundCase {
    bool atStart;
    std::optional<bool> later;  // switched to this during the first stage
    bool playingAtStart, playingAfterSwitch, playingInSecondStage, jingle;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << "sound " << c.atStart;
    if (c.later) *os << " then " << *c.later;
}

class SoundSwitchTest : public AudioManagementTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSwitchTest, BothSourcesFollowTheSoundSetting) {
    const SoundCase& c = GetParam();
    settings().setValue("sound_enabled", c.atStart);  // as a saved row restores it
    BuildWithMusic(/*rounded=*/true);
    EXPECT_EQ(source().enabled(), c.atStart);
    EXPECT_EQ(jingle().enabled(), c.atStart);
    EXPECT_EQ(source().isPlaying(), c.playingAtStart);
    EXPECT_EQ(ClipName(), "opening");  // set whether heard or not
    const bool on = c.later.value_or(c.atStart);
    if (c.later) settings().setValue("sound_enabled", *c.later);
    Frames(1);
    EXPECT_EQ(source().enabled(), on);
    EXPECT_EQ(jingle().enabled(), on);
    EXPECT_EQ(source().isPlaying(), c.playingAfterSwitch);

    Skip(1);
    EXPECT_EQ(source().isPlaying(), c.playingInSecondStage);
    EXPECT_FLOAT_EQ(source().settings.pitch, 0.7f);  // the next play after switching on uses it
    Skip(2);                                         // the end of the carpet
    ASSERT_TRUE(popup().IsOpen());
    EXPECT_FALSE(source().isPlaying());
    ASSERT_TRUE(jingle().settings.clip);
    EXPECT_EQ(jingle().settings.clip->name(), "jingle");
    EXPECT_FALSE(jingle().settings.loop);
    EXPECT_EQ(jingle().isPlaying(), c.jingle);
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchTest,
                         ::testing::Values(SoundCase{true, std::nullopt, true, true, true, true},
                                           // A saved "False" is silent from the first frame.
                                           SoundCase{false, std::nullopt, false, false, false, false},
                                           // Switching on plays nothing until the next stage starts.
                                           SoundCase{false, true, false, false, true, true},
                                           // Switching off stops the music at once.
                                           SoundCase{true, false, true, false, false, false}));

// "music_enabled" mutes the music, saved or switched, through every stage; the music keeps its
// place meanwhile, and the jingle is not music.
TEST_F(AudioManagementTest, TheMusicSwitchMutesOnlyTheMusicAndSwitchingBackResumesIt) {
    settings().setValue("music_enabled", false);  // as a saved row restores it
    BuildWithMusic(/*rounded=*/true);
    EXPECT_TRUE(source().settings.mute);
    EXPECT_TRUE(source().isPlaying());
    Skip(1);
    EXPECT_TRUE(source().settings.mute) << "a new stage does not bring the music back";
    Frames(10);
    settings().setValue("music_enabled", true);
    EXPECT_FALSE(source().settings.mute);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_GT(source().time(), 0) << "resumed, not restarted";
    settings().setValue("music_enabled", false);
    Skip(2);
    ASSERT_TRUE(popup().IsOpen());
    EXPECT_TRUE(jingle().isPlaying());
    EXPECT_FALSE(jingle().settings.mute);
}

TEST_F(AudioManagementTest, NextCarpetRestartsTheOpeningAndCancelsTheOldHandOver) {
    BuildWithMusic(/*rounded=*/true);
    Frames(kOpeningFrames / 2);
    Skip(3);
    ASSERT_TRUE(popup().IsOpen());
    popup().Click();  // the next carpet is square
    Frames(1);
    ExpectHeard(source(), {"opening", 1, 1, true});
    // The first carpet's hand-over would have fired by now.
    Frames(kOpeningFrames / 2 + 5);
    EXPECT_EQ(ClipName(), "opening");
    Frames(kOpeningFrames / 2);
    ExpectHeard(source(), {"continuation", 1, 1, true});
}

}  // namespace
