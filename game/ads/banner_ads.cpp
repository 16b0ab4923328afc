/*
 * Requests a banner through the mediation SDK and passes the results on to the manager. The
 * constructor loads at once or waits on player_carpet; the SDK's callbacks then mark a Listener
 * shared with the unit, and Dispatch drains those marks on the main thread, either reporting the
 * load or starting a delayed retry.
 */
#include "game/ads/banner_ads.h"

#include <atomic>
#include <utility>

#include "game/ads/mediation_ads_management.h"
#include "game/config/con_var_binding.h"
#include "game/config/settings_keys.h"
#include "services/ad_mediation.h"

namespace Tarnwick::Utils::Ads::Mediation {

// Written on the SDK's thread, read on the main thread.
struct BannerAds::Listener final : services::BannerListener {
    // Stays set for IsShowed, while loaded is taken by Dispatch so that a load is reported once.
    std::atomic<bool> isShowed{false};
    std::atomic<bool> loaded{false};  // since the last dispatch
    // A count and not a flag, because each failure starts its own retry.
    std::atomic<int> failed{0};       // since the last dispatch

    void OnBannerLoaded() override {
        isShowed = true;
        loaded = true;
    }
    void OnBannerLoadFailed(const std::string&) override { ++failed; }
};

BannerAds::BannerAds(std::string placement, std::string appKey, AdsManagement& manager)
    : id(std::move(placement)),
      app_key(std::move(appKey)),
      ads(manager.handle<AdsManagement>()),
      listener_(std::make_shared<Listener>()) {
    auto& sdk = services::AdMediation::Instance();
    sdk.Init(app_key, {services::AdFormat::Banner});
    sdk.AddBannerListener(listener_);
    PlayerLvl = &Config::FindConVarInteger(Config::Keys::kPlayerCarpet);
    if (CanShowAd()) {
        CreateObject(id);
        return;
    }
    waitingForCarpet_ = PlayerLvl->OnValueChange.Subscribe([this](Config::ConVar&, const auto&, const auto&) {
        if (!CanShowAd()) return;
        // A change to 1 loads the banner and ends the wait, so a later change to 2 does not
        // request a second one.
        PlayerLvl->OnValueChange.Unsubscribe(std::exchange(waitingForCarpet_, 0));
        CreateObject(id);
    });
}

// The waiting callback captures this, so it must not outlive the unit.
BannerAds::~BannerAds() {
    Config::UnsubscribeIfRegistered(Config::Keys::kPlayerCarpet, PlayerLvl, waitingForCarpet_);
}

void BannerAds::CreateObject(const std::string& placement) {
    services::AdMediation::Instance().LoadBanner(services::BannerSize::Smart, services::BannerPlace::Bottom,
                                                 placement);
}

bool BannerAds::CanShowAd() const {
    return PlayerLvl->getInt() > 0;
}

bool BannerAds::IsShowed() const {
    return listener_->isShowed;
}

void BannerAds::Dispatch() {
    AdsManagement* manager = ads.get();
    if (listener_->loaded.exchange(false) && manager) manager->ReportBannerShowed();
    // The count is taken even without a manager, in which case those failures are dropped. Two
    // failures since the last frame start two separate waits.
    for (int n = listener_->failed.exchange(0); n > 0 && manager; --n)
        manager->StartSequence(LoadAgainLater());
}

// If this load fails as well, the listener counts it and Dispatch starts another wait, with no
// limit on the attempts.
engine::Sequence BannerAds::LoadAgainLater() const {
    co_await engine::WaitSeconds{kRetrySeconds};
    CreateObject(id);
}

}  // namespace Tarnwick::Utils::Ads::Mediation
