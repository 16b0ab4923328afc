#pragma once
// The level controller over the world, with the HUD, completion popup, praise and stage music
// it talks to, and the privacy popup over the HUD.
#include "content/sounds.h"
#include "game/gameplay/carpet_management.h"
#include "game/scenes/game_options.h"
#include "game/scenes/world_builder.h"

namespace Scenes {

// Builds the HUD, the stage music and the end show and hands them with `world.level` to a new
// controller, which throws std::invalid_argument naming any piece left out.
CarpetManagement& AddLevelController(engine::Scene& scene, const World& world,
                                     const content::ContentSounds& sounds, const GameOptions& options = {});

}  // namespace Scenes
