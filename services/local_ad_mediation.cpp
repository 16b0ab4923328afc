/*
 * Simulates an ad SDK on a clock moved by the frame loop. Calls write a record, change the flags
 * for loading, ready and showing, and put what follows into due_ as closures. AdvanceTo moves the
 * clock and runs the closures that have come due; those that report something queue it in batch_
 * through Deliver. The batch then crosses to the callback thread under mutex_ while the main
 * thread waits, so the flags, the queue and the random stream stay with the main thread and need
 * no lock.
 */
#include "services/local_ad_mediation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "services/fingerprint.h"
#include "services/service_files.h"

namespace services {
namespace {

constexpr const char* kFile = "ads.jsonl";
// A load that found no ad is tried again after its load time, but never sooner than this.
constexpr double kShortestRetrySeconds = 1;
// Things due within this of the clock have come due (the frames' seconds are float sums).
constexpr double kClockSlack = 1e-6;
// Kept apart from the engine's stream drawn from the same seed.
constexpr std::uint64_t kStream = 0xad;

}  // namespace

LocalAdMediation::LocalAdMediation(std::uint64_t seed, AdBehaviour behaviour) : behaviour_(behaviour) {
#ifndef __EMSCRIPTEN__
    // The thread may run before the generator below is seeded: it waits on stopping_ and handed_
    // and reads none of the main thread's members.
    thread_ = std::thread([this] { RunCallbackThread(); });
#endif
    // seed_seq keeps 32 bits of each value, so the seed goes in as two halves: 0x100000002 gives
    // 2, then 1, then the stream's number.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(kStream)};
    random_.seed(sequence);
}

LocalAdMediation::~LocalAdMediation() {
#ifndef __EMSCRIPTEN__
    {
        // Set under the mutex, so the thread cannot check its condition, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    handedOver_.notify_one();
    // The thread uses the mutex and condition variables, so it has to end before the members are
    // destroyed; destroying a std::thread that is still joinable would also terminate the program.
    thread_.join();
#endif
}

// ---------------------------------------------------------------- calls

void LocalAdMediation::Init(const std::string& appKey, const std::vector<AdFormat>& formats) {
    // Both checks come before the record, so a refused call leaves no line and changes nothing.
    if (appKey.empty()) throw std::invalid_argument("the ad SDK needs an application key");
    if (formats.empty()) throw std::invalid_argument("the ad SDK is initialised for at least one format");
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (AdFormat f : formats) names.push_back(AdFormatName(f));
    Record({{"call", "init"}, {"formats", names}, {"key", Fingerprint(appKey)}});
    // insert reports true just for a format not seen before, so a repeated Init does not ask for a
    // video again.
    for (AdFormat f : formats)
        if (initialised_.insert(f).second && f == AdFormat::RewardedVideo) LoadVideo();
}

void LocalAdMediation::LoadBanner(BannerSize, BannerPlace, const std::string& placement) {
    Record({{"call", "load_banner"}, {"size", "smart"}, {"position", "bottom"}, {"placement", placement}});
    // Captures by value, because it runs after LoadBanner has returned. The error stays a bare
    // pointer all the way to the callback thread, so it must be a string literal.
    auto failed = [this, placement](const char* error) {
        Deliver("banner_load_failed", {{"placement", placement}, {"error", error}},
                ForEach(bannerListeners_, [error](BannerListener& l) { l.OnBannerLoadFailed(error); }));
    };
    // A delay of 0 still waits for the next RunDue, so the caller is not called back from inside
    // its own call.
    if (!initialised_.contains(AdFormat::Banner))
        return Schedule(0, [failed] { failed("the banner format is not initialised"); });
    // Drawn when the load is asked for, not when it ends, so load times do not change which draw a
    // banner gets.
    const bool filled = Draw(behaviour_.banner.fill);
    Schedule(behaviour_.banner.loadSeconds, [this, placement, filled, failed] {
        if (!filled) return failed("no fill");
        if (auto display = display_.lock()) display->ShowBanner(placement);
        Deliver("banner_loaded", {{"placement", placement}},
                ForEach(bannerListeners_, [](BannerListener& l) { l.OnBannerLoaded(); }));
    });
}

void LocalAdMediation::LoadInterstitial() {
    Record({{"call", "load_interstitial"}});
    if (!initialised_.contains(AdFormat::Interstitial)) return;
    LoadFullScreen(behaviour_.interstitial, [this] {
        interstitialReady_ = true;
        Deliver("interstitial_ready", {},
                ForEach(interstitialListeners_, [](InterstitialListener& l) { l.OnInterstitialReady(); }));
    });
}

void LocalAdMediation::ShowInterstitial(const std::string& placement) {
    Record({{"call", "show_interstitial"}, {"placement", placement}});
    // The call is already recorded here, so a show that is ignored can still be seen in the
    // records.
    if (!interstitialReady_ || fullScreenShowing_) return;
    // Nothing loads the next interstitial by itself, unlike videos: the caller has to ask with
    // LoadInterstitial again.
    interstitialReady_ = false;
    // An interstitial passes true where a video passes its draw, takes no random number and has no
    // click action. Its end is reported as closed whether or not it was watched through.
    ShowFullScreen({AdFormat::Interstitial, placement, behaviour_.interstitial.showSeconds, true}, nullptr,
                   [this, placement](bool) {
                       Deliver("interstitial_closed", {{"placement", placement}},
                               ForEach(interstitialListeners_,
                                       [](InterstitialListener& l) { l.OnInterstitialClosed(); }));
                   });
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placement) {
    Record({{"call", "show_rewarded"}, {"placement", placement}});
    // The first check that fails names the error. All of them come before the draw below, so a
    // failed show takes nothing from the random stream.
    if (!initialised_.contains(AdFormat::RewardedVideo))
        return FailVideoShow(placement, "the rewarded format is not initialised");
    if (!videoAvailable_) return FailVideoShow(placement, "no video is ready");
    if (fullScreenShowing_) return FailVideoShow(placement, "another ad is on screen");
    // Cleared now rather than with the callback, so a second show in the same frame fails instead
    // of using the same video twice.
    videoAvailable_ = false;
    Schedule(0, [this] {
        Deliver("rewarded_availability", {{"value", false}},
                ForEach(videoListeners_,
                        [](RewardedVideoListener& l) { l.OnRewardedVideoAvailabilityChanged(false); }));
    });
    const bool stays = Draw(behaviour_.rewarded.watchToEnd);
    auto clicked = [this, placement] {
        Deliver("rewarded_clicked", {{"placement", placement}},
                ForEach(videoListeners_,
                        [placement](RewardedVideoListener& l) { l.OnRewardedVideoClicked(placement); }));
    };
    // Both callbacks go into one batch in this order, so listeners hear of the reward before the
    // close. LoadVideo can start the next load because videoAvailable_ was cleared when the show
    // began.
    auto ended = [this, placement](bool watchedToEnd) {
        if (watchedToEnd)
            Deliver("rewarded", {{"placement", placement}},
                    ForEach(videoListeners_,
                            [placement](RewardedVideoListener& l) { l.OnRewardedVideoRewarded(placement); }));
        Deliver("rewarded_closed", {{"placement", placement}},
                ForEach(videoListeners_, [](RewardedVideoListener& l) { l.OnRewardedVideoClosed(); }));
        LoadVideo();
    };
    ShowFullScreen({AdFormat::RewardedVideo, placement, behaviour_.rewarded.showSeconds, stays}, clicked,
                   ended);
}

void LocalAdMediation::NotifyPaused(bool paused) {
    Record({{"call", "pause"}, {"paused", paused}});
    // Things scheduled with a delay of 0 still run while paused: they are due at the clock's
    // present value, and RunDue goes on being called.
    paused_ = paused;
}

void LocalAdMediation::AddBannerListener(std::weak_ptr<BannerListener> listener) {
    bannerListeners_.push_back(std::move(listener));
}

void LocalAdMediation::AddInterstitialListener(std::weak_ptr<InterstitialListener> listener) {
    interstitialListeners_.push_back(std::move(listener));
}

void LocalAdMediation::AddRewardedVideoListener(std::weak_ptr<RewardedVideoListener> listener) {
    videoListeners_.push_back(std::move(listener));
}

// ---------------------------------------------------------------- loads and shows

void LocalAdMediation::LoadFullScreen(const AdFormatBehaviour& behaviour, std::function<void()> filled) {
    const bool fills = Draw(behaviour.fill);
    // A load time of 0.2 gives a fill after 0.2 s but a retry after 1 s. Without the minimum, a
    // load time of 0 and a fill chance of 0 would reschedule forever inside one RunDue, as the
    // clock stands still there.
    const double seconds =
        fills ? behaviour.loadSeconds : std::max(behaviour.loadSeconds, kShortestRetrySeconds);
    // `behaviour` is held by reference across frames, so callers must pass something that lives as
    // long as this object, as the parts of behaviour_ do. The lambda is mutable so that `filled`
    // can be moved on to the next try.
    Schedule(seconds, [this, &behaviour, fills, filled = std::move(filled)]() mutable {
        if (fills)
            filled();
        else
            LoadFullScreen(behaviour, std::move(filled));
    });
}

void LocalAdMediation::LoadVideo() {
    // Keeps at most one video loading or ready, whichever of Init and a show's end asks.
    if (videoLoading_ || videoAvailable_) return;
    videoLoading_ = true;
    LoadFullScreen(behaviour_.rewarded, [this] {
        videoLoading_ = false;
        videoAvailable_ = true;
        Deliver("rewarded_availability", {{"value", true}},
                ForEach(videoListeners_,
                        [](RewardedVideoListener& l) { l.OnRewardedVideoAvailabilityChanged(true); }));
    });
}

void LocalAdMediation::ShowFullScreen(const FullScreenAd& ad, const std::function<void()>& clicked,
                                      const std::function<void(bool)>& ended) {
    // Set before the display is called: a display that ends the ad at once clears it again, and
    // setting it afterwards would block every later show.
    fullScreenShowing_ = true;
    // What the display reports comes due at once: it is called back on the next frame.
    std::weak_ptr<const bool> alive = alive_;
    // `this` may be used only after `alive` has been locked, since a display can keep these
    // functions longer than this object lives.
    FullScreenEvents events{[this, alive, clicked] {
                                if (alive.lock() && clicked) Schedule(0, clicked);
                            },
                            [this, alive, ended](bool watchedToEnd) {
                                if (!alive.lock()) return;
                                // The screen is free at once, while the closed callback waits for
                                // the next advance.
                                fullScreenShowing_ = false;
                                Schedule(0, [ended, watchedToEnd] { ended(watchedToEnd); });
                            }};
    if (auto display = display_.lock())
        display->ShowFullScreen(ad, std::move(events));
    else
        events.ended(false);
}

void LocalAdMediation::FailVideoShow(const std::string& placement, const std::string& error) {
    Schedule(0, [this, placement, error] {
        Deliver("rewarded_show_failed", {{"placement", placement}, {"error", error}},
                ForEach(videoListeners_,
                        [error](RewardedVideoListener& l) { l.OnRewardedVideoShowFailed(error); }));
    });
}

// ---------------------------------------------------------------- the clock

void LocalAdMediation::Schedule(double seconds, std::function<void()> action) {
    // The order number rises with each call, so closures due at the same moment run in the order
    // they were scheduled.
    due_.push_back({clock_ + seconds, scheduled_++, std::move(action)});
}

bool LocalAdMediation::Draw(double chance) {
    // The draw lies in [0, 1), so a chance of 0 never succeeds and a chance of 1 always does.
    return std::uniform_real_distribution<double>(0, 1)(random_) < chance;
}

void LocalAdMediation::AdvanceTo(double seconds, long long frame) {
    frame_ = frame;
    if (!paused_) clock_ += std::max(0.0, seconds - lastSeconds_);
    // Moves on during a pause too, so that time is not added afterwards: paused at 10 s and
    // resumed at 25 s, an advance to 25.5 adds at most the 0.5. A step back from 5 to 4.9 leaves
    // it at 5.
    lastSeconds_ = std::max(lastSeconds_, seconds);
    RunDue();
    if (batch_.empty()) return;
#ifdef __EMSCRIPTEN__
    // No threads in the page: the batch is delivered here, in the order the thread would.
    DeliverBatch(std::exchange(batch_, {}));
#else
    std::unique_lock lock(mutex_);
    handed_ = std::exchange(batch_, {});
    handedOver_.notify_one();
    // handed_ is empty as soon as the thread takes the batch, so delivering_ is needed to wait for
    // the listeners as well. The wait releases the mutex, which lets the thread in.
    delivered_.wait(lock, [this] { return handed_.empty() && !delivering_; });
#endif
}

void LocalAdMediation::RunDue() {
    for (;;) {
        // Searched afresh each time, because an action may schedule more, some of it due in this
        // same pass.
        auto next = std::min_element(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        // Ten steps of 0.1 add up to slightly less than 1, and the slack still lets something due
        // at 1 run on that frame.
        if (next == due_.end() || next->at > clock_ + kClockSlack) return;
        // Taken out of due_ before it runs: an action that schedules can make the vector
        // reallocate, which would move the function while it is running.
        auto action = std::move(next->action);
        due_.erase(next);
        action();
    }
}

// ---------------------------------------------------------------- records and callbacks

void LocalAdMediation::Record(const nlohmann::ordered_json& record) const {
    nlohmann::ordered_json line = {{"frame", frame_}};
    line.update(record);
    AppendRecord(kFile, std::move(line));
}

void LocalAdMediation::Deliver(const char* name, const nlohmann::ordered_json& fields,
                               std::vector<std::function<void()>> calls) {
    // The frame is stamped here on the main thread, so the callback thread has no need to read
    // frame_.
    nlohmann::ordered_json record = {{"frame", frame_}, {"callback", name}};
    // Callbacks without fields pass {}, which is JSON null, and update throws on anything but an
    // object.
    if (!fields.empty()) record.update(fields);
    batch_.push_back({std::move(record), std::move(calls)});
}

void LocalAdMediation::DeliverBatch(std::vector<Callback> callbacks) {
    for (auto& callback : callbacks) {
        // Copied first, since the record is moved away on the next line and the error messages
        // still need the name.
        const std::string name = callback.record["callback"];
        AppendRecord(kFile, std::move(callback.record));
        // A listener that fails is logged and keeps no other from its call.
        for (auto& call : callback.calls) {
            // An exception leaving the thread's function would terminate the whole program.
            try {
                call();
            } catch (const std::exception& e) {
                engine::Log::Error("ad SDK: the " + name + " listener failed: " + e.what());
            } catch (...) {
                engine::Log::Error("ad SDK: the " + name + " listener failed");
            }
        }
    }
}

void LocalAdMediation::RunCallbackThread() {
    std::unique_lock lock(mutex_);
    for (;;) {
        handedOver_.wait(lock, [this] { return stopping_ || !handed_.empty(); });
        if (stopping_) return;
        // Emptying handed_ and setting delivering_ under one lock leaves no moment at which
        // AdvanceTo could take the batch for delivered.
        auto callbacks = std::exchange(handed_, {});
        delivering_ = true;
        // Listeners run without the mutex held; the batch is a local by now, so nothing shared is
        // touched meanwhile.
        lock.unlock();
        DeliverBatch(std::move(callbacks));
        lock.lock();
        delivering_ = false;
        delivered_.notify_one();
    }
}

}  // namespace services
