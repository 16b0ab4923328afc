#pragma once
// The level controller over the world, with the HUD, completion popup, praise and stage music
// it talks to, and the privacy popup over the HUD.
#include "content/sounds.h"
#include "game/gameplay/carpet_management.h"
#include "game/scenes/game_options.h"
#include "game/scenes/world_builder.h"

namespace Scenes {

CarpetManagement& AddLevelController(engine::Scene& scene, const World& world,
                                     const content::ContentSounds& sounds, const GameOptions& options = {});

}  // namespace Scenes
