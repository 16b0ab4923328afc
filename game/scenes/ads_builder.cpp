#include "game/scenes/ads_builder.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/ads/ads_management.h"
#include "game/ads/banner_position.h"
#include "game/ads/mediation_ads_management.h"
#include "game/ads/sdk_ad_units.h"
#include "game/scenes/ad_screen_builder.h"
#include "services/ad_mediation_clock.h"
#include "services/local_ad_mediation.h"

namespace Scenes {

void InstallAdSdk(engine::Engine& engine) {
    auto sdk = std::make_shared<services::LocalAdMediation>(engine::Random::SeedValue());
    services::AdMediation::SetInstance(sdk);
    engine.AddSystem<services::AdMediationClock>(std::move(sdk));
}

namespace {

using Tarnwick::Utils::Ads::Mediation::AdsManagement;

// The HUD's elements along the bottom of the screen, where the banner goes.
constexpr const char* kAboveBanner[] = {"Button_Skip", "Button_Shop"};

// The game's one live manager: the one the scene made already, or a new one.
AdsManagement& LiveManager(engine::Scene& scene) {
    if (auto* live =
            dynamic_cast<AdsManagement*>(&Tarnwick::Utils::Ads::AdsManagement::Instance(scene.engine())))
        return *live;
    return scene.CreateObject("AdsManagement").AddComponent<AdsManagement>();
}

}  // namespace

void AddAds(engine::Scene& scene, engine::GameObject& hud) {
    // It makes its units two seconds after coming to life, through the factory given here.
    LiveManager(scene).unitFactory = std::make_shared<Tarnwick::Utils::Ads::Mediation::SdkAdUnits>();
    auto& screen = BuildAdScreen(scene);
    if (auto* clock = scene.engine().GetSystem<services::AdMediationClock>())
        clock->sdk().SetDisplay(screen.handle<Tarnwick::Utils::Ads::AdScreen>().weak());
    for (const char* name : kAboveBanner)
        if (engine::GameObject* o = hud.Find(name)) o->AddComponent<Tarnwick::Utils::Ads::BannerPosition>();
}

}  // namespace Scenes
