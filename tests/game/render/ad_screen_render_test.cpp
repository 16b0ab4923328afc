// What a person sees of the ads in the game, drawn offscreen: on the second carpet the banner
// strip along the bottom, then a rewarded video over the whole game with its countdown and
// close button, and the game back once the video is closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/ui_event_system.h"
#include "game/ads/ad_screen.h"
#include "game/ads/mediation_ads_management.h"
#include "game/ads/reward_ad_request.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"
#include "tests/engine/platform/render_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Color32;
using engine::Vec2;

class Requester final : public Tarnwick::Utils::Ads::RewardAdRequest {
public:
    std::vector<std::string> heard;
    void OnAdWatched() override { heard.emplace_back("watched"); }
    void OnAdClosed() override { heard.emplace_back("closed"); }
};

class AdScreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(1);
        engine.AddSystem<engine::Input>().AddSource(fingers);
        engine.AddSystem<engine::UiEventSystem>(engine);
        engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
        Scenes::RegisterGame(engine);
        engine.Boot(Scenes::kGame);
        // As the app draws offscreen.
        renderer = &engine.AddSystem<engine::GlRenderer>(engine, platform, engine::GlyphAtlas::kDefaultFont,
                                                         engine::GlRenderer::Drawing::OnlyCapturedMadeAside);
        // The player is on the second carpet, so the banner comes as soon as the units are made.
        Tarnwick::Utils::Config::Settings::Instance().setValue(Tarnwick::Utils::Config::Keys::kPlayerCarpet,
                                                               1);
        engine.ForEachLive<Tarnwick::Utils::Ads::Mediation::AdsManagement>(
            [&](auto& m) { manager = m.IsActive() ? &m : manager; });
        engine.ForEachLive<Tarnwick::Utils::Ads::AdScreen>([&](auto& s) { screen = &s; });
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(screen, nullptr);
    }

    void Frames(int n) { engine::RunFrameLoop(engine, platform, n); }
    void Tap(Vec2 reference) {
        fingers->FingerDown(0, engine::ReferenceToScreen(reference));
        Frames(1);
        fingers->FingerUp(0, engine::ReferenceToScreen(reference));
        Frames(1);
    }
    static ::testing::AssertionResult RegionAt(const engine::Screenshot& image, Vec2 reference, Color32 want,
                                               int tolerance = 3) {
        const Vec2 s = engine::ReferenceToScreen(reference);
        return testing_support::RegionNear(image, static_cast<int>(s.x), static_cast<int>(s.y), want,
                                           tolerance);
    }
    static void Keep(const engine::Screenshot& image, const std::string& name) {
        if (const char* keep = std::getenv("CARPET_KEEP_SHOTS"))
            engine::WritePng(image, std::string(keep) + "/" + name);
    }

    testing_support::TempDataDir dir;
    engine::SdlPlatform platform{testing_support::Offscreen()};
    engine::Engine engine;
    std::shared_ptr<engine::FingerQueue> fingers = std::make_shared<engine::FingerQueue>();
    engine::GlRenderer* renderer = nullptr;
    Tarnwick::Utils::Ads::Mediation::AdsManagement* manager = nullptr;
    Tarnwick::Utils::Ads::AdScreen* screen = nullptr;
};

TEST_F(AdScreenRenderTest, TheBannerAlongTheBottomThenAVideoOverTheGameUntilItIsClosed) {
    Frames(170);
    const engine::Screenshot before = renderer->Capture();
    Frames(30);  // the banner has loaded a second after the units were made
    const engine::Screenshot banner = renderer->Capture();
    Keep(banner, "banner.png");
    ASSERT_TRUE(manager->BannerIsShowed());
    // The strip's face above its line, and its blue call to action; above it the game as before.
    EXPECT_TRUE(RegionAt(banner, {300, 1245}, {247, 247, 242, 255}));
    EXPECT_TRUE(RegionAt(banner, {615, 1260}, {41, 115, 230, 255}));
    EXPECT_FALSE(RegionAt(before, {300, 1245}, {247, 247, 242, 255}, 12));

    ASSERT_TRUE(manager->IsAvailableRewardAd(false));
    auto requester = std::make_shared<Requester>();
    manager->ShowRewardAd(requester, "Popup Complete", false);
    const double shownAt = engine::Time::time();
    Frames(60);
    EXPECT_NEAR(engine::Time::time(), shownAt, 0.02) << "the game stands still under the video";
    const engine::Screenshot video = renderer->Capture();
    Keep(video, "video-overlay.png");
    EXPECT_EQ(screen->countdown->text, "Reward in 14 s");
    // The dark around the ad, the ad's frame and picture, and the close button's face.
    EXPECT_TRUE(RegionAt(video, {10, 60}, {5, 5, 10, 255}));
    EXPECT_TRUE(RegionAt(video, {50, 700}, {23, 51, 107, 255}));
    EXPECT_TRUE(RegionAt(video, {120, 520}, {41, 84, 158, 255}));
    EXPECT_TRUE(RegionAt(video, {616, 170}, {25, 29, 42, 255}, 4));
    EXPECT_TRUE(RegionAt(video, {300, 1300}, {5, 5, 10, 255})) << "the banner is under the ad";

    Tap({652, 205});  // the close button
    Frames(2);
    EXPECT_EQ(requester->heard, std::vector<std::string>{"closed"});
    const engine::Screenshot after = renderer->Capture();
    EXPECT_TRUE(RegionAt(after, {300, 1245}, {247, 247, 242, 255})) << "the banner again";
    EXPECT_FALSE(RegionAt(after, {50, 700}, {23, 51, 107, 255}, 12)) << "the video has gone";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
