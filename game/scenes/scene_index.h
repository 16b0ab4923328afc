#pragma once
// Build indices of the game's scenes. Index 0 is kept for the loading scene, which is not built
// yet.
namespace Scenes {
constexpr int kGame = 1;
}  // namespace Scenes
