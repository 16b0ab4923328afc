/*
 * Hands the game's request for an ad manager on to the mediation layer's lookup.
 */
#include "game/ads/ads_management.h"

#include "game/ads/mediation_ads_management.h"

namespace Tarnwick::Utils::Ads {

IAdsManagement& AdsManagement::Instance(engine::Engine& engine) {
    return Mediation::AdsManagement::Instance(engine);
}

}  // namespace Tarnwick::Utils::Ads
