#pragma once
// Advertising in the game: the ad SDK of this build and the ad manager over it.
#include "engine/core/game_object.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Scenes {

// The ad SDK of the desktop build: the local stand-in (drawing from the engine's seed, behaving
// as services/ads.json says) becomes the process's SDK, its clock advanced by the frame loop.
void InstallAdSdk(engine::Engine& engine);

// The live ad manager (the one the scene made already, or a new one on a root object of its
// own) making the SDK's units; the screen the local SDK shows its ads on (both survive scene
// changes); and BannerPosition on the buttons along the bottom of `hud` ("Button_Skip",
// "Button_Shop"), which make room for the banner.
void AddAds(engine::Scene& scene, engine::GameObject& hud);

}  // namespace Scenes
