/*
 * Forwards the game's entry point to the mediation manager's own Instance.
 */
#include "game/ads/ads_management.h"

#include "game/ads/mediation_ads_management.h"

namespace Tarnwick::Utils::Ads {

IAdsManagement& AdsManagement::Instance() {
    return Mediation::AdsManagement::Instance();
}

}  // namespace Tarnwick::Utils::Ads
