#pragma once
// The interstitial unit: it keeps one interstitial loaded and shows it when a new carpet begins
// (each change of carpet_in_this_run), while remote configuration's "interstitial" is true and
// one is loaded at that moment. There is no other pacing: a carpet that begins with none
// loaded shows none.
#include <memory>
#include <string>

#include "game/ads/ad_units.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Ads::Mediation {

class InterstitialAds final : public IInterstitialAds {
public:
    // Initialises the SDK's interstitial format, listens to its interstitial callbacks, asks for
    // the first interstitial and follows carpet_in_this_run ("Not found ConVar : ..." without it).
    InterstitialAds(std::string placement, std::string appKey);
    ~InterstitialAds() override;
    InterstitialAds(const InterstitialAds&) = delete;
    InterstitialAds& operator=(const InterstitialAds&) = delete;

    std::string id;  // the placement, "DefaultInterstitial"
    std::string app_key;

    // The SDK has an interstitial ready to show.
    bool IsLoaded() const;
    // With "interstitial" on and one loaded: BeforeInterstitialShow, then the SDK shows it, and
    // it is no longer loaded. Otherwise nothing.
    void ShowAd();
    // Closed: the SDK is asked for the next one.
    void Dispatch() override;

private:
    struct Listener;

    std::shared_ptr<Listener> listener_;
    Config::ConVar* carpetInThisRun_ = nullptr;
    engine::SubscriptionId carpetChanged_ = 0;
};

}  // namespace Tarnwick::Utils::Ads::Mediation
