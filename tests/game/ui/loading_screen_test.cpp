// The loading screen over two small scenes: the minimum display time from the start of the
// load, for loads faster and slower than it; End() early, late and never; the two bars; and a
// game scene without its main canvas. Frames run as the headless platform runs them, each
// advancing the wall clock by 1/60 s; a slow load is a game scene whose building takes wall
// time.
#include "game/ui/loading_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/analytics.h"
#include "tests/support/frame_step.h"
#include "tests/support/settings_fixture.h"

namespace {

using testing_support::kFrame;
constexpr long long kLoadStartFrame = 2;  // the screen waits one frame before it starts the load

// The game scene's level controller as far as the loading screen knows it: ready as it starts.
struct ReadyAtStart : engine::Component {
    // The controller holds no reference to the screen, so it searches the live objects. With no
    // screen alive this does nothing.
    void Start() override {
        engine().ForEachLive<LoadingScreen>([](LoadingScreen& screen) { screen.End(); });
    }
};

// Counts initialisation and drops progression and design events.
struct CountingAnalytics : services::Analytics {
    int initialized = 0;
    void Initialize() override { ++initialized; }
    void AddProgressionEvent(const services::ProgressionEvent&) override {}
    void AddDesignEvent(const services::DesignEvent&) override {}
};

class LoadingScreenTest : public testing_support::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        services::Analytics::SetInstance(analytics);
        engine.RegisterScene(LoadingScreen::kLoadingSceneIndex, "Loading", [](engine::Scene& s) {
            auto& o = s.CreateObject("LoadingCanvas");
            // Inactive while it is put together, so the screen does not start working before both
            // bars are assigned. It is switched on as the last step.
            o.SetActive(false);
            o.AddComponent<engine::Canvas>();
            auto& screen = o.AddComponent<LoadingScreen>();
            screen.fillbar = o.CreateChild("Fillbar").AddComponent<engine::Image>().handle<engine::Image>();
            screen.fillbar2 = o.CreateChild("Fillbar2").AddComponent<engine::Image>().handle<engine::Image>();
            for (auto* bar : {screen.fillbar.get(), screen.fillbar2.get()}) bar->fillAmount = 0;
            o.SetActive(true);
        });
        // Captures the fixture and not its values, so flags a test changes after SetUp still
        // apply.
        engine.RegisterScene(LoadingScreen::kGameSceneIndex, "Game", [this](engine::Scene& s) {
            // The time passes inside the engine's step. A build of 5 s therefore uses up the whole
            // minimum within a single frame.
            engine::WallClock::Advance(loadSeconds);  // what building the scene takes
            builtFrame = frame;
            // The loading scene must still be alive here, as Screen() is dereferenced. The value
            // read is the progress just before the game scene appears.
            valueWhenBuilt = Screen()->value;
            auto& ui = s.CreateObject("CarpetUI");
            // Without the tag the screen cannot find the canvas, while MainCanvas() below still
            // can, since it goes by the object's name.
            if (withMainCanvas) ui.SetTag(LoadingScreen::kMainCanvasTag);
            ui.AddComponent<engine::Canvas>();
            if (readyAtStart) s.CreateObject("CarpetManagement").AddComponent<ReadyAtStart>();
        });
    }
    void TearDown() override {
        services::Analytics::SetInstance(nullptr);
        SettingsTest::TearDown();
    }

    void Boot() {
        engine.Boot(LoadingScreen::kLoadingSceneIndex);
        // Only the start reading is cleared; the frame count and the reveal records stay as they
        // are, so a test boots once.
        loadStartMillis.reset();
    }
    // One frame; false once the loading scene has gone.
    bool Frame() {
        ++frame;
        // The clock moves before the step, so the reading taken in the start frame equals the time
        // the screen sees when it begins the load in that step.
        engine::WallClock::Advance(kFrame);
        if (frame == kLoadStartFrame) loadStartMillis = engine::WallClock::NowMillis();
        engine.Step(kFrame);
        // Looked at after the step, so a reveal counts for the frame in which it happened. Once
        // set, revealedFrame blocks later overwriting.
        if (const engine::Canvas* canvas = MainCanvas(); canvas && canvas->enabled() && !revealedFrame) {
            revealedFrame = frame;
            revealedAfterMillis = engine::WallClock::NowMillis() - *loadStartMillis;
        }
        return engine.GetSceneByBuildIndex(LoadingScreen::kLoadingSceneIndex) != nullptr;
    }
    // Carries on after the loading scene has gone, as the result of Frame() is ignored. Four
    // seconds give 240 frames.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }

    LoadingScreen* Screen() const {
        LoadingScreen* found = nullptr;
        engine.ForEachLive<LoadingScreen>([&](LoadingScreen& s) { found = &s; });
        return found;
    }
    // Null while the game scene is not loaded, and also if it lacks the root object or its canvas.
    engine::Canvas* MainCanvas() const {
        auto* game = engine.GetSceneByBuildIndex(LoadingScreen::kGameSceneIndex);
        auto* ui = game ? game->FindRoot("CarpetUI") : nullptr;
        return ui ? ui->GetComponent<engine::Canvas>() : nullptr;
    }

    std::shared_ptr<CountingAnalytics> analytics = std::make_shared<CountingAnalytics>();
    engine::Engine engine;
    float loadSeconds = 0;
    bool readyAtStart = true;
    bool withMainCanvas = true;
    long long frame = 0;
    long long builtFrame = -1;
    // Below any real progress, so a builder that never ran would fail the held-back check.
    float valueWhenBuilt = -1;
    std::optional<std::int64_t> loadStartMillis;
    std::optional<long long> revealedFrame;
    std::int64_t revealedAfterMillis = -1;
};

// The expected time is the larger of the three-second minimum and the load itself: a load of 1 s
// gives 3000, one of 5 s gives 5000.
struct LoadCase {
    float loadSeconds;
    std::int64_t revealedAfterAtLeast;  // milliseconds from the load's start
};

class LoadTimes : public LoadingScreenTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTimes, TheGameIsRevealedThreeSecondsAfterTheLoadStartOrOnceLoadedIfLater) {
    loadSeconds = GetParam().loadSeconds;
    Boot();
    // Ends when the loading scene is gone. The limit of 600 frames, ten seconds of steps, keeps a
    // reveal that never comes from hanging the test.
    while (Frame() && frame < 600) {
        // From the moment the game scene is there until the reveal, its canvas stays hidden.
        if (const engine::Canvas* canvas = MainCanvas(); canvas && !revealedFrame) {
            ASSERT_FALSE(canvas->enabled()) << "frame " << frame;
        }
    }
    // Must be fatal, because the checks below dereference revealedFrame.
    ASSERT_TRUE(revealedFrame) << "never revealed";
    EXPECT_GE(valueWhenBuilt, LoadingScreen::kHeldBackProgress) << "activation was not held back";
    // The clock reads whole milliseconds: a reading may fall a millisecond short.
    EXPECT_GE(revealedAfterMillis, GetParam().revealedAfterAtLeast - 1);
    if (GetParam().loadSeconds * 1000 < LoadingScreen::kMinimumMillis) {
        // A frame lasts 16.7 ms, so 17 allows the reveal to fall on the first frame past the
        // minimum and no later.
        EXPECT_LT(revealedAfterMillis, GetParam().revealedAfterAtLeast + 17) << "waited a frame too long";
    } else {
        // The minimum ran out while the scene was being built, so the reveal belongs to the very
        // same step.
        EXPECT_EQ(*revealedFrame, builtFrame) << "a slow load is shown as soon as it is done";
    }
    // The loading scene, the screen included, is unloaded on the next frame.
    EXPECT_EQ(frame, *revealedFrame + 1);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(MainCanvas()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadTimes,
                         ::testing::Values(LoadCase{0, 3000}, LoadCase{1, 3000}, LoadCase{2.9f, 3000},
                                           LoadCase{5, 5000}));

TEST_F(LoadingScreenTest, AtSixtyFramesASecondTheRevealComesNoEarlierThanTheHundredAndEightiethFrame) {
    Boot();
    while (Frame() && frame < 600) {
    }
    ASSERT_TRUE(revealedFrame);
    // Three seconds at 60 frames a second make 180. The one extra frame allowed below covers a
    // clock reading rounded down just short of 3000 ms.
    EXPECT_GE(*revealedFrame - kLoadStartFrame, 180);
    EXPECT_LE(*revealedFrame - kLoadStartFrame, 181);
}

TEST_F(LoadingScreenTest, EndBeforeTheGameSceneExistsStillWaitsOutTheMinimum) {
    readyAtStart = false;
    Boot();
    // This is frame 1 and the load starts in frame 2, so End() arrives before there is any load
    // and has to be remembered.
    Frame();
    Screen()->End();
    while (Frame() && frame < 600) {
    }
    ASSERT_TRUE(revealedFrame);
    EXPECT_GE(revealedAfterMillis, LoadingScreen::kMinimumMillis - 1);
    EXPECT_LT(revealedAfterMillis, LoadingScreen::kMinimumMillis + 17);
}

TEST_F(LoadingScreenTest, EndAfterTheMinimumRevealsAtTheEndOfThatFrame) {
    readyAtStart = false;
    Boot();
    RunFor(4);
    // By now the minimum is over and only End() is still outstanding.
    ASSERT_FALSE(revealedFrame);
    Screen()->End();
    // Worked out before Frame() raises the counter, so it names the frame about to run.
    const long long endFrame = frame + 1;
    Frame();
    EXPECT_EQ(revealedFrame, endFrame);
}

TEST_F(LoadingScreenTest, WithoutEndTheLoadingSceneStaysAndTheGameStaysHidden) {
    readyAtStart = false;
    Boot();
    RunFor(20);
    EXPECT_NE(Screen(), nullptr);
    // The game scene must exist here, which tells a game that is loaded but hidden from one that
    // never loaded.
    ASSERT_NE(MainCanvas(), nullptr);
    EXPECT_FALSE(MainCanvas()->enabled());
    EXPECT_FALSE(revealedFrame);
}

// The bars frame by frame until the loading scene has gone, each checked against the load's
// progress and the share of the minimum display time gone by.
class LoadingBars : public LoadingScreenTest, public ::testing::WithParamInterface<float> {};

TEST_P(LoadingBars, FillSteadilyOverTheMinimumTimeAndNeverAheadOfTheLoad) {
    loadSeconds = GetParam();
    Boot();
    std::vector<float> fills;  // fills[i] is frame i + 1
    while (Frame()) {
        const LoadingScreen* screen = Screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->fillbar->fillAmount, screen->fillbar2->fillAmount) << "frame " << frame;
        const float fill = screen->fillbar->fillAmount;
        EXPECT_LE(fill, screen->value / LoadingScreen::kHeldBackProgress + 1e-6f) << "frame " << frame;
        if (loadStartMillis) {
            const float shown = static_cast<float>(engine::WallClock::NowMillis() - *loadStartMillis) /
                                static_cast<float>(LoadingScreen::kMinimumMillis);
            EXPECT_LE(fill, shown + 1e-3f) << "frame " << frame;
        }
        fills.push_back(fill);
    }
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front(), 0);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_EQ(fills.back(), 1) << "full when the game is shown";
    if (loadSeconds < 3) {
        // A quick load does not leave the bar full while the picture waits out its time: half
        // way through the minimum it reads about half.
        ASSERT_GT(fills.size(), 170u);
        EXPECT_NEAR(fills[kLoadStartFrame + 90 - 1], 0.5f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadingBars, ::testing::Values(0.f, 5.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param > 0 ? "SlowerThanTheMinimum" : "Instant";
                         });

TEST_F(LoadingScreenTest, StartingInitialisesAnalytics) {
    Boot();
    // Booting builds the screen, but initialisation waits for its first frame.
    EXPECT_EQ(analytics->initialized, 0);
    Frame();
    EXPECT_EQ(analytics->initialized, 1);
}

TEST_F(LoadingScreenTest, AGameSceneWithoutItsMainCanvasIsLoggedAndStillReplacesTheLoadingScene) {
    withMainCanvas = false;
    // Opened before booting, so the single line expected below is the only one logged during the
    // whole load.
    engine::Log::Capture log;
    Boot();
    RunFor(4);
    EXPECT_EQ(Screen(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(LoadingScreen::kMainCanvasTag), std::string::npos) << log.Lines()[0];
}

}  // namespace
