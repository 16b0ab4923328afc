/*
 * Names the ad formats as records write them and builds the local SDK for the AdMediation slot,
 * seeded with the engine's random seed.
 */
#include "services/ad_mediation.h"

#include "engine/core/random.h"
#include "services/local_ad_mediation.h"

namespace services {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

template <>
std::shared_ptr<AdMediation> ServiceSlot<AdMediation>::MakeLocal() {
    return std::make_shared<LocalAdMediation>(engine::Random::SeedValue());
}

}  // namespace services
