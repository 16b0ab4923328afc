#include "game/scenes/game_scene.h"

#include <future>

#include "content/art.h"
#include "content/game_data.h"
#include "content/sounds.h"
#include "content/ui_art.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/ads/mediation_ads_management.h"
#include "game/config/init_script.h"
#include "game/config/timestamp_frame.h"
#include "game/economy/player_account.h"
#include "game/economy/player_inactive_notifications.h"
#include "game/gameplay/ui_carpet.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/sql_connection.h"
#include "game/scenes/ads_builder.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/loading_scene.h"
#include "game/scenes/scene_index.h"
#include "game/scenes/shop_screen.h"
#include "game/scenes/world_builder.h"
#include "game/shop/shop_list.h"
#include "game/shop/shop_scene_data.h"
#include "services/service_records.h"

namespace Scenes {

namespace {

// The frame clock outlives scene changes, so it lives on a surviving object.
void AddFrameClock(engine::Scene& scene) {
    auto& clock = scene.CreateObject("FrameClock");
    clock.AddComponent<TimestampFrame>();
    scene.engine().DontDestroyOnLoad(clock);
}

// The stand-ins' counted records reach their files within a second and when the game leaves.
void AddServiceRecords(engine::Scene& scene) {
    auto& records = scene.CreateObject("ServiceRecords");
    records.AddComponent<services::ServiceRecords>();
    scene.engine().DontDestroyOnLoad(records);
}

// The save scheduler, with the notifications it plans when the game goes to the background.
void AddSaveScheduler(engine::Scene& scene) {
    auto& obj = scene.CreateObject("SaveGuard");
    auto& notifications = obj.AddComponent<Tarnwick::Utils::Player::PlayerInactiveNotifications>();
    notifications.notifications = {
        {1, "Fresh dirt has arrived", "A new carpet is waiting for your machines."},
        {3, "Your machines miss you", "Come back and make another carpet shine."},
        {7, "The cleaning season is on", "New carpets, more cash: your shop is waiting."},
    };
    auto& guard = obj.AddComponent<Tarnwick::Sallowby::Save::SaveGuard>();
    guard.OnFocusLost.Subscribe(
        [plan = notifications.handle<Tarnwick::Utils::Player::PlayerInactiveNotifications>()] {
            if (auto* n = plan.get()) n->SetupNotifications();
        });
}

// The scene's one account of cash and gold, created before the shop and everything that pays.
void AddPlayerAccount(engine::Scene& scene) {
    scene.CreateObject("PlayerAccount").AddComponent<Tarnwick::Utils::Player::PlayerAccount>();
}

// The ad manager, live from here on and surviving scene changes; AddAds gives it the SDK's units.
void AddAdManager(engine::Scene& scene) {
    scene.CreateObject("AdsManagement").AddComponent<Tarnwick::Utils::Ads::Mediation::AdsManagement>();
}

// One vacuum model per machine of the catalogue, painted like its icon.
std::vector<engine::Color> MachinePaints(const content::ShopCatalogue& catalogue) {
    std::vector<engine::Color> paints;
    for (const auto& item : catalogue.items)
        if (item.kind == static_cast<int>(ShopItemType::Machines)) paints.push_back(item.color);
    return paints;
}

// The shop's catalogue with the world's machine models, and its screen with the controller; it
// needs the player account and the save scheduler.
void AddShop(engine::Scene& scene, const content::ShopCatalogue& catalogue, const World& world) {
    auto& shop = scene.CreateObject("Shop");
    auto& list = shop.AddComponent<ShopList>();
    list.ShopItems = MakeShopItems(catalogue);
    std::size_t machine = 0;
    for (const auto& item : list.ShopItems)
        if (item->Type == ShopItemType::Machines && machine < world.vacuums.size())
            item->WorldObject = world.vacuums[machine++];
    AddShopScreen(scene, list.handle<ShopList>(), catalogue, content::BuildUiArt());
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameOptions& options) {
    AddFrameClock(scene);
    AddServiceRecords(scene);
    AddSaveScheduler(scene);
    AddPlayerAccount(scene);
    AddAdManager(scene);
    // The music does not depend on the seed; it is made while the art is.
    auto sounds = content::MakeContentSounds();
    const auto data = content::GameData::LoadDefault();
    const auto catalogue = LoadShopCatalogue();
    // The art is drawn from the game's one random stream, so a seed repeats a whole run.
    const auto artSeed = static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 30));
    const World world =
        BuildWorld(scene, data, content::BuildContentArt(artSeed, content::ArtOptionsFor(data)),
                   MachinePaints(catalogue));
    AddShop(scene, catalogue, world);
    const CarpetManagement& level = AddLevelController(scene, world, sounds.get(), options);
    AddAds(scene, level.hud.CarpetUI->gameObject());
}

void RegisterGame(engine::Engine& engine, const GameOptions& options) {
    // The registry reads and writes the save through the database, connected before it loads.
    engine.AddBeforeSceneLoad(&Tarnwick::Utils::SQL::SQLConnection::ConnectSettings);
    engine.AddBeforeSceneLoad(&Tarnwick::Utils::Save::InitScript::OnBeforeSceneLoadRuntimeMethod);
    engine.AddBeforeSceneLoad(&TimestampFrame::OnBeforeSceneLoadRuntimeMethod);
    engine.RegisterScene(kLoading, "Loading", BuildLoadingScene);
    engine.RegisterScene(kGame, "Game", [options](engine::Scene& scene) { BuildGameScene(scene, options); });
    InstallAdSdk(engine);
}

}  // namespace Scenes
