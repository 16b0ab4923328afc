#pragma once
// The ad-mediation SDK's local stand-in. It behaves as services/ads.json says (ad_behaviour.h),
// draws fills and viewers from its own random stream (seeded, so a seed repeats a run), shows
// its ads on an AdDisplay, and delivers its callbacks on a thread of its own, as the real SDK
// does.
//
// Time: the stand-in keeps a clock that the frame loop advances at the start of every frame
// (AdvanceTo; AdMediationClock does it). What a call leads to comes due on that clock: a load
// after load_seconds, a show's end when the display says so, anything else at once, which is
// the start of the next frame. AdvanceTo hands the callbacks due to the callback thread and
// waits until that thread has delivered them, so a run depends on the clock alone, never on
// how the threads happen to be scheduled. The clock stands still while the SDK is paused.
//
// What it does with each call:
// - Init: the formats are ready for use; the rewarded format starts loading its first video.
// - LoadBanner: after load_seconds, a fill shows the banner on the display and calls back
//   banner loaded; no fill calls back banner load failed ("no fill"). Before Init of the banner
//   format it fails at once.
// - LoadInterstitial: after load_seconds, a fill calls back interstitial ready; no fill is tried
//   again, quietly, after load_seconds (at least a second). Before Init nothing ever comes.
// - ShowInterstitial: with one ready, shows it; its end calls back interstitial closed. With
//   none ready, or another ad on screen, nothing is shown.
// - Rewarded videos load as interstitials do, each announced by availability true. A show
//   takes the video (availability false), draws whether the viewer stays to the end, and shows
//   it; a tap on it calls back clicked; its end calls back rewarded (watched to the end) and
//   closed, and the next video starts loading. A show without a video ready, before Init or
//   while another ad is on screen calls back show failed.
// - Without a display, a full-screen ad ends at once, closed early.
//
// Every call and every callback is a line of services/ads.jsonl (callbacks are written by the
// callback thread as it delivers them); "frame" is the frame of the clock's last advance:
//   {"frame":0,"call":"init","formats":["banner"],"key":"3f9a",...}   key = fingerprint
//   {"frame":130,"call":"load_banner","size":"smart","position":"bottom","placement":"DefaultBanner",...}
//   {"frame":190,"callback":"banner_loaded","placement":"DefaultBanner",...}
//   {"frame":200,"callback":"rewarded_availability","value":true,...}
// Calls come from the main thread only.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/ad_behaviour.h"
#include "services/ad_display.h"
#include "services/ad_mediation.h"

namespace services {

class LocalAdMediation final : public AdMediation {
public:
    explicit LocalAdMediation(std::uint64_t seed, AdBehaviour behaviour = AdBehaviour::Read());
    // Stops the callback thread; callbacks not yet delivered are dropped.
    ~LocalAdMediation() override;
    LocalAdMediation(const LocalAdMediation&) = delete;
    LocalAdMediation& operator=(const LocalAdMediation&) = delete;

    void Init(const std::string& appKey, const std::vector<AdFormat>& formats) override;
    void LoadBanner(BannerSize size, BannerPlace place, const std::string& placement) override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowRewardedVideo(const std::string& placement) override;
    void NotifyPaused(bool paused) override;

    void AddBannerListener(std::weak_ptr<BannerListener> listener) override;
    void AddInterstitialListener(std::weak_ptr<InterstitialListener> listener) override;
    void AddRewardedVideoListener(std::weak_ptr<RewardedVideoListener> listener) override;

    // Where the ads show from now on; a display that is gone counts as none.
    void SetDisplay(std::weak_ptr<AdDisplay> display) { display_ = std::move(display); }

    // The frame loop's clock, at the start of frame `frame`: `seconds` since it started (it never
    // goes back; a smaller value counts as no time). Runs what has come due and returns once its
    // callbacks have been delivered.
    void AdvanceTo(double seconds, long long frame);

private:
    struct Due {
        double at;
        std::uint64_t order;  // scheduling order, for things due at the same time
        std::function<void()> action;
    };
    // One callback: its record, and its call to each listener.
    struct Callback {
        nlohmann::ordered_json record;
        std::vector<std::function<void()>> calls;
    };

    void Schedule(double seconds, std::function<void()> action);
    void RunDue();
    bool Draw(double chance);
    void Record(const nlohmann::ordered_json& record) const;
    void Deliver(const char* name, const nlohmann::ordered_json& fields,
                 std::vector<std::function<void()>> calls);
    // Loads one full-screen ad of `behaviour`, tried again until one fills; then `filled`.
    void LoadFullScreen(const AdFormatBehaviour& behaviour, std::function<void()> filled);
    void LoadVideo();
    void ShowFullScreen(const FullScreenAd& ad, const std::function<void()>& clicked,
                        const std::function<void(bool)>& ended);
    void FailVideoShow(const std::string& placement, const std::string& error);
    void RunCallbackThread();
    // Records and calls each of `callbacks` in order (on the callback thread where there is one).
    static void DeliverBatch(std::vector<Callback> callbacks);

    // `call` for each of `listeners` still there when the callback is delivered.
    template <class Listener, class Call>
    static std::vector<std::function<void()>> ForEach(const std::vector<std::weak_ptr<Listener>>& listeners,
                                                      Call call) {
        std::vector<std::function<void()>> calls;
        calls.reserve(listeners.size());
        for (const auto& weak : listeners)
            calls.push_back([weak, call] {
                if (auto listener = weak.lock()) call(*listener);
            });
        return calls;
    }

    // Main thread.
    AdBehaviour behaviour_;
    std::mt19937_64 random_;
    std::weak_ptr<AdDisplay> display_;
    std::set<AdFormat> initialised_;
    std::vector<std::weak_ptr<BannerListener>> bannerListeners_;
    std::vector<std::weak_ptr<InterstitialListener>> interstitialListeners_;
    std::vector<std::weak_ptr<RewardedVideoListener>> videoListeners_;
    std::vector<Due> due_;
    std::uint64_t scheduled_ = 0;
    double clock_ = 0;  // the SDK's seconds: the frames' time while not paused
    double lastSeconds_ = 0;
    long long frame_ = 0;
    bool paused_ = false;
    bool interstitialReady_ = false;
    bool videoLoading_ = false;
    bool videoAvailable_ = false;
    bool fullScreenShowing_ = false;
    std::vector<Callback> batch_;  // due this advance, for the callback thread
    // Expires with the stand-in, so a display's late answer finds it gone.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);

    // Shared with the callback thread.
    std::mutex mutex_;
    std::condition_variable handedOver_;
    std::condition_variable delivered_;
    std::vector<Callback> handed_;
    bool delivering_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services
