#pragma once
// An ad SDK that writes down what the game asks of it and lets a test play its callbacks, on
// the main thread or on a thread of the test's own, as the real SDK's thread does.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_mediation.h"

namespace ads_test {

class FakeSdk final : public services::AdMediation {
public:
    // Main thread: "init banner <key>", "load_banner smart bottom DefaultBanner", "load_interstitial",
    // "show_interstitial DefaultInterstitial", "show_rewarded DefaultRewardedVideo", "pause true".
    std::vector<std::string> calls;
    std::atomic<int> videoShows{0};  // read by a test's SDK thread

    void Init(const std::string& appKey, const std::vector<services::AdFormat>& formats) override {
        for (auto f : formats)
            calls.emplace_back(std::string("init ") + services::AdFormatName(f) + " " + appKey);
    }
    void LoadBanner(services::BannerSize, services::BannerPlace, const std::string& placement) override {
        calls.emplace_back("load_banner smart bottom " + placement);
    }
    void LoadInterstitial() override { calls.emplace_back("load_interstitial"); }
    void ShowInterstitial(const std::string& placement) override {
        calls.emplace_back("show_interstitial " + placement);
    }
    void ShowRewardedVideo(const std::string& placement) override {
        calls.emplace_back("show_rewarded " + placement);
        ++videoShows;
    }
    void NotifyPaused(bool paused) override { calls.emplace_back(paused ? "pause true" : "pause false"); }

    void AddBannerListener(std::weak_ptr<services::BannerListener> l) override { banner = std::move(l); }
    void AddInterstitialListener(std::weak_ptr<services::InterstitialListener> l) override {
        interstitial = std::move(l);
    }
    void AddRewardedVideoListener(std::weak_ptr<services::RewardedVideoListener> l) override {
        video = std::move(l);
    }

    // The SDK's callbacks, on whichever thread calls them; nothing when the unit is gone.
    void BannerLoaded() const {
        Call(banner, [](auto& l) { l.OnBannerLoaded(); });
    }
    void BannerLoadFailed() const {
        Call(banner, [](auto& l) { l.OnBannerLoadFailed("no fill"); });
    }
    void InterstitialReady() const {
        Call(interstitial, [](auto& l) { l.OnInterstitialReady(); });
    }
    void InterstitialClosed() const {
        Call(interstitial, [](auto& l) { l.OnInterstitialClosed(); });
    }
    void VideoAvailable(bool available) const {
        Call(video, [available](auto& l) { l.OnRewardedVideoAvailabilityChanged(available); });
    }
    void VideoRewarded() const {
        Call(video, [](auto& l) { l.OnRewardedVideoRewarded("DefaultRewardedVideo"); });
    }
    void VideoClosed() const {
        Call(video, [](auto& l) { l.OnRewardedVideoClosed(); });
    }
    void VideoShowFailed() const {
        Call(video, [](auto& l) { l.OnRewardedVideoShowFailed("no video"); });
    }
    void VideoClicked() const {
        Call(video, [](auto& l) { l.OnRewardedVideoClicked("DefaultRewardedVideo"); });
    }

    // The units' listeners; set on the main thread when the units are made.
    std::weak_ptr<services::BannerListener> banner;
    std::weak_ptr<services::InterstitialListener> interstitial;
    std::weak_ptr<services::RewardedVideoListener> video;

private:
    template <class Listener, class F>
    static void Call(const std::weak_ptr<Listener>& weak, F f) {
        if (auto l = weak.lock()) f(*l);
    }
};

}  // namespace ads_test
