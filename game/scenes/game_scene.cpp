#include "game/scenes/game_scene.h"

#include "engine/core/engine.h"
#include "game/config/init_script.h"
#include "game/economy/player_inactive_notifications.h"
#include "game/persistence/save_guard.h"
#include "game/persistence/timestamp_frame.h"
#include "game/scenes/scene_index.h"

namespace Scenes {

namespace {

// The frame clock outlives scene changes, so it lives on a surviving object.
void AddFrameClock(engine::Scene& scene) {
    auto& clock = scene.CreateObject("FrameClock");
    clock.AddComponent<TimestampFrame>();
    scene.engine().DontDestroyOnLoad(clock);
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
    obj.AddComponent<Tarnwick::Sallowby::Save::SaveGuard>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    AddFrameClock(scene);
    AddSaveScheduler(scene);
}

void RegisterGame(engine::Engine& engine) {
    engine.AddBeforeSceneLoad(&Tarnwick::Utils::Save::InitScript::OnBeforeSceneLoadRuntimeMethod);
    engine.AddBeforeSceneLoad(&TimestampFrame::OnBeforeSceneLoadRuntimeMethod);
    engine.RegisterScene(kGame, "Game", BuildGameScene);
}

}  // namespace Scenes
