/*
 * Answers a rewarded request through its weak pointer, so a requester already destroyed is
 * skipped.
 */
#include "game/ads/null_ads_management.h"

namespace Tarnwick::Utils::Ads::Mediation {

void NullAdsManagement::ShowRewardAd(std::weak_ptr<RewardAdRequest> requester, const std::string&, bool) {
    if (auto present = requester.lock()) present->OnAdClosed();
}

}  // namespace Tarnwick::Utils::Ads::Mediation
