#pragma once
// Builds the game scene: the save scheduler with its notifications, the frame clock, and (as
// they arrive) the world, the cleaning and the screens.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Scenes {

void BuildGameScene(engine::Scene& scene);
// Registers the game's scenes and its before-first-scene entries with the engine.
void RegisterGame(engine::Engine& engine);

}  // namespace Scenes
