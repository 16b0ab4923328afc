#pragma once
// The rewarded-video unit: it follows the SDK's video availability (the SDK loads videos
// itself), shows a video for the manager's request and turns the SDK's callbacks into the
// manager's reports, with the analytics events "RewardAd From <label>" when a video closes and
// "Ad clicked" when one is tapped.
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "game/ads/ad_units.h"

namespace Tarnwick::Utils::Ads::Mediation {

class RewardAd final : public IRewardAd {
public:
    // Initialises the SDK's rewarded-video format and listens to its video callbacks.
    RewardAd(std::string placement, std::string appKey, AdsManagement& manager);
    RewardAd(const RewardAd&) = delete;
    RewardAd& operator=(const RewardAd&) = delete;

    std::string rewardID;  // the placement, "DefaultRewardedVideo"
    std::string app_key;
    std::string request1;  // the label of the last request, for the analytics event
    engine::Handle<AdsManagement> ads;

    bool IsAdAvailable() const override;
    // Keeps the label and forgets what the SDK said of earlier videos; with a video available
    // sets close_offline and has the SDK show it. Without one the request is reported as a
    // failed show, so its requester hears back.
    void ShowRewardAd(const std::string& label) override;
    // In this order: availability, reward, close (with its analytics event), failed show, clicks.
    void Dispatch() override;

private:
    struct Listener;

    std::shared_ptr<Listener> listener_;
};

}  // namespace Tarnwick::Utils::Ads::Mediation
