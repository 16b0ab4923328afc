#pragma once
// The game scene alone, as tests about the game want it: the loading scene is skipped, so the
// game's canvas shows from the first frame, and the player accepted the privacy policy on an
// earlier start, so its popup removes itself in that frame.
#include "engine/core/engine.h"
#include "game/config/settings.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"

namespace testing_support {

inline void BootGameScene(engine::Engine& engine) {
    Scenes::RegisterGame(engine);
    engine.Boot(Scenes::kGame);
    // Start-up has loaded the save by now; the popup reads the setting in its first frame.
    Tarnwick::Utils::Config::Settings::Instance().setValue("accepted_privacy", true);
}

}  // namespace testing_support
