#pragma once
// The game's interface as the level builder makes it, for the interface benchmarks: the HUD
// canvas with the settings gear and the settings window closed, or with the completion popup or
// the settings window open and popped in. No level controller drives it, so nothing but the
// interface moves. The settings registry holds its defaults, which the window's controls follow,
// and the engine gets the sound system they need, on no device.
#include <memory>

#include "bench/idle_level.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "game/config/settings.h"
#include "game/gameplay/carpet_management.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/settings_screen.h"

namespace bench {

enum class Shown { Hud, Popup, Settings };

struct GameHud {
    Scenes::Hud hud;
    Scenes::SettingsScreen settings;

    // The gear's centre in screen pixels, where the benchmarks hit-test and press.
    engine::Vec2 Gear() const {
        const engine::Rect r = engine::ReferenceRectToScreen(engine::FrameOf(*settings.gear).world());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

inline GameHud BuildGameHud(engine::Engine& engine, Shown shown) {
    Tarnwick::Utils::Config::Settings::Instance().LoadDefaults();
    engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
    engine::Scene& scene = engine.CreateScene("Game");
    GameHud game{Scenes::BuildHud(scene), {}};
    game.settings = Scenes::AddSettingsScreen(game.hud.level.CarpetUI->gameObject(), game.hud.art);
    if (shown == Shown::Popup) {
        // The popup only keeps the controller for its collect button; switched off, it never starts.
        game.hud.level.CarpetUI->SetManagement(IdleLevel(scene).Controller(game.hud.level));
        game.hud.level.CarpetUI->ShowPopup(2);  // all three stars
    }
    if (shown == Shown::Settings) game.settings.gear->GetComponent<engine::Button>()->onClick.Invoke();
    // Half a second: the popup's pop-in is over.
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);
    return game;
}

}  // namespace bench
