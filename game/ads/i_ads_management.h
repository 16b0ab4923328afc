#pragma once
// The ad manager as the game sees it: banner state and its notification, and the rewarded-ad
// request. Reached through AdsManagement::Instance(engine) (ads_management.h), which answers
// with a null manager when none is live, so callers never test for absence. Main thread only.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/ads/ad_units.h"
#include "game/ads/reward_ad_request.h"

namespace Tarnwick::Utils::Ads {

class IAdsManagement {
public:
    virtual ~IAdsManagement() = default;

    // Told, from a per-frame update, each time a banner has loaded and is on screen.
    virtual engine::SubscriptionId SubscribeBannerAdShowed(
        Mediation::IBannerAds::BannerAdShowed callback) = 0;
    virtual void UnsubscribeBannerAdShowed(engine::SubscriptionId id) = 0;
    // A banner has loaded and is on screen.
    virtual bool BannerIsShowed() const = 0;
    // Shows a rewarded video for `requester`, which is told the outcome once: OnAdWatched or
    // OnAdClosed. `request` labels the requester in analytics. A requester that is gone by
    // then is not told. `force_ad` changes nothing.
    virtual void ShowRewardAd(std::weak_ptr<RewardAdRequest> requester, const std::string& request,
                              bool force_ad) = 0;
    // A rewarded video can be shown now. `force_ad` changes nothing.
    virtual bool IsAvailableRewardAd(bool force_ad) const = 0;
};

}  // namespace Tarnwick::Utils::Ads
