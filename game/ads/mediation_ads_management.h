#pragma once
// The live ad manager: a component that, once live, survives scene changes, makes its three ad
// units two seconds later and turns what the units report from the SDK's callbacks into
// notifications and rewarded outcomes, delivered from its per-frame update.
//
// The rewarded-ad request: every ShowRewardAd that reaches a video is answered exactly once, on
// the first update after the SDK has decided it:
// - finished (watched to the end) before or in the same frame as the close: OnAdWatched;
// - closed, or the show failed, with no reward reported by then: OnAdClosed, and a reward
//   reported on a later frame is dropped;
// - one request at a time: the requester already waiting that asks again is still answered
//   once; another requester asking meanwhile is told OnAdClosed at once and shows nothing.
// A report that finds no request waiting is dropped, so it can never answer a later request.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "game/ads/ad_units.h"
#include "game/ads/i_ads_management.h"
#include "game/ads/null_ads_management.h"

namespace Tarnwick::Utils::Ads::Mediation {

// The outcome recorded for the request waiting.
enum class RewardAction : std::int32_t { NONE = 0, AdClosed = 1, AdFinished = 2 };

class AdsManagement : public engine::Component, public IAdsManagement {
public:
    static constexpr const char* interstitial_placement = "DefaultInterstitial";
    static constexpr const char* reward_placement = "DefaultRewardedVideo";
    static constexpr const char* banner_placement = "DefaultBanner";
    // Game seconds from coming to life to making the units.
    static constexpr float kUnitsDelaySeconds = 2;

    // The live manager of `engine` while its object exists; otherwise that engine's null
    // manager, made on first need and kept as long as the engine. Both sit in the registry of
    // the engine's persistent scene: the manager outlives scene changes, and another engine
    // (another test in the process) has its own.
    static IAdsManagement& Instance(engine::Engine& engine);

    // Makes the units; with none, the manager has no units and so no banner and no video.
    // Scene data, read when the units are made.
    std::shared_ptr<AdUnitFactory> unitFactory;

    // True from the moment this manager became the live one; an inert second one stays false.
    bool Activated = false;
    // Made kUnitsDelaySeconds after the manager came to life; absent before.
    std::unique_ptr<IBannerAds> banner;
    std::unique_ptr<IRewardAd> rewardAd;
    std::unique_ptr<IInterstitialAds> interstitial;

    // --- IAdsManagement ---
    engine::SubscriptionId SubscribeBannerAdShowed(IBannerAds::BannerAdShowed callback) override {
        return OnBannerAdShowed.Subscribe(std::move(callback));
    }
    void UnsubscribeBannerAdShowed(engine::SubscriptionId id) override { OnBannerAdShowed.Unsubscribe(id); }
    // The banner unit exists and a banner has loaded.
    bool BannerIsShowed() const override;
    // NotAdCachedException "Reward Ad is not cached!" when no video is ready (nothing recorded,
    // no setting changed). Otherwise sets time_fromlastad to this frame's second and
    // skiped_ads to 0, records the request and hands it to the rewarded unit.
    void ShowRewardAd(std::weak_ptr<RewardAdRequest> requester, const std::string& request,
                      bool force_ad) override;
    // The rewarded unit exists and it has a video ready (an inert manager has no units).
    bool IsAvailableRewardAd(bool force_ad) const override;

    // --- Notifications the game interface does not carry ---
    engine::SubscriptionId SubscribeRewardAdAvailable(IRewardAd::RewardAdAvailable callback) {
        return OnRewardAdAvailable.Subscribe(std::move(callback));
    }
    void UnsubscribeRewardAdAvailable(engine::SubscriptionId id) { OnRewardAdAvailable.Unsubscribe(id); }
    engine::SubscriptionId SubscribeBeforeAdShow(IInterstitialAds::BeforeShow callback) {
        return BeforeAdShow.Subscribe(std::move(callback));
    }
    void UnsubscribeBeforeAdShow(engine::SubscriptionId id) { BeforeAdShow.Unsubscribe(id); }
    bool IsActive() const { return Activated; }

    // --- What the units report from the SDK's callbacks; acted on in the next Update ---
    void ReportBannerShowed() { invokeBanner = true; }
    void ReportRewardAdAvailable() { invokeReward = true; }
    // The video was watched to the end: the waiting request is answered OnAdWatched, even when
    // its close was reported first in the same frame.
    void ReportRewardAdFinished();
    void ReportRewardAdClosed();
    // Answers the waiting request as a close does: a screen waiting for the outcome must hear.
    void ReportRewardAdShowFailed() { ReportRewardAdClosed(); }

    // Raised by the interstitial unit just before it shows an ad, inside that call: BeforeAdShow
    // on this manager, then on the null manager if one exists; errors are logged.
    void BeforeInterstitial();

    // --- Hooks ---
    // When created: the engine's first manager becomes the live one, moves to the objects that
    // survive scene changes (its object must be a root) and makes its units 2 seconds later. A
    // manager created while one is live stays inert.
    void Awake() override;
    // Every frame: the units dispatch what the SDK told them (banner, rewarded, interstitial),
    // then OnBannerAdShowed, then OnRewardAdAvailable, each when reported since the last frame,
    // on this manager's lists and then the null manager's (a subscriber's error is logged and
    // ends only its own list); then the decided rewarded outcome. A requester's error is
    // not caught; it leaves the update, which has already forgotten that request.
    void Update() override;
    // Paused or resumed: the live manager tells the SDK.
    void OnApplicationPause(bool paused) override;

private:
    engine::Sequence MakeUnitsLater();
    void RequestBanner();
    void RequestRewardAd();
    void RequestInterstitial();
    void DeliverRewardOutcome();
    // The engine's null manager, when something has asked for it; null before.
    NullAdsManagement* NullInstance() const;

    engine::Event<> OnRewardAdAvailable;
    engine::Event<> OnBannerAdShowed;
    engine::Event<> BeforeAdShow;
    bool invokeReward = false;  // OnRewardAdAvailable is due
    bool invokeBanner = false;  // OnBannerAdShowed is due
    // The request waiting for its outcome, from ShowRewardAd until the outcome is delivered;
    // present even when the screen behind it has gone, which is then not told.
    std::optional<std::weak_ptr<RewardAdRequest>> Requester;
    RewardAction Action = RewardAction::NONE;  // the outcome decided for Requester
};

}  // namespace Tarnwick::Utils::Ads::Mediation
