#pragma once
// Ad units standing in for the SDK-backed ones. Like the real SDK, every callback is posted to
// the main thread and arrives at the start of a later frame, never inside the call that asked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/main_thread.h"
#include "game/ads/ad_units.h"
#include "game/ads/mediation_ads_management.h"

namespace ads_test {

using Tarnwick::Utils::Ads::Mediation::AdsManagement;

// A callback of the SDK, `frame` frames after the call that caused it (1 = the next frame).
struct SdkReport {
    enum Kind { Finished, Closed, ShowFailed } kind;
    int frame;
};

// Posts `report` to the manager, which may be gone by then.
inline void PostToManager(const engine::Handle<AdsManagement>& manager, int frame,
                          std::function<void(AdsManagement&)> report) {
    engine::MainThread::Post(
        [manager, report = std::move(report)] {
            if (AdsManagement* live = manager.get()) report(*live);
        },
        frame);
}

class FakeBanner : public Tarnwick::Utils::Ads::Mediation::IBannerAds {
public:
    explicit FakeBanner(AdsManagement& manager) : manager_(manager.handle<AdsManagement>()) {}
    bool IsShowed() const override { return loaded_; }
    void Dispatch() override {}

    // The SDK reports a banner loaded on the next frame.
    void Load() {
        PostToManager(manager_, 1, [this](AdsManagement& m) {
            loaded_ = true;
            m.ReportBannerShowed();
        });
    }

private:
    engine::Handle<AdsManagement> manager_;
    bool loaded_ = false;
};

class FakeRewardAd : public Tarnwick::Utils::Ads::Mediation::IRewardAd {
public:
    FakeRewardAd(AdsManagement& manager, bool videoReady)
        : manager_(manager.handle<AdsManagement>()), available_(videoReady) {}

    // What the SDK reports after each show: by default watched to the end.
    std::vector<SdkReport> ending{{SdkReport::Finished, 1}, {SdkReport::Closed, 1}};
    std::vector<std::string> shows;  // the label of each show asked for

    bool IsAdAvailable() const override { return available_; }
    void Dispatch() override {}
    void ShowRewardAd(const std::string& request1) override {
        shows.push_back(request1);
        for (const SdkReport& r : ending) Report(r);
    }

    // One SDK callback, whether or not a video is showing.
    void Report(SdkReport r) {
        PostToManager(manager_, r.frame, [kind = r.kind](AdsManagement& m) {
            switch (kind) {
                case SdkReport::Finished:
                    m.ReportRewardAdFinished();
                    break;
                case SdkReport::Closed:
                    m.ReportRewardAdClosed();
                    break;
                case SdkReport::ShowFailed:
                    m.ReportRewardAdShowFailed();
                    break;
            }
        });
    }
    // The SDK's availability callback, on the next frame.
    void BecomeAvailable() {
        PostToManager(manager_, 1, [this](AdsManagement& m) {
            available_ = true;
            m.ReportRewardAdAvailable();
        });
    }

private:
    engine::Handle<AdsManagement> manager_;
    bool available_;
};

class FakeInterstitial : public Tarnwick::Utils::Ads::Mediation::IInterstitialAds {
public:
    // The unit shows an interstitial: the manager hears of it first, inside this call.
    void Show() { BeforeInterstitialShow.Invoke(); }
    void Dispatch() override {}
};

// Makes fake units and keeps an eye on them; the manager owns them.
class FakeUnits : public Tarnwick::Utils::Ads::Mediation::AdUnitFactory {
public:
    bool videoReady = true;         // the rewarded unit starts with a video ready
    std::vector<std::string> made;  // "format placement key", in making order
    FakeBanner* banner = nullptr;   // the units made, while the manager lives
    FakeRewardAd* rewardAd = nullptr;
    FakeInterstitial* interstitial = nullptr;

    std::unique_ptr<Tarnwick::Utils::Ads::Mediation::IBannerAds> MakeBanner(const std::string& placement,
                                                                            const std::string& appKey,
                                                                            AdsManagement& manager) override {
        made.push_back("banner " + placement + " " + appKey);
        auto unit = std::make_unique<FakeBanner>(manager);
        banner = unit.get();
        return unit;
    }
    std::unique_ptr<Tarnwick::Utils::Ads::Mediation::IRewardAd> MakeRewardAd(
        const std::string& placement, const std::string& appKey, AdsManagement& manager) override {
        made.push_back("rewarded " + placement + " " + appKey);
        auto unit = std::make_unique<FakeRewardAd>(manager, videoReady);
        rewardAd = unit.get();
        return unit;
    }
    std::unique_ptr<Tarnwick::Utils::Ads::Mediation::IInterstitialAds> MakeInterstitial(
        const std::string& placement, const std::string& appKey) override {
        made.push_back("interstitial " + placement + " " + appKey);
        auto unit = std::make_unique<FakeInterstitial>();
        interstitial = unit.get();
        return unit;
    }
};

}  // namespace ads_test
