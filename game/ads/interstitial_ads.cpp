/*
 * Runs a cycle of load, show, close and load again against the SDK. The constructor requests the
 * first ad, the Listener records readiness and closing, a change of carpet_in_this_run leads to
 * ShowAd, and Dispatch requests the next ad after a close. A change that finds nothing loaded is
 * not remembered for later.
 */
#include "game/ads/interstitial_ads.h"

#include <atomic>
#include <utility>

#include "game/config/con_var_binding.h"
#include "game/config/settings.h"
#include "game/config/settings_keys.h"
#include "services/ad_mediation.h"

namespace Tarnwick::Utils::Ads::Mediation {

// Written on the SDK's thread, read on the main thread.
struct InterstitialAds::Listener final : services::InterstitialListener {
    // Set by the SDK's callback and cleared on the main thread by ShowAd, so it describes the ad
    // in stock and not the last event.
    std::atomic<bool> isLoaded{false};
    std::atomic<bool> closed{false};  // since the last dispatch

    void OnInterstitialReady() override { isLoaded = true; }
    void OnInterstitialClosed() override { closed = true; }
};

InterstitialAds::InterstitialAds(std::string placement, std::string appKey)
    : id(std::move(placement)), app_key(std::move(appKey)), listener_(std::make_shared<Listener>()) {
    auto& sdk = services::AdMediation::Instance();
    sdk.Init(app_key, {services::AdFormat::Interstitial});
    // Registered before the load is requested, so the answer to that first load has a listener to
    // reach.
    sdk.AddInterstitialListener(listener_);
    sdk.LoadInterstitial();
    carpetInThisRun_ = &Config::FindConVarInteger(Config::Keys::kCarpetInThisRun);
    carpetChanged_ =
        carpetInThisRun_->OnValueChange.Subscribe([this](Config::ConVar&, const auto&, const auto&) {
            if (IsLoaded()) ShowAd();
        });
}

// The subscription captures this and has to end with the unit.
InterstitialAds::~InterstitialAds() {
    Config::UnsubscribeIfRegistered(Config::Keys::kCarpetInThisRun, carpetInThisRun_, carpetChanged_);
}

bool InterstitialAds::IsLoaded() const {
    return listener_->isLoaded;
}

void InterstitialAds::ShowAd() {
    // Loading is checked again because ShowAd is public and can be called without the test made in
    // the carpet callback.
    if (!Config::Settings::Instance().getBool(Config::Keys::kInterstitial) || !IsLoaded()) return;
    BeforeInterstitialShow.Invoke();
    services::AdMediation::Instance().ShowInterstitial(id);
    listener_->isLoaded = false;
}

void InterstitialAds::Dispatch() {
    // Taking the flag makes one close lead to one load request, not one on every frame.
    if (listener_->closed.exchange(false)) services::AdMediation::Instance().LoadInterstitial();
}

}  // namespace Tarnwick::Utils::Ads::Mediation
