// Advertising in the whole game, headless, played by the built-in player with remote
// configuration's "interstitial" on: when the second carpet begins, BeforeAdShow is told before
// the SDK shows the interstitial, the game stands still under it, and the banner that loads
// meanwhile lifts the skip button above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "game/ads/ad_screen.h"
#include "game/ads/banner_position.h"
#include "game/ads/mediation_ads_management.h"
#include "game/autoplay/autoplay.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"
#include "services/service_files.h"
#include "tests/support/temp_dir.h"

namespace {

using Tarnwick::Utils::Ads::AdScreen;
using Tarnwick::Utils::Ads::Mediation::AdsManagement;

// The calls of services/ads.jsonl so far, "show_interstitial@3546".
std::vector<std::string> SdkCalls() {
    std::vector<std::string> calls;
    std::ifstream in(services::ServiceFilePath("ads.jsonl"));
    for (std::string line; std::getline(in, line);)
        if (auto r = nlohmann::json::parse(line); r.contains("call"))
            calls.push_back(r["call"].get<std::string>() + "@" + std::to_string(r["frame"].get<long long>()));
    return calls;
}

class AdsInGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "services");
        std::ofstream(dir / "services" / "remote_config.json") << R"({"interstitial": true})";
        // No video ever fills, so the built-in player collects once and the first full-screen ad
        // is the interstitial.
        std::ofstream(dir / "services" / "ads.json") << R"({"rewarded": {"fill": 0}})";
        engine::Random::Seed(2);
        engine.AddSystem<engine::Input>();
        engine.AddSystem<engine::UiEventSystem>(engine);
        audio = &engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
        Scenes::RegisterGame(engine);
        engine.Boot(Scenes::kGame);
        engine.ForEachLive<AdScreen>([&](AdScreen& s) { screen = &s; });
        ASSERT_NE(screen, nullptr);
    }
    engine::RectTransform& HudButton(const char* name) const {
        engine::GameObject* hud = engine.ActiveScene()->FindRoot("CarpetUI");
        return *hud->Find(name)->GetComponent<engine::RectTransform>();
    }

    testing_support::TempDataDir dir;
    engine::HeadlessPlatform platform;
    engine::Engine engine;
    engine::AudioSystem* audio = nullptr;
    AdScreen* screen = nullptr;
};

TEST_F(AdsInGame, TheSecondCarpetShowsAnInterstitialAfterBeforeAdShowAndTheBannerLiftsTheSkipButton) {
    std::ostringstream progress;
    // Played until the manager has its units; then BeforeAdShow is followed.
    std::vector<std::vector<std::string>> callsWhenTold;
    bool subscribed = false;
    Autoplay(engine, platform, 2, progress, [&](long long) {
        if (!subscribed && engine::Time::frameCount() > 130) {
            engine.ForEachLive<AdsManagement>([&](AdsManagement& m) {
                if (m.IsActive()) m.SubscribeBeforeAdShow([&] { callsWhenTold.push_back(SdkCalls()); });
            });
            subscribed = true;
        }
        return !screen->IsShowingFullScreen();
    });
    ASSERT_TRUE(screen->IsShowingFullScreen()) << progress.str();
    ASSERT_EQ(callsWhenTold.size(), 1u);
    const auto calls = SdkCalls();
    ASSERT_GE(calls.size(), 2u);
    const std::string& shown = calls[calls.size() - 2];
    EXPECT_EQ(shown.rfind("show_interstitial@", 0), 0u) << shown;
    EXPECT_EQ(calls.back().rfind("load_banner@", 0), 0u)
        << "the banner for the second carpet, in the same frame";
    EXPECT_EQ(callsWhenTold[0], std::vector<std::string>(calls.begin(), calls.end() - 2)) << "told first";

    // Under the ad the game stands still; the banner comes a second later and the buttons along
    // the bottom make room for it.
    const double gameTime = engine::Time::time();
    const float skipBefore = HudButton("Button_Skip").AnchoredPosition().y;
    const float shopBefore = HudButton("Button_Shop").AnchoredPosition().y;
    for (int frame = 0; frame < 90; ++frame) engine.Step(1.f / 60.f);
    EXPECT_TRUE(screen->IsShowingFullScreen());
    EXPECT_TRUE(audio->paused());
    EXPECT_NEAR(engine::Time::time(), gameTime, 0.02);
    EXPECT_TRUE(screen->banner->activeInHierarchy());
    const auto lift = static_cast<float>(Tarnwick::Utils::Ads::BannerPosition::GetHeight() + 10);
    EXPECT_EQ(HudButton("Button_Skip").AnchoredPosition().y, skipBefore - lift);
    EXPECT_EQ(HudButton("Button_Shop").AnchoredPosition().y, shopBefore - lift);

    for (int frame = 0; frame < 300 && screen->IsShowingFullScreen(); ++frame) engine.Step(1.f / 60.f);
    EXPECT_FALSE(screen->IsShowingFullScreen());
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
