/*
 * Carries ads between the SDK-facing units and the screens that use them. Awake claims the
 * persistent scene's registry slot and starts a delayed sequence that fills the three unit
 * pointers, null until then. Update lets the units dispatch first, their reports only setting
 * flags or the pending outcome, then raises notifications and answers the waiting requester. An
 * outcome is recorded only while a request waits, and both are cleared together.
 */
#include "game/ads/mediation_ads_management.h"

#include <utility>

#include "content/service_keys.h"
#include "engine/core/engine.h"
#include "game/ads/not_ad_cached_exception.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "game/config/timestamp_frame.h"
#include "services/ad_mediation.h"

namespace Tarnwick::Utils::Ads::Mediation {

namespace {

// Compares ownership instead of locked pointers, so a requester that has already been destroyed
// still matches itself and not some other expired one.
bool SameRequester(const std::weak_ptr<RewardAdRequest>& a, const std::weak_ptr<RewardAdRequest>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

const std::string& AppKey() {
    return content::ServiceKeys::Get().adAppKey;
}

}  // namespace

IAdsManagement& AdsManagement::Instance(engine::Engine& engine) {
    engine::SceneRegistry& registry = engine.PersistentScene().registry();
    if (auto* live = registry.Get<AdsManagement>()) return *live;
    return registry.Keep<NullAdsManagement>();
}

NullAdsManagement* AdsManagement::NullInstance() const {
    return engine().PersistentScene().registry().Kept<NullAdsManagement>();
}

bool AdsManagement::BannerIsShowed() const {
    return banner && banner->IsShowed();
}

bool AdsManagement::IsAvailableRewardAd(bool) const {
    return rewardAd && rewardAd->IsAdAvailable();
}

void AdsManagement::ShowRewardAd(std::weak_ptr<RewardAdRequest> requester, const std::string& request, bool) {
    if (Requester) {
        // A double tap must not pay twice; another screen gets what no video gives.
        if (SameRequester(*Requester, requester)) return;
        if (auto newcomer = requester.lock()) newcomer->OnAdClosed();
        return;
    }
    // Thrown before anything is touched, so a refused request leaves no Requester behind that
    // would block later ones.
    if (!IsAvailableRewardAd(true)) throw NotAdCachedException("Reward Ad is not cached!");
    auto& settings = Config::Settings::Instance();
    settings.setValue(Config::Keys::kTimeFromLastAd, TimestampFrame::TimestampSecond);
    settings.setValue(Config::Keys::kSkipedAds, 0);
    // Recorded before the unit is called, because a report that arrives with no Requester is
    // dropped.
    Requester = std::move(requester);
    rewardAd->ShowRewardAd(request);
}

void AdsManagement::ReportRewardAdFinished() {
    // Overwrites AdClosed, while a close only fills NONE: close then finish goes NONE, AdClosed,
    // AdFinished, and finish then close stays AdFinished, so both orders pay the reward when they
    // fall before one delivery.
    if (Requester) Action = RewardAction::AdFinished;
}

void AdsManagement::ReportRewardAdClosed() {
    if (Requester && Action == RewardAction::NONE) Action = RewardAction::AdClosed;
}

void AdsManagement::BeforeInterstitial() {
    engine::Engine::Guard("BeforeAdShow", [this] { BeforeAdShow.Invoke(); });
    if (NullAdsManagement* null = NullInstance())
        engine::Engine::Guard("BeforeAdShow", [null] { null->InvokeInterstitial(); });
}

void AdsManagement::Awake() {
    engine::Scene& survivors = engine().PersistentScene();
    if (survivors.registry().Get<AdsManagement>()) return;
    engine().DontDestroyOnLoad(gameObject());
    survivors.registry().Set(*this);
    Activated = true;
    StartSequence(MakeUnitsLater());
}

engine::Sequence AdsManagement::MakeUnitsLater() {
    co_await engine::WaitSeconds{kUnitsDelaySeconds};
    if (!unitFactory) co_return;
    RequestBanner();
    RequestRewardAd();
    RequestInterstitial();
}

void AdsManagement::RequestBanner() {
    banner = unitFactory->MakeBanner(banner_placement, AppKey(), *this);
}

void AdsManagement::RequestRewardAd() {
    rewardAd = unitFactory->MakeRewardAd(reward_placement, AppKey(), *this);
}

void AdsManagement::RequestInterstitial() {
    interstitial = unitFactory->MakeInterstitial(interstitial_placement, AppKey());
    // The event lives inside the unit this manager owns, so the subscription goes away with the
    // unit and needs no unsubscribe.
    if (interstitial) interstitial->BeforeInterstitialShow.Subscribe([this] { BeforeInterstitial(); });
}

void AdsManagement::Update() {
    // What the SDK's callbacks recorded since the last frame becomes reports first; a unit that
    // fails is logged and keeps no other unit from its turn.
    if (banner) engine::Engine::Guard("BannerAds", [this] { banner->Dispatch(); });
    if (rewardAd) engine::Engine::Guard("RewardAd", [this] { rewardAd->Dispatch(); });
    if (interstitial) engine::Engine::Guard("InterstitialAds", [this] { interstitial->Dispatch(); });
    // The flag is cleared before the subscribers run, so a report made from inside one is kept for
    // the next update.
    if (std::exchange(invokeBanner, false)) {
        engine::Engine::Guard("OnBannerAdShowed", [this] { OnBannerAdShowed.Invoke(); });
        if (NullAdsManagement* null = NullInstance())
            engine::Engine::Guard("OnBannerAdShowed", [null] { null->InvokeBanner(); });
    }
    if (std::exchange(invokeReward, false)) {
        engine::Engine::Guard("OnRewardAdAvailable", [this] { OnRewardAdAvailable.Invoke(); });
        if (NullAdsManagement* null = NullInstance())
            engine::Engine::Guard("OnRewardAdAvailable", [null] { null->InvokeReward(); });
    }
    DeliverRewardOutcome();
}

void AdsManagement::DeliverRewardOutcome() {
    if (Action == RewardAction::NONE) return;
    // Forgotten before the call, so a requester that throws is never answered twice.
    const RewardAction action = std::exchange(Action, RewardAction::NONE);
    // The optional is never empty here, since Action leaves NONE only while Requester is set and
    // both are cleared only in this method. The locked pointer keeps the requester alive through
    // its callback, which may already start a new request.
    const auto requester = std::exchange(Requester, std::nullopt).value().lock();
    if (!requester) return;
    if (action == RewardAction::AdFinished)
        requester->OnAdWatched();
    else
        requester->OnAdClosed();
}

void AdsManagement::OnApplicationPause(bool paused) {
    // An inert second manager stays silent, so the SDK is not told twice of the same pause.
    if (Activated) services::AdMediation::Instance().NotifyPaused(paused);
}

}  // namespace Tarnwick::Utils::Ads::Mediation
