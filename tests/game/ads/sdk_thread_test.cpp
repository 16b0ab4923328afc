// The SDK's callbacks from a thread of their own while the main loop runs, as a phone's SDK
// delivers them: the units only record, and every notification and every answer still comes
// once, on the main thread. Built with the tsan preset this also shows the recording is free of
// data races (ctest --preset tsan -R SdkThread).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/sdk_ad_units.h"
#include "game/config/settings_keys.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/ads/fake_sdk.h"

namespace ads_test {
namespace {

namespace Keys = Tarnwick::Utils::Config::Keys;

// Answers that also note whether they came on the main thread.
class ThreadCheckedRequester final : public Tarnwick::Utils::Ads::RewardAdRequest {
public:
    std::vector<std::string> heard;
    bool offMainThread = false;

    void OnAdWatched() override { Hear("watched"); }
    void OnAdClosed() override { Hear("closed"); }

private:
    void Hear(const char* answer) {
        heard.emplace_back(answer);
        offMainThread |= std::this_thread::get_id() != main_;
    }
    std::thread::id main_ = std::this_thread::get_id();
};

class SdkThread : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        services::AdMediation::SetInstance(sdk);
        settings().setValue(Keys::kPlayerCarpet, 1);
        remote->CompleteFetch({{Keys::kInterstitial, true}});
        AdsManagement& ads = AddManager(scene, nullptr);
        ads.unitFactory = std::make_shared<Tarnwick::Utils::Ads::Mediation::SdkAdUnits>();
        Frames(kFramesToUnits);
        manager = &ads;
    }

    std::shared_ptr<FakeSdk> sdk = std::make_shared<FakeSdk>();
    AdsManagement* manager = nullptr;
};

TEST_F(SdkThread, CallbacksFromTheSdksThreadAreActedOnOnceOnTheMainThread) {
    constexpr int kVideos = 40;
    const auto main = std::this_thread::get_id();
    int bannersHeard = 0, videosHeard = 0, beforeShows = 0;
    bool notifiedOffMain = false;
    manager->SubscribeBannerAdShowed([&] {
        ++bannersHeard;
        notifiedOffMain |= std::this_thread::get_id() != main;
    });
    manager->SubscribeRewardAdAvailable([&] {
        ++videosHeard;
        notifiedOffMain |= std::this_thread::get_id() != main;
    });
    manager->SubscribeBeforeAdShow([&] { ++beforeShows; });

    // The SDK's thread: a banner, interstitials ready and closed, and video after video, each
    // watched to the end when its number is even. It waits for each show as a real viewer does.
    std::thread sdkThread([&] {
        sdk->BannerLoaded();
        for (int video = 0; video < kVideos; ++video) {
            sdk->InterstitialReady();
            sdk->VideoAvailable(true);
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (sdk->videoShows.load() <= video && std::chrono::steady_clock::now() < give_up)
                std::this_thread::yield();
            sdk->VideoAvailable(false);
            if (video % 2 == 0) sdk->VideoRewarded();
            sdk->InterstitialClosed();
            sdk->VideoClosed();
        }
    });

    // The main loop: a screen asks for a video whenever one is ready and it has its answer, and
    // each answer begins a new carpet, which may show an interstitial.
    std::vector<std::shared_ptr<ThreadCheckedRequester>> requesters;
    std::size_t carpetsBegun = 0;
    auto allAnswered = [&] {
        return static_cast<int>(requesters.size()) == kVideos && !requesters.back()->heard.empty();
    };
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!allAnswered() && std::chrono::steady_clock::now() < give_up) {
        Frames();
        if (!requesters.empty() && requesters.back()->heard.empty()) continue;
        if (carpetsBegun < requesters.size()) {
            ++carpetsBegun;
            settings().IncrementConVar(Keys::kCarpetInThisRun);
        }
        if (static_cast<int>(requesters.size()) < kVideos && manager->IsAvailableRewardAd(false)) {
            requesters.push_back(std::make_shared<ThreadCheckedRequester>());
            manager->ShowRewardAd(requesters.back(), "Popup Complete", false);
        }
    }
    sdkThread.join();
    Frames(2);

    ASSERT_EQ(static_cast<int>(requesters.size()), kVideos);
    for (int video = 0; video < kVideos; ++video) {
        SCOPED_TRACE(video);
        EXPECT_EQ(requesters[video]->heard, std::vector<std::string>{video % 2 == 0 ? "watched" : "closed"});
        EXPECT_FALSE(requesters[video]->offMainThread);
    }
    EXPECT_EQ(bannersHeard, 1);
    EXPECT_GE(videosHeard, 1);
    EXPECT_FALSE(notifiedOffMain);
    EXPECT_GE(beforeShows, 1);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace ads_test
