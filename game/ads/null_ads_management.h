#pragma once
// The stand-by ad manager, answering while no live manager exists: no banner, no video, and
// every rewarded request closed at once. Its lists keep their subscribers for the whole
// process; the live manager raises them after its own, so a component that subscribed here
// before a manager was live still hears of banners and videos.
#include "engine/core/event.h"
#include "game/ads/i_ads_management.h"

namespace Tarnwick::Utils::Ads::Mediation {

class NullAdsManagement final : public IAdsManagement {
public:
    engine::Event<> OnRewardAdAvailable;
    engine::Event<> OnBannerAdShowed;
    engine::Event<> BeforeAdShow;

    engine::SubscriptionId SubscribeBannerAdShowed(IBannerAds::BannerAdShowed callback) override {
        return OnBannerAdShowed.Subscribe(std::move(callback));
    }
    void UnsubscribeBannerAdShowed(engine::SubscriptionId id) override { OnBannerAdShowed.Unsubscribe(id); }
    bool BannerIsShowed() const override { return false; }
    // Calls the requester's OnAdClosed at once, inside this call; never throws of its own.
    void ShowRewardAd(std::weak_ptr<RewardAdRequest> requester, const std::string& request,
                      bool force_ad) override;
    bool IsAvailableRewardAd(bool /*force_ad*/) const override { return false; }

    // Raise OnBannerAdShowed, OnRewardAdAvailable and BeforeAdShow; a subscriber's error
    // leaves the call.
    void InvokeBanner() const { OnBannerAdShowed.Invoke(); }
    void InvokeReward() const { OnRewardAdAvailable.Invoke(); }
    void InvokeInterstitial() const { BeforeAdShow.Invoke(); }
};

}  // namespace Tarnwick::Utils::Ads::Mediation
