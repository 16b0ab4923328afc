#pragma once
// The one entry point to advertising for the rest of the game.
#include "game/ads/i_ads_management.h"

namespace engine {
class Engine;
}

namespace Tarnwick::Utils::Ads {

class AdsManagement {
public:
    // The live ad manager of `engine`, or its null manager when none is live
    // (Mediation::AdsManagement).
    static IAdsManagement& Instance(engine::Engine& engine);
};

}  // namespace Tarnwick::Utils::Ads
