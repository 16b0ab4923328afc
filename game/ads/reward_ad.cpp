#include "game/ads/reward_ad.h"

#include <atomic>
#include <utility>

#include "game/ads/mediation_ads_management.h"
#include "game/analytics/event_sender.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "services/ad_mediation.h"

namespace Tarnwick::Utils::Ads::Mediation {

// Written on the SDK's thread, read on the main thread. All but isAvailable hold what came
// since the last dispatch.
struct RewardAd::Listener final : services::RewardedVideoListener {
    std::atomic<bool> isAvailable{false};
    std::atomic<bool> becameAvailable{false};
    std::atomic<bool> rewarded{false};
    std::atomic<bool> closed{false};
    std::atomic<bool> showFailed{false};
    std::atomic<int> clicks{0};

    void OnRewardedVideoAvailabilityChanged(bool available) override {
        isAvailable = available;
        if (available) becameAvailable = true;
    }
    void OnRewardedVideoRewarded(const std::string&) override { rewarded = true; }
    void OnRewardedVideoClosed() override { closed = true; }
    // A video that fails to show pays nothing; the manager answers the request as closed, so
    // the failure is recorded all the same.
    void OnRewardedVideoShowFailed(const std::string&) override { showFailed = true; }
    void OnRewardedVideoClicked(const std::string&) override { ++clicks; }
};

RewardAd::RewardAd(std::string placement, std::string appKey, AdsManagement& manager)
    : rewardID(std::move(placement)),
      app_key(std::move(appKey)),
      ads(manager.handle<AdsManagement>()),
      listener_(std::make_shared<Listener>()) {
    auto& sdk = services::AdMediation::Instance();
    sdk.Init(app_key, {services::AdFormat::RewardedVideo});
    sdk.AddRewardedVideoListener(listener_);
}

bool RewardAd::IsAdAvailable() const {
    return listener_->isAvailable;
}

void RewardAd::ShowRewardAd(const std::string& label) {
    request1 = label;
    // Whatever is still recorded belongs to an earlier video, not to this request.
    listener_->rewarded = false;
    listener_->closed = false;
    listener_->showFailed = false;
    if (!IsAdAvailable()) {
        listener_->showFailed = true;
        return;
    }
    Config::Settings::Instance().setValue(Config::Keys::kCloseOffline, true);
    services::AdMediation::Instance().ShowRewardedVideo(rewardID);
}

void RewardAd::Dispatch() {
    AdsManagement* manager = ads.get();
    if (!manager) return;
    if (listener_->becameAvailable.exchange(false)) manager->ReportRewardAdAvailable();
    // The SDK calls back rewarded before closed: taking the close first means a reward that
    // came before it is seen with it, however the threads interleave.
    const bool closed = listener_->closed.exchange(false);
    if (listener_->rewarded.exchange(false)) manager->ReportRewardAdFinished();
    if (closed) {
        manager->ReportRewardAdClosed();
        EventSender::SendEvent("RewardAd", "From", request1);
    }
    if (listener_->showFailed.exchange(false)) manager->ReportRewardAdShowFailed();
    for (int n = listener_->clicks.exchange(0); n > 0; --n) EventSender::SendEvent("Ad clicked", "", "");
}

}  // namespace Tarnwick::Utils::Ads::Mediation
