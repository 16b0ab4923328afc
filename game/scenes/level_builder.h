#pragma once
// The level controller over the world, with the HUD, completion popup, praise and stage music
// it talks to, and the privacy popup over the HUD.
#include "content/sounds.h"
#include "game/gameplay/carpet_management.h"
#include "game/scenes/game_options.h"
#include "game/scenes/world_builder.h"

namespace Scenes {

// The stage music (a root "AudioManagement") and the end show's animators under `endShow`.
CarpetShow AddCarpetShow(engine::Scene& scene, engine::GameObject& endShow,
                         const content::ContentSounds& sounds);

// Builds the HUD and hands it, `world.level` and the show to a new controller, which throws
// std::invalid_argument naming any piece left out.
CarpetManagement& AddLevelController(engine::Scene& scene, const World& world,
                                     const content::ContentSounds& sounds, const GameOptions& options = {});

}  // namespace Scenes
