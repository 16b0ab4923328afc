#pragma once
// The screen the local ad SDK shows its ads on, as a test ad of a real SDK looks: a canvas over
// every other ("AdScreen", surviving scene changes) holding the banner strip "Banner" at the
// bottom and the full-screen ad "FullScreenAd": the ad itself (a tap on it is a click), its
// kind and placement, the countdown and the close button "Button_CloseAd" in its top right
// corner. Both start hidden.
#include "game/ads/ad_screen.h"

namespace engine {
class Scene;
}

namespace Scenes {

Tarnwick::Utils::Ads::AdScreen& BuildAdScreen(engine::Scene& scene);

}  // namespace Scenes
