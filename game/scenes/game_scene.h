#pragma once
// Builds the game scene: the frame clock, the save scheduler with the inactivity notifications,
// the player account, the world, the shop's catalogue and the level controller with its HUD and
// popup (and the testing panel when asked for).
#include "game/scenes/game_options.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Scenes {

void BuildGameScene(engine::Scene& scene, const GameOptions& options = {});
// Registers the game's scenes and its before-first-scene entries with the engine.
void RegisterGame(engine::Engine& engine, const GameOptions& options = {});

}  // namespace Scenes
