// The ad SDK's stand-in driven by hand: its clock, what each call leads to, the callbacks on
// its own thread, the draws a seed repeats, and its records.
#include "services/local_ad_mediation.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/fingerprint.h"
#include "tests/services/service_test.h"

namespace services_test {
namespace {

using services::AdFormat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The key given to Init. The records must hold its fingerprint and nowhere this text.
constexpr const char* kAppKey = "5c27e41a";

// Writes down every callback, as one line each, and the threads they came on.
class Heard final : public services::BannerListener,
                    public services::InterstitialListener,
                    public services::RewardedVideoListener {
public:
    void OnBannerLoaded() override { Add("banner_loaded"); }
    void OnBannerLoadFailed(const std::string& error) override { Add("banner_load_failed " + error); }
    void OnInterstitialReady() override { Add("interstitial_ready"); }
    void OnInterstitialClosed() override { Add("interstitial_closed"); }
    void OnRewardedVideoAvailabilityChanged(bool available) override {
        Add(available ? "available" : "unavailable");
    }
    void OnRewardedVideoRewarded(const std::string& placement) override { Add("rewarded " + placement); }
    void OnRewardedVideoClosed() override { Add("rewarded_closed"); }
    void OnRewardedVideoShowFailed(const std::string& error) override { Add("show_failed " + error); }
    void OnRewardedVideoClicked(const std::string& placement) override { Add("clicked " + placement); }

    // What came since the last call.
    std::vector<std::string> Take() {
        // The callbacks come on the SDK's thread while the test reads on its own, so both sides
        // take the lock. The exchange hands over the lines and leaves an empty list, so no line is
        // returned twice.
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    // Take does not clear these, so the set covers all callbacks since this listener was made.
    std::set<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        threads_.insert(std::this_thread::get_id());
    }
    // Guards both the lines and the thread ids.
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::set<std::thread::id> threads_;
};

// Keeps what it was asked to show; the test ends the ads.
class Display final : public services::AdDisplay {
public:
    std::vector<std::string> banners;
    std::vector<services::FullScreenAd> shown;
    // The callbacks of the latest full-screen ad. A test calls ended or clicked on them to play
    // the part of the viewer, and the next ad shown replaces them.
    services::FullScreenEvents events;

    void ShowBanner(const std::string& placement) override { banners.push_back(placement); }
    void ShowFullScreen(const services::FullScreenAd& ad, services::FullScreenEvents e) override {
        shown.push_back(ad);
        events = std::move(e);
    }
};

// The default behaviour with `change` made to it.
services::AdBehaviour Behaviour(const std::function<void(services::AdBehaviour&)>& change) {
    services::AdBehaviour b;
    change(b);
    return b;
}

// There is no SDK until a test calls Make, so a test can choose the behaviour and seed first.
class LocalAds : public ServiceTest {
protected:
    // Calling it again replaces the SDK but keeps the same listener, display and frame count. A
    // test that expects frames counted from the start therefore sets frame back to 0, and clears
    // what the display has kept if it counts ads.
    void Make(services::AdBehaviour behaviour = {}, std::uint64_t seed = 1) {
        sdk = std::make_unique<services::LocalAdMediation>(seed, behaviour);
        sdk->AddBannerListener(heard);
        sdk->AddInterstitialListener(heard);
        sdk->AddRewardedVideoListener(heard);
        sdk->SetDisplay(display);
    }
    // Frames of 1/60 s, as the frame loop advances the clock.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            // The count goes up first, so the first step is frame 1. The time is worked out from
            // the count and not summed, so frame 60 is exactly 1 s and a load of one second is due
            // in that frame, not one later.
            sdk->AdvanceTo(frame / 60.0, frame);
        }
    }
    // Steps until something is heard (at most `limit` frames), kept in heardNow; the frame it
    // was heard in, -1 for none.
    long long FrameHeard(int limit = 3600) {
        heardNow.clear();
        for (int i = 0; i < limit; ++i) {
            Frames();
            if (!(heardNow = heard->Take()).empty()) return frame;
        }
        return -1;
    }
    void Banner() {
        sdk->LoadBanner(services::BannerSize::Smart, services::BannerPlace::Bottom, "DefaultBanner");
    }

    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<Display> display = std::make_shared<Display>();
    std::unique_ptr<services::LocalAdMediation> sdk;
    std::vector<std::string> heardNow;
    long long frame = 0;
};

TEST_F(LocalAds, RecordsEveryCallAndCallbackWithItsFrameAndOnlyTheKeysFingerprint) {
    Make();
    sdk->Init(kAppKey, {AdFormat::Banner});
    // One frame passes before the load, so the records show frame 0 for Init and 1 for the call.
    // The load of 1 s then ends in frame 61, and the two pause calls share that frame because no
    // step comes between.
    Frames();
    Banner();
    Frames(60);
    sdk->NotifyPaused(true);
    sdk->NotifyPaused(false);

    EXPECT_EQ(Records("ads.jsonl"),
              (std::vector<nlohmann::json>{
                  {{"frame", 0},
                   {"call", "init"},
                   {"formats", {"banner"}},
                   {"key", services::Fingerprint(kAppKey)}},
                  {{"frame", 1},
                   {"call", "load_banner"},
                   {"size", "smart"},
                   {"position", "bottom"},
                   {"placement", "DefaultBanner"}},
                  {{"frame", 61}, {"callback", "banner_loaded"}, {"placement", "DefaultBanner"}},
                  {{"frame", 61}, {"call", "pause"}, {"paused", true}},
                  {{"frame", 61}, {"call", "pause"}, {"paused", false}},
              }));
    // Looks through the raw text as well, so the key cannot hide in a field the comparison above
    // does not name.
    EXPECT_EQ(FileText("ads.jsonl").find(kAppKey), std::string::npos);
}

TEST_F(LocalAds, CallbacksComeOnTheSdksOwnThreadOnceTheClockHasMadeThemDue) {
    Make();
    sdk->Init(kAppKey, {AdFormat::Banner});
    Banner();
    EXPECT_THAT(heard->Take(), IsEmpty()) << "never inside the call";
    // 59 frames are just under the load time of 1 s; the sixtieth reaches it.
    Frames(59);
    EXPECT_THAT(heard->Take(), IsEmpty());
    EXPECT_THAT(display->banners, IsEmpty());
    Frames();
    // Delivered by the time the clock's advance returns.
    EXPECT_THAT(heard->Take(), ElementsAre("banner_loaded"));
    EXPECT_THAT(display->banners, ElementsAre("DefaultBanner"));
    const auto threads = heard->Threads();
    // Must hold before the next line reads the first element of the set.
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST_F(LocalAds, ABannerWithoutFillFailsAndOneBeforeItsFormatIsInitialisedFailsAtOnce) {
    Make(Behaviour([](auto& b) { b.banner = {.fill = 0, .loadSeconds = 2}; }));
    // Called before Init, so it fails in the next frame and does not wait for the 2 s of its load.
    Banner();
    EXPECT_EQ(FrameHeard(), 1);
    EXPECT_THAT(heardNow, ElementsAre("banner_load_failed the banner format is not initialised"));

    sdk->Init(kAppKey, {AdFormat::Banner});
    Banner();
    // The second load starts in frame 1 and takes 2 s, which is 120 frames.
    EXPECT_EQ(FrameHeard(), 1 + 120);
    EXPECT_THAT(heardNow, ElementsAre("banner_load_failed no fill"));
    EXPECT_THAT(display->banners, IsEmpty());
}

TEST_F(LocalAds, AnInterstitialIsReadyAfterItsLoadShowsOnceAndClosesWhenTheDisplayEndsIt) {
    Make();
    sdk->Init(kAppKey, {AdFormat::Interstitial});
    // This show is dropped without a callback: a failure reported for it would be heard in frame
    // 1, not the 60 expected below.
    sdk->ShowInterstitial("DefaultInterstitial");
    EXPECT_THAT(display->shown, IsEmpty()) << "none is ready";
    sdk->LoadInterstitial();
    EXPECT_EQ(FrameHeard(), 60);
    EXPECT_THAT(heardNow, ElementsAre("interstitial_ready"));

    sdk->ShowInterstitial("DefaultInterstitial");
    // The second show comes while the first ad is still up and never reaches the display.
    sdk->ShowInterstitial("DefaultInterstitial");
    ASSERT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(display->shown[0].format, AdFormat::Interstitial);
    EXPECT_EQ(display->shown[0].placement, "DefaultInterstitial");
    EXPECT_EQ(display->shown[0].seconds, 5);
    EXPECT_TRUE(display->shown[0].viewerStays);

    // Ending the ad only makes the callback due; it is delivered when the clock next advances.
    display->events.ended(true);
    EXPECT_THAT(heard->Take(), IsEmpty());
    Frames();
    EXPECT_THAT(heard->Take(), ElementsAre("interstitial_closed"));
    sdk->ShowInterstitial("DefaultInterstitial");
    EXPECT_EQ(display->shown.size(), 1u) << "it was used up";
}

TEST_F(LocalAds, LoadsThatFindNoAdAreTriedAgainQuietly) {
    // Before Init nothing ever comes, with fill or without.
    Make(Behaviour([](auto& b) { b.interstitial = {.fill = 0, .loadSeconds = 0}; }));
    sdk->LoadInterstitial();
    sdk->Init(kAppKey, {AdFormat::Interstitial, AdFormat::RewardedVideo});
    // The interstitial loads in no time, so had the call before Init counted, something could have
    // come long before the video in frame 60.
    EXPECT_EQ(FrameHeard(), 60) << "the video fills after its second";
    EXPECT_THAT(heardNow, ElementsAre("available"));
    sdk->LoadInterstitial();
    // Ten seconds of tries without fill bring neither a callback nor an error.
    EXPECT_EQ(FrameHeard(600), -1);

    frame = 0;
    Make(Behaviour([](auto& b) { b.interstitial.fill = 0.3; }), 7);
    sdk->Init(kAppKey, {AdFormat::Interstitial});
    sdk->LoadInterstitial();
    // Each try takes the default load time of 1 s, so an ad found at the third try, for example,
    // would be heard in frame 180.
    const long long ready = FrameHeard();
    EXPECT_THAT(heardNow, ElementsAre("interstitial_ready"));
    EXPECT_EQ(ready % 60, 0) << "after a whole number of tries of a second";
}

TEST_F(LocalAds, AVideoIsAvailableAfterInitAndEachShowEndsInItsCallbacks) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        frame = 0;
        // The display is shared by both rounds, and the count of one below needs it empty.
        display->shown.clear();
        Make();
        sdk->Init(kAppKey, {AdFormat::RewardedVideo});
        // No load is asked for: Init alone starts the first video.
        ASSERT_EQ(FrameHeard(), 60);
        EXPECT_THAT(heardNow, ElementsAre("available"));
        sdk->ShowRewardedVideo("DefaultRewardedVideo");
        ASSERT_EQ(display->shown.size(), 1u);
        EXPECT_EQ(display->shown[0].format, AdFormat::RewardedVideo);
        EXPECT_EQ(display->shown[0].seconds, 15);
        EXPECT_TRUE(display->shown[0].viewerStays);
        Frames();
        EXPECT_THAT(heard->Take(), ElementsAre("unavailable"));

        display->events.clicked();
        // The flag says whether the viewer stayed to the end. It alone decides if the reward
        // callback comes, and that one comes before the close.
        display->events.ended(watched);
        Frames();
        if (watched)
            EXPECT_THAT(heard->Take(), ElementsAre("clicked DefaultRewardedVideo",
                                                   "rewarded DefaultRewardedVideo", "rewarded_closed"));
        else
            EXPECT_THAT(heard->Take(), ElementsAre("clicked DefaultRewardedVideo", "rewarded_closed"));
        const long long closed = frame;
        // The next load runs from the frame in which the close was heard, again without being
        // asked for.
        EXPECT_EQ(FrameHeard(), closed + 60) << "the next video";
        EXPECT_THAT(heardNow, ElementsAre("available"));
    }
}

TEST_F(LocalAds, AVideoShowThatCannotHappenFailsOnTheNextFrame) {
    Make();
    // The first show comes before Init and the second before a video has loaded. Both failures
    // wait for the same frame and keep the order of the calls.
    sdk->ShowRewardedVideo("DefaultRewardedVideo");
    sdk->Init(kAppKey, {AdFormat::RewardedVideo, AdFormat::Interstitial});
    sdk->ShowRewardedVideo("DefaultRewardedVideo");
    EXPECT_THAT(heard->Take(), IsEmpty());
    Frames();
    EXPECT_THAT(heard->Take(), ElementsAre("show_failed the rewarded format is not initialised",
                                           "show_failed no video is ready"));

    sdk->LoadInterstitial();
    // The clock is at frame 1 when the interstitial is asked for, so the video arrives in frame 60
    // and the interstitial in 61.
    Frames(60);
    EXPECT_THAT(heard->Take(), ElementsAre("available", "interstitial_ready"));
    sdk->ShowInterstitial("DefaultInterstitial");
    // A video is ready by now, so the interstitial on screen is what makes this fail. The display
    // still has only the one ad.
    sdk->ShowRewardedVideo("DefaultRewardedVideo");
    Frames();
    EXPECT_THAT(heard->Take(), ElementsAre("show_failed another ad is on screen"));
    EXPECT_EQ(display->shown.size(), 1u);
}

TEST_F(LocalAds, WithoutADisplayAFullScreenAdEndsAtOnceClosedEarly) {
    Make();
    // Takes away the display that Make has set.
    sdk->SetDisplay({});
    sdk->Init(kAppKey, {AdFormat::RewardedVideo, AdFormat::Interstitial});
    sdk->LoadInterstitial();
    Frames(60);
    heard->Take();
    sdk->ShowInterstitial("DefaultInterstitial");
    // Works in the same frame, since the interstitial has already ended and no longer blocks the
    // screen. Closed early means no reward, so no such line is expected.
    sdk->ShowRewardedVideo("DefaultRewardedVideo");
    Frames();
    EXPECT_THAT(heard->Take(), ElementsAre("interstitial_closed", "unavailable", "rewarded_closed"));
}

TEST_F(LocalAds, TheSeedRepeatsEveryFillAndEveryViewer) {
    // 24 banner loads and 24 videos, each drawn at half a chance.
    auto run = [&](std::uint64_t seed) {
        // Load times of 0 let each round of the loop have its banner result and its next video one
        // frame later.
        Make(Behaviour([](auto& b) {
                 b.banner = {.fill = 0.5, .loadSeconds = 0};
                 b.rewarded.loadSeconds = 0;
                 b.rewarded.watchToEnd = 0.5;
             }),
             seed);
        sdk->Init(kAppKey, {AdFormat::Banner, AdFormat::RewardedVideo});
        std::string draws;
        for (int i = 0; i < 24; ++i) {
            Banner();
            Frames();
            sdk->ShowRewardedVideo("DefaultRewardedVideo");
            // Whether the viewer stays is drawn when the video is shown, so it is read from the ad
            // itself. A capital stands for staying, a small letter for leaving.
            draws += display->shown.back().viewerStays ? 'S' : 's';
            // The ad has to end, and a frame has to pass, before the next video can be ready. How
            // it ends does not matter to the letters.
            display->events.ended(false);
            Frames();
        }
        // The banner results follow the 24 viewer letters, which makes 48 letters a run.
        for (const std::string& line : heard->Take())
            if (line.starts_with("banner")) draws += line == "banner_loaded" ? 'F' : 'f';
        return draws;
    };
    const std::string first = run(11);
    // The frame count is not set back between runs, so the second starts at frame 48. Equal
    // letters show that the draws depend on the seed and not on the clock.
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
    // All four letters must occur; a run in which a draw came out the same way each time would
    // prove little.
    for (char c : std::string("SsFf")) EXPECT_NE(first.find(c), std::string::npos) << c << " in " << first;
}

TEST_F(LocalAds, TheClockStandsStillWhileTheSdkIsPaused) {
    Make();
    sdk->Init(kAppKey, {AdFormat::Banner});
    Banner();
    Frames(30);
    sdk->NotifyPaused(true);
    Frames(600);
    sdk->NotifyPaused(false);
    EXPECT_THAT(heard->Take(), IsEmpty());
    // 30 frames of the load had passed before the pause and the 600 paused ones do not count, so
    // the other 30 end in frame 660.
    EXPECT_EQ(FrameHeard(), 630 + 30);
}

TEST_F(LocalAds, ListenersThatAreGoneOrFailLeaveTheOthersTheirCallbacks) {
    class Failing final : public services::BannerListener {
    public:
        void OnBannerLoaded() override { throw std::runtime_error("listener broke"); }
        void OnBannerLoadFailed(const std::string&) override {}
    };
    auto failing = std::make_shared<Failing>();
    auto gone = std::make_shared<Heard>();
    // Built without Make, which would put the recording listener first. Here it comes last, after
    // one that throws and one that is gone, so both have to be got past.
    sdk = std::make_unique<services::LocalAdMediation>(1, services::AdBehaviour{});
    sdk->AddBannerListener(failing);
    sdk->AddBannerListener(gone);
    sdk->AddBannerListener(heard);
    // Drops the test's own reference after the listener was added, before any callback is due.
    gone.reset();
    sdk->Init(kAppKey, {AdFormat::Banner});
    Banner();
    EXPECT_EQ(FrameHeard(), 60);
    EXPECT_THAT(heardNow, ElementsAre("banner_loaded"));
    // The exception is caught for each listener and logged under the callback's name. The listener
    // that is gone adds no line.
    EXPECT_THAT(log.Lines(), ElementsAre("ad SDK: the banner_loaded listener failed: listener broke"));
}

TEST_F(LocalAds, InitWithoutAKeyOrAFormatIsRefused) {
    Make();
    EXPECT_THROW(sdk->Init("", {AdFormat::Banner}), std::invalid_argument);
    EXPECT_THROW(sdk->Init(kAppKey, {}), std::invalid_argument);
    // Both refusals come before anything is recorded, so the file has no init entry.
    EXPECT_THAT(Records("ads.jsonl"), IsEmpty());
}

}  // namespace
}  // namespace services_test
