#pragma once
// What the ad manager needs of its three ad units, one per ad format, each standing between the
// manager and the ad-mediation SDK. The manager makes them through its AdUnitFactory two
// seconds after it comes to life, in the order banner, rewarded video, interstitial, and owns
// them from then on.
//
// Rules every unit keeps:
// - SDK callbacks arrive on the SDK's own thread: a callback only records what it heard, in
//   the unit's own atomic flags. Dispatch, first thing in the manager's per-frame update on the
//   main thread, acts on them: it reports to the manager (AdsManagement::Report...), sends the
//   analytics events and starts the banner's retry. Nothing else of the game runs on the SDK's
//   thread.
// - SDK callbacks may arrive after the unit is gone: the SDK holds its listener weakly.
// - A rewarded video ends in the reports the SDK gives: finished (watched to the end), closed,
//   or show failed. A failed show is reported too, so that its requester hears back.
// - ShowRewardAd does not throw: whatever goes wrong arrives as a report.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace Tarnwick::Utils::Ads::Mediation {

class AdsManagement;

class IBannerAds {
public:
    // The notification raised once a banner has loaded and is on screen.
    using BannerAdShowed = std::function<void()>;

    virtual ~IBannerAds() = default;
    // A banner has loaded; it stays true for the rest of the run.
    virtual bool IsShowed() const = 0;
    // Main thread, every frame before the manager delivers: acts on the recorded callbacks.
    virtual void Dispatch() = 0;
};

class IRewardAd {
public:
    // The notification raised when a rewarded video has become available.
    using RewardAdAvailable = std::function<void()>;

    virtual ~IRewardAd() = default;
    // The SDK reports a video ready to show.
    virtual bool IsAdAvailable() const = 0;
    // Asks the SDK to show a video; `request1` labels the requester in the analytics event sent
    // when the video closes. The manager has recorded the request before this is called.
    virtual void ShowRewardAd(const std::string& request1) = 0;
    // Main thread, every frame before the manager delivers: acts on the recorded callbacks.
    virtual void Dispatch() = 0;
};

class IInterstitialAds {
public:
    // The notification raised just before an interstitial is shown.
    using BeforeShow = std::function<void()>;

    virtual ~IInterstitialAds() = default;
    // Main thread, every frame before the manager delivers: acts on the recorded callbacks.
    virtual void Dispatch() = 0;
    // Raised synchronously, just before the unit asks the SDK to show an interstitial.
    engine::Event<> BeforeInterstitialShow;
};

// Makes the units. A factory may return null for a format it does not serve.
class AdUnitFactory {
public:
    virtual ~AdUnitFactory() = default;
    virtual std::unique_ptr<IBannerAds> MakeBanner(const std::string& placement, const std::string& appKey,
                                                   AdsManagement& manager) = 0;
    virtual std::unique_ptr<IRewardAd> MakeRewardAd(const std::string& placement, const std::string& appKey,
                                                    AdsManagement& manager) = 0;
    virtual std::unique_ptr<IInterstitialAds> MakeInterstitial(const std::string& placement,
                                                               const std::string& appKey) = 0;
};

}  // namespace Tarnwick::Utils::Ads::Mediation
