/*
 * Declares a factory that hands out new units through unique_ptr, leaving their lifetime to the
 * caller.
 */
#pragma once
// The ad units that talk to the ad-mediation SDK (services::AdMediation::Instance()).
#include "game/ads/ad_units.h"

namespace Tarnwick::Utils::Ads::Mediation {

class SdkAdUnits final : public AdUnitFactory {
public:
    std::unique_ptr<IBannerAds> MakeBanner(const std::string& placement, const std::string& appKey,
                                           AdsManagement& manager) override;
    // The rewarded unit keeps a handle made from the manager, not the reference, and its Dispatch
    // returns early once that handle no longer resolves.
    std::unique_ptr<IRewardAd> MakeRewardAd(const std::string& placement, const std::string& appKey,
                                            AdsManagement& manager) override;
    std::unique_ptr<IInterstitialAds> MakeInterstitial(const std::string& placement,
                                                       const std::string& appKey) override;
};

}  // namespace Tarnwick::Utils::Ads::Mediation
