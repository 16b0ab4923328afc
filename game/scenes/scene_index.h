#pragma once
// Build indices of the game's scenes.
namespace Scenes {
constexpr int kLoading = 0;
constexpr int kGame = 1;
}  // namespace Scenes
