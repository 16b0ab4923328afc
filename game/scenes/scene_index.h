#pragma once
// Build indices of the game's scenes: the loading scene opens first and loads the game scene.
#include "game/ui/loading_screen.h"

namespace Scenes {
constexpr int kLoading = LoadingScreen::kLoadingSceneIndex;
constexpr int kGame = LoadingScreen::kGameSceneIndex;
}  // namespace Scenes
