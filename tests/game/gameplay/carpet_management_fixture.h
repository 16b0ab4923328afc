#pragma once
// A whole level in a test scene: the world built from the shipped content (at a seed), the
// player account, the level controller over it with its HUD, popup, praise, music and hints,
// the engine's input with a finger queue and the interface's pointer delivery, and the frame
// clock. Frames run headless at 1/60 s. The player accepted the privacy policy on an earlier
// start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "content/art.h"
#include "content/game_data.h"
#include "engine/core/engine.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/ui_event_system.h"
#include "game/autoplay/autoplay_plan.h"
#include "game/config/settings.h"
#include "game/config/timestamp_frame.h"
#include "game/economy/player_account.h"
#include "game/gameplay/audio_management.h"
#include "game/gameplay/bonus_anim.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/popup_complete.h"
#include "game/gameplay/ui_carpet.h"
#include "game/persistence/save_guard.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/world_builder.h"
#include "game/shop/shop_list.h"
#include "game/shop/shop_management.h"
#include "game/shop/shop_scene_data.h"
#include "services/analytics.h"
#include "tests/support/settings_fixture.h"

namespace testing_support {

struct Vec2i {
    int x = 0, y = 0;
};

using Scenes::AddLevelController;

// The shipped 500 x 500 masks, or small ones (200 x 200) that a few hundred stamps clean.
enum class Masks { Shipped, Small };

// The content art is built once per process and mask size: it is the slow part of a level.
inline const content::ContentArt& SharedArt(const content::GameData& data, Masks masks) {
    auto build = [&](int size) {
        auto options = content::ArtOptionsFor(data);
        options.maskSize = size;
        return content::BuildContentArt(7, options);
    };
    static const content::ContentArt shipped = build(500), small = build(200);
    return masks == Masks::Small ? small : shipped;
}

inline engine::Vec2 Centre(engine::Rect r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Where an interface object is on the screen now.
inline engine::Rect ScreenRect(const engine::GameObject& o) {
    return engine::ReferenceRectToScreen(engine::FrameOf(o).world());
}

class LevelTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        settings().LoadDefaults();
        // A player who accepted the privacy policy before: its popup removes itself at once.
        settings().setValue("accepted_privacy", true);
        input = &engine->AddSystem<engine::Input>();
        input->AddSource(fingers);
        engine->AddSystem<engine::UiEventSystem>(*engine);
    }

    // The level's objects go before the registry they subscribe to.
    void TearDown() override {
        engine.reset();
        services::Analytics::SetInstance(nullptr);
        SettingsTest::TearDown();
    }

    // Builds the world and the level without running a frame; `rounded` picks the first
    // carpet's kind.
    void BuildWorld(bool rounded = false, Masks masks = Masks::Shipped) {
        if (rounded) settings().setValue("player_carpet", 2);  // the cycle's third carpet is rounded
        scene = &engine->CreateScene("Game");
        world = Scenes::BuildWorld(*scene, data, SharedArt(data, masks));
        // The art is shared by the tests of a process: start from pristine masks.
        for (const auto& mask : world->level.BlankTextures) {
            mask->SetPixels(std::vector<engine::Color32>(mask->Pixels().size(), {0, 0, 0, 255}));
            mask->Apply();
        }
        for (const auto& mask : world->level.BlueTextures) {
            mask->CopyFrom(*world->level.baseRoundTexture);
            mask->Apply();
        }
        TimestampFrame::OnBeforeSceneLoadRuntimeMethod();
        account =
            &scene->CreateObject("PlayerAccount").AddComponent<Tarnwick::Utils::Player::PlayerAccount>();
        level = &AddLevelController(*scene, *world, content::ContentSounds{});  // silent: no clips to build
    }
    // The shop of the shipped catalogue over the world's vacuum models, as the game scene has it,
    // with the save scheduler it needs (BuildWorld made the account); between BuildWorld and the
    // first frame. The player has chosen machine `selected` (0 is the catalogue's first, whose
    // model is also tools[0]'s).
    ShopManagement& AddShop(int selected = 0) {
        scene->CreateObject("SaveGuard").AddComponent<Tarnwick::Sallowby::Save::SaveGuard>();
        const auto catalogue = LoadShopCatalogue();
        auto& shop = scene->CreateObject("Shop");
        auto& list = shop.AddComponent<ShopList>();
        list.ShopItems = MakeShopItems(catalogue);
        std::size_t machine = 0;
        for (const auto& item : list.ShopItems)
            if (item->Type == ShopItemType::Machines && machine < world->vacuums.size())
                item->WorldObject = world->vacuums[machine++];
        auto& management =
            shop.AddComponent<ShopManagement>(list.handle<ShopList>(), MakeShopPairs(catalogue));
        int machines = 0;
        for (const auto& item : catalogue.items)
            if (item.kind == static_cast<int>(ShopItemType::Machines) && machines++ == selected)
                settings().setValue(ShopSelectionKey(ShopItemType::Machines), item.codeName);
        return management;
    }
    // And starts it: the controller's first frame builds the carpet and its first stage.
    void BuildLevel(bool rounded = false, Masks masks = Masks::Shipped) {
        BuildWorld(rounded, masks);
        Frames(1);
    }

    // Frames of 1/60 s; the frame clock is read at each frame's end, as its component does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.BeginFrame(*engine);
            engine->Step(platform.FrameSeconds());
            platform.EndFrame(*engine);
            TimestampFrame::OnBeforeSceneLoadRuntimeMethod();
        }
    }

    // Sweeps the carrier over the mask, one stamp spot a frame, until the stage reads `target`
    // (99.5 % unless told). Returns the frames it took.
    int CleanStage(float target = 0.995f) {
        const int stage = cleaner().GetStage();
        const auto& mask = *cleaner().CurrentMask();
        const int step = std::max(4, level->world.Particles[stage].Brush->width() / 4);
        int frames = 0;
        for (int pass = 0; pass < 4 && cleaner().GetPercent() < target; ++pass)
            for (int y = step / 2; y < mask.height() && cleaner().GetPercent() < target; y += step)
                for (int x = step / 2; x < mask.width() && cleaner().GetPercent() < target; x += step) {
                    PutCarrierOnPixel({static_cast<float>(x), static_cast<float>(y)});
                    Frames(1);
                    ++frames;
                }
        EXPECT_GE(cleaner().GetPercent(), target);
        return frames;
    }

    // Finger 0 through the input queue, one frame each.
    void Press(engine::Vec2 at) {
        fingers->FingerDown(0, at);
        Frames(1);
    }
    void Lift(engine::Vec2 at) {
        fingers->FingerUp(0, at);
        Frames(1);
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        Lift(at);
    }
    // A tap on the middle of an interface object.
    void TapOn(const engine::GameObject& o) { Tap(Centre(ScreenRect(o))); }

    // Skips the three stages: the completion popup opens and pops in.
    void EndCarpet() {
        for (int i = 0; i < 3; ++i) level->OnClick();
        ASSERT_TRUE(popup().IsOpen());
        Frames(30);
    }

    Cleaner& cleaner() { return *level->cleaner; }
    engine::Transform& carrier() { return world->level.CleanMachine->transform(); }
    Popup_Complete& popup() { return *level->hud.CarpetUI->PopupComplete; }

    // Where on the floor the ray meets mask pixel `pixel` of the current stage.
    engine::Vec3 FloorAt(engine::Vec2 pixel) {
        const float y = carrier().position().y;
        auto map = autoplay::MeasureMask(*engine, {-23.83f, 6.54f}, y, *cleaner().CurrentMask());
        EXPECT_TRUE(map);
        const engine::Vec2 p = map->ToFloor(pixel + engine::Vec2(0.5f, 0.5f));
        return {p.x, y, p.y};
    }
    void PutCarrierOnPixel(engine::Vec2 pixel) { carrier().SetPosition(FloorAt(pixel)); }
    void PutCarrierOffCarpet() { carrier().SetPosition({-40, 1.31f, 6.54f}); }

    // The pixel the ray from the carrier meets, as the cleaning computes it.
    Vec2i HitPixel() {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(*engine, carrier().position(), engine::Vec3::Down(), hit, 5,
                                             engine::Layers::GetMask({"DirtyObject"})));
        const auto& mask = *cleaner().CurrentMask();
        return {static_cast<int>(hit.textureCoord.x * mask.width()),
                static_cast<int>(hit.textureCoord.y * mask.height())};
    }

    content::GameData data = content::GameData::LoadDefault();
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::HeadlessPlatform platform;
    engine::Input* input = nullptr;
    std::shared_ptr<engine::FingerQueue> fingers = std::make_shared<engine::FingerQueue>();
    engine::Scene* scene = nullptr;
    std::optional<Scenes::World> world;
    Tarnwick::Utils::Player::PlayerAccount* account = nullptr;
    CarpetManagement* level = nullptr;
};

}  // namespace testing_support
