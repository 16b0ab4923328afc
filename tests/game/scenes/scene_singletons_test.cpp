// What a game scene has one of (its account, save scheduler, shop, window stack and coin
// burst) belongs to that scene, and the ad manager to its engine: two games in one process (two
// test fixtures) never reach each other's, and a rebuilt scene finds its own, never one of the
// scene it replaced.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/ui/button.h"
#include "game/ads/ads_management.h"
#include "game/economy/cash_anim.h"
#include "game/economy/player_account.h"
#include "game/persistence/save_guard.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"
#include "game/shop/shop_management.h"
#include "game/ui/ui_manager.h"
#include "tests/support/frame_step.h"
#include "tests/support/game_scene_boot.h"
#include "tests/support/temp_dir.h"

namespace {

using Tarnwick::Sallowby::Save::SaveGuard;
using Tarnwick::Utils::Helpers::UI::UIManager;
using Tarnwick::Utils::Player::PlayerAccount;

using testing_support::kFrame;

// Each of the scene's one-of components, found through the scene.
struct Found {
    PlayerAccount* account;
    SaveGuard* guard;
    ShopManagement* shop;
    UIManager* windows;
    CashAnim* coins;
};

Found FindIn(const engine::Scene* scene) {
    return {PlayerAccount::Instance(scene), SaveGuard::Instance(scene), ShopManagement::Instance(scene),
            UIManager::Instance(scene), CashAnim::Instance(scene)};
}

// Every one of them is there and lives in `scene`.
void ExpectAllIn(const Found& f, const engine::Scene* scene) {
    ASSERT_NE(f.account, nullptr);
    ASSERT_NE(f.guard, nullptr);
    ASSERT_NE(f.shop, nullptr);
    ASSERT_NE(f.windows, nullptr);
    ASSERT_NE(f.coins, nullptr);
    EXPECT_EQ(f.account->gameObject().scene(), scene);
    EXPECT_EQ(f.guard->gameObject().scene(), scene);
    EXPECT_EQ(f.shop->gameObject().scene(), scene);
    EXPECT_EQ(f.windows->gameObject().scene(), scene);
    EXPECT_EQ(f.coins->gameObject().scene(), scene);
}

void Frames(engine::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
}

// The HUD's shop button of `scene`, pressed.
void PressShopButton(const engine::Scene& scene) {
    const engine::GameObject* hud = scene.FindRoot("CarpetUI");
    ASSERT_NE(hud, nullptr);
    const engine::GameObject* button = hud->Find("Button_Shop");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->onClick.Invoke();
}

class SceneSingletons : public ::testing::Test {
protected:
    void TearDown() override { engine::MainThread::Clear(); }

    testing_support::TempDataDir dir;
};

TEST_F(SceneSingletons, TwoGamesInOneProcessEachReachOnlyTheirOwn) {
    engine::Engine first;
    testing_support::BootGameScene(first);
    Frames(first, 2);
    engine::Engine second;
    testing_support::BootGameScene(second);
    Frames(second, 2);
    const engine::Scene* a = first.GetSceneByBuildIndex(Scenes::kGame);
    const engine::Scene* b = second.GetSceneByBuildIndex(Scenes::kGame);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ExpectAllIn(FindIn(a), a);
    ExpectAllIn(FindIn(b), b);
    EXPECT_NE(&Tarnwick::Utils::Ads::AdsManagement::Instance(first),
              &Tarnwick::Utils::Ads::AdsManagement::Instance(second));

    // The first game's shop button opens the first game's shop on the first game's stack,
    // although the second game was built after it.
    PressShopButton(*a);
    EXPECT_TRUE(FindIn(a).shop->gameObject().activeInHierarchy());
    EXPECT_EQ(FindIn(a).windows->screens.size(), 1u);
    EXPECT_FALSE(FindIn(b).shop->gameObject().activeInHierarchy());
    EXPECT_TRUE(FindIn(b).windows->screens.empty());
}

TEST_F(SceneSingletons, ARebuiltSceneFindsItsOwnNotTheOnesItReplaced) {
    engine::Engine engine;
    testing_support::BootGameScene(engine);
    Frames(engine, 2);
    const engine::Scene* old = engine.GetSceneByBuildIndex(Scenes::kGame);
    const Found before = FindIn(old);
    ExpectAllIn(before, old);

    // Built again beside the old one, as the loading scene builds it, then the old one goes.
    auto load = engine.LoadSceneAsync(Scenes::kGame);
    for (int i = 0; i < 60 && !load->isDone; ++i) Frames(engine, 1);
    ASSERT_TRUE(load->isDone);
    const engine::Scene* rebuilt = nullptr;
    for (const engine::Scene* s : engine.LoadedScenes())
        if (s->buildIndex() == Scenes::kGame && s != old) rebuilt = s;
    ASSERT_NE(rebuilt, nullptr);
    const Found after = FindIn(rebuilt);
    ExpectAllIn(after, rebuilt);
    EXPECT_EQ(FindIn(old).account, before.account) << "the old scene still answers with its own";
    EXPECT_NE(after.account, before.account);
    EXPECT_NE(after.shop, before.shop);

    // The rebuilt scene's shop button opens the rebuilt scene's shop.
    PressShopButton(*rebuilt);
    EXPECT_TRUE(after.shop->gameObject().activeInHierarchy());
    EXPECT_FALSE(before.shop->gameObject().activeInHierarchy());

    // The old scene goes (the first of that index); what it leaves takes none of the new one's.
    auto unload = engine.UnloadSceneAsync(Scenes::kGame);
    Frames(engine, 2);
    ASSERT_TRUE(unload->isDone);
    ASSERT_EQ(engine.GetSceneByBuildIndex(Scenes::kGame), rebuilt);
    const Found left = FindIn(rebuilt);
    EXPECT_EQ(left.account, after.account);
    EXPECT_EQ(left.guard, after.guard);
    EXPECT_EQ(left.shop, after.shop);
}

}  // namespace
