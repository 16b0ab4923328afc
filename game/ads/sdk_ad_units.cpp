/*
 * Builds the banner, rewarded and interstitial units and returns them behind their interfaces, so
 * a holder of the factory need not name the concrete classes. Nothing is cached: each call
 * constructs a new unit, owned by the caller.
 */
#include "game/ads/sdk_ad_units.h"

#include "game/ads/banner_ads.h"
#include "game/ads/interstitial_ads.h"
#include "game/ads/reward_ad.h"

namespace Tarnwick::Utils::Ads::Mediation {

std::unique_ptr<IBannerAds> SdkAdUnits::MakeBanner(const std::string& placement, const std::string& appKey,
                                                   AdsManagement& manager) {
    return std::make_unique<BannerAds>(placement, appKey, manager);
}

// Constructing the unit initialises the SDK's rewarded format and adds a listener, so a second
// call adds a second listener.
std::unique_ptr<IRewardAd> SdkAdUnits::MakeRewardAd(const std::string& placement, const std::string& appKey,
                                                    AdsManagement& manager) {
    return std::make_unique<RewardAd>(placement, appKey, manager);
}

std::unique_ptr<IInterstitialAds> SdkAdUnits::MakeInterstitial(const std::string& placement,
                                                               const std::string& appKey) {
    return std::make_unique<InterstitialAds>(placement, appKey);
}

}  // namespace Tarnwick::Utils::Ads::Mediation
