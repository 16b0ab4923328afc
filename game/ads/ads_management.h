#pragma once
// The one entry point to advertising for the rest of the game.
#include "game/ads/i_ads_management.h"

namespace Tarnwick::Utils::Ads {

class AdsManagement {
public:
    // The live ad manager, or the null manager when none is live (Mediation::AdsManagement).
    static IAdsManagement& Instance();
};

}  // namespace Tarnwick::Utils::Ads
