#pragma once
// A screen that pays a reward for a rewarded video hands itself to the ad manager as one of
// these, and is told the outcome exactly once per request.
namespace Tarnwick::Utils::Ads {

class RewardAdRequest {
public:
    virtual ~RewardAdRequest() = default;

    // The video was watched to the end: the caller pays the reward.
    virtual void OnAdWatched() = 0;
    // The video was closed before its end, or none could be shown: nothing extra is paid.
    virtual void OnAdClosed() = 0;
};

}  // namespace Tarnwick::Utils::Ads
