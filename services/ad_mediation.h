#pragma once
// The ad-mediation SDK: initialisation per ad format with the application key, banner load,
// interstitial load and show, rewarded video show and the pause notification; and, per format,
// the callbacks that tell how those went.
//
// Rules every implementation keeps:
// - Calls come from the main thread and return at once; what they lead to is told later by a
//   callback, never inside the call.
// - Callbacks arrive on the SDK's own thread, at any moment. A listener only records what it
//   heard (atomics, or under a lock of its own); the game acts on it on its main thread.
// - Listeners are held weakly and never removed: a listener that is gone is not called.
// - A format is initialised once before it is used. Until then a banner load fails, an
//   interstitial never becomes ready and a video show fails; a second initialisation of a
//   format changes nothing.
// - Init with an empty key or no format is a programmer error: std::invalid_argument.
// - The application key is a secret: never logged, shown or written down, only its fingerprint.
// - Rewarded videos are loaded by the SDK itself once the format is initialised: availability
//   arrives only through the availability callback.
// - NotifyPaused: the SDK stops its timers while the application is in the background (true)
//   and resumes them (false).
#include <memory>
#include <string>
#include <vector>

#include "services/service_slot.h"

namespace services {

enum class AdFormat { Banner, Interstitial, RewardedVideo };
// The name of a format in records and in services/ads.json: "banner", "interstitial", "rewarded".
const char* AdFormatName(AdFormat format);

// A banner whose height follows the screen (32, 50 or 90 density-independent pixels).
enum class BannerSize { Smart };
enum class BannerPlace { Bottom };

class BannerListener {
public:
    virtual ~BannerListener() = default;
    virtual void OnBannerLoaded() = 0;
    virtual void OnBannerLoadFailed(const std::string& error) = 0;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    // An interstitial is loaded and can be shown.
    virtual void OnInterstitialReady() = 0;
    // The player dismissed the interstitial shown.
    virtual void OnInterstitialClosed() = 0;
};

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    // A video is ready to show (true) or no longer is (false).
    virtual void OnRewardedVideoAvailabilityChanged(bool available) = 0;
    // The video was watched to the end; comes before its close.
    virtual void OnRewardedVideoRewarded(const std::string& placement) = 0;
    virtual void OnRewardedVideoClosed() = 0;
    virtual void OnRewardedVideoShowFailed(const std::string& error) = 0;
    virtual void OnRewardedVideoClicked(const std::string& placement) = 0;
};

class AdMediation : public ServiceSlot<AdMediation> {
public:
    virtual ~AdMediation() = default;

    virtual void Init(const std::string& appKey, const std::vector<AdFormat>& formats) = 0;
    virtual void LoadBanner(BannerSize size, BannerPlace place, const std::string& placement) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void NotifyPaused(bool paused) = 0;

    virtual void AddBannerListener(std::weak_ptr<BannerListener> listener) = 0;
    virtual void AddInterstitialListener(std::weak_ptr<InterstitialListener> listener) = 0;
    virtual void AddRewardedVideoListener(std::weak_ptr<RewardedVideoListener> listener) = 0;
};

// The local stand-in: LocalAdMediation (local_ad_mediation.h), seeded with the engine's seed.
template <>
std::shared_ptr<AdMediation> ServiceSlot<AdMediation>::MakeLocal();

}  // namespace services
