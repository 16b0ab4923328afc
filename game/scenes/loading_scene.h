#pragma once
// Builds the loading scene: one canvas over everything with the loading picture, the game's
// name and the two fill bars, and the LoadingScreen that loads the game scene behind it.
namespace engine {
class Scene;
}

namespace Scenes {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace Scenes
