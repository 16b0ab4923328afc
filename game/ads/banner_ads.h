#pragma once
// The banner unit: from the second carpet on (player_carpet above 0) it has the SDK load one
// banner at the bottom of the screen, and loads again 5 seconds after every failure. Once a
// banner has loaded the manager announces it (OnBannerAdShowed); the banner stays for the run.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"
#include "game/ads/ad_units.h"
#include "game/config/con_var.h"

namespace Tarnwick::Utils::Ads::Mediation {

class BannerAds final : public IBannerAds {
public:
    static constexpr float kRetrySeconds = 5;

    // Initialises the SDK's banner format and listens to its banner callbacks; loads a banner
    // now when CanShowAd holds, otherwise within the first change of player_carpet that makes
    // it hold. "Not found ConVar : player_carpet" when the registry has no such integer.
    BannerAds(std::string placement, std::string appKey, AdsManagement& manager);
    ~BannerAds() override;
    BannerAds(const BannerAds&) = delete;
    BannerAds& operator=(const BannerAds&) = delete;

    Config::ConVarInteger* PlayerLvl = nullptr;  // player_carpet, the carpet being played
    std::string id;                              // the placement, "DefaultBanner"
    std::string app_key;
    engine::Handle<AdsManagement> ads;  // the owner; hosts the retries

    // Asks the SDK for a smart banner at the bottom for `placement`.
    static void CreateObject(const std::string& placement);
    // From the second carpet on.
    bool CanShowAd() const;
    bool IsShowed() const override;
    // Loaded: the manager announces it. Failed: a new load 5 seconds later, hosted by the
    // manager (none while no manager is there).
    void Dispatch() override;

private:
    struct Listener;
    engine::Sequence LoadAgainLater() const;

    std::shared_ptr<Listener> listener_;
    engine::SubscriptionId waitingForCarpet_ = 0;  // on player_carpet until the banner is asked for
};

}  // namespace Tarnwick::Utils::Ads::Mediation
