// The SDK-backed ad units under the live manager, with an SDK that writes down what it was asked
// and whose callbacks the test plays: the banner's pacing and retries, the interstitial's
// pacing, the rewarded video's outcomes and analytics events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/service_keys.h"
#include "game/ads/sdk_ad_units.h"
#include "game/config/settings_keys.h"
#include "services/service_files.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/ads/fake_sdk.h"

namespace ads_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Keys = Tarnwick::Utils::Config::Keys;

// Fixture that puts a fake SDK in place of the real one before a manager is made.
// AdsTest::TearDown drops the engine first and clears the SDK instance after it, so the units go
// while the instance is still set. A test calls Live(), plays SDK callbacks by hand and steps
// frames to let the manager act on them.
class AdUnits : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        services::AdMediation::SetInstance(sdk);
    }

    // The live manager with the SDK's units made, and what the SDK was asked for until then.
    AdsManagement& Live() {
        manager = &AddManager(scene, nullptr);
        // The factory has to be in place before the first frame, since the units are made while
        // the frames below run: 125 frames of 1/60 s are a little over two seconds.
        manager->unitFactory = std::make_shared<Tarnwick::Utils::Ads::Mediation::SdkAdUnits>();
        Frames(kFramesToUnits);
        return *manager;
    }
    // What the SDK was asked for since the last look.
    std::vector<std::string> NewCalls() {
        // seen_ is an index into the SDK's growing list, so a call is returned once. Tests also
        // call this and drop the result, to leave earlier calls out of the next check.
        std::vector<std::string> news(sdk->calls.begin() + static_cast<long>(seen_), sdk->calls.end());
        seen_ = sdk->calls.size();
        return news;
    }
    void SetCarpet(int carpet) { settings().setValue(Keys::kPlayerCarpet, carpet); }
    // Steps no frame, so whatever a test finds straight after it was done inside these two setting
    // changes.
    void NextCarpet() {
        settings().IncrementConVar(Keys::kCarpetInThisRun);
        settings().IncrementConVar(Keys::kPlayerCarpet);
    }
    // The design events sent to analytics, in order.
    static std::vector<std::string> DesignEvents() {
        // Reads the whole file again on each call, so the list covers the test so far, not just
        // what is new. A file that can't be opened gives an empty list.
        std::vector<std::string> events;
        std::ifstream in(services::ServiceFilePath("analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (auto record = nlohmann::json::parse(line); record["kind"] == "design")
                events.push_back(record["identifier"]);
        return events;
    }

    std::shared_ptr<FakeSdk> sdk = std::make_shared<FakeSdk>();
    AdsManagement* manager = nullptr;

private:
    std::size_t seen_ = 0;
};

TEST_F(AdUnits, EachUnitInitialisesItsOwnFormatInTheManagersOrder) {
    Live();
    const std::string key = content::ServiceKeys::Get().adAppKey;
    // ElementsAre fixes both order and number: at carpet 0 an interstitial is loaded right away,
    // but no banner.
    EXPECT_THAT(NewCalls(), ElementsAre("init banner " + key, "init rewarded " + key,
                                        "init interstitial " + key, "load_interstitial"));
}

TEST_F(AdUnits, TheBannerIsAskedForOnceWithinTheCallThatFirstRaisesTheCarpetAboveZero) {
    struct Case {
        int savedCarpet;
        std::vector<std::string> atStart;
    };
    const Case cases[] = {{0, {}},
                          {1, {"load_banner smart bottom DefaultBanner"}},
                          {4, {"load_banner smart bottom DefaultBanner"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedCarpet);
        SetCarpet(c.savedCarpet);
        Live();
        std::vector<std::string> banners;
        // The start also gives the init calls and the interstitial load, which are left out here.
        for (const auto& call : NewCalls())
            if (call.starts_with("load_banner")) banners.push_back(call);
        EXPECT_EQ(banners, c.atStart);
        SetCarpet(c.savedCarpet);  // a change that keeps it where it was
        EXPECT_THAT(NewCalls(), IsEmpty());
        NextCarpet();
        // From 0 the carpet goes to 1 and crosses zero, so the banner is asked for. From 1 to 2 or
        // 4 to 5 it was above zero already.
        const std::vector<std::string> raised =
            c.savedCarpet == 0 ? std::vector<std::string>{"load_banner smart bottom DefaultBanner"}
                               : std::vector<std::string>{};
        EXPECT_EQ(NewCalls(), raised);
        NextCarpet();
        EXPECT_THAT(NewCalls(), IsEmpty());
        // The old manager must be gone before the next round, as a second one beside a live one
        // stays inert. The frame lets the destruction happen.
        engine.Destroy(manager->gameObject());
        Frames();
    }
}

TEST_F(AdUnits, ALoadedBannerIsAnnouncedOnTheNextFrameAndAFailedOneLoadsAgainFiveSecondsLater) {
    SetCarpet(1);
    AdsManagement& ads = Live();
    std::vector<std::string> heard;
    ads.SubscribeBannerAdShowed([&] { heard.emplace_back("banner"); });
    NewCalls();

    sdk->BannerLoadFailed();
    // One frame to take in the failure, then 299 of the 300 frames that make five seconds at 60 a
    // second. The single frame below is the 300th.
    Frames(1 + 299);
    EXPECT_THAT(NewCalls(), IsEmpty());
    Frames();
    EXPECT_THAT(NewCalls(), ElementsAre("load_banner smart bottom DefaultBanner"));
    sdk->BannerLoadFailed();
    // The same 1 + 300 frames in one go: the second wait is as long as the first.
    Frames(301);
    EXPECT_THAT(NewCalls(), ElementsAre("load_banner smart bottom DefaultBanner")) << "as long as loads fail";
    EXPECT_FALSE(ads.BannerIsShowed());

    sdk->BannerLoaded();
    // The state changes inside the callback, while subscribers hear of it from the next frame.
    EXPECT_TRUE(ads.BannerIsShowed());
    EXPECT_THAT(heard, IsEmpty()) << "not from inside the SDK's callback";
    Frames();
    EXPECT_THAT(heard, ElementsAre("banner"));
    // Longer than the 301 frames of a retry, so a retry still pending after the successful load
    // would show up here.
    Frames(400);
    EXPECT_THAT(heard, ElementsAre("banner"));
    EXPECT_THAT(NewCalls(), IsEmpty());
}

TEST_F(AdUnits, AnInterstitialShowsWhenACarpetBeginsWithOneLoadedOnlyWhileTheRemoteSwitchIsOn) {
    AdsManagement& ads = Live();
    std::vector<std::string> told;
    // Notes how many calls the SDK had when the event came. Compared with the count taken just
    // before the carpet begins, it shows that subscribers are told before the show call is made.
    ads.SubscribeBeforeAdShow(
        [&] { told.push_back("before, with " + std::to_string(sdk->calls.size()) + " calls"); });
    sdk->InterstitialReady();
    Frames();
    NewCalls();

    NextCarpet();  // "interstitial" is off by default
    // The banner load comes from the carpet going from 0 to 1. The loaded interstitial stays
    // unused and is still there for the next carpet.
    EXPECT_THAT(NewCalls(), ElementsAre("load_banner smart bottom DefaultBanner"));

    remote->CompleteFetch({{Keys::kInterstitial, true}});
    const std::size_t before = sdk->calls.size();
    NextCarpet();
    EXPECT_THAT(told, ElementsAre("before, with " + std::to_string(before) + " calls")) << "told first";
    EXPECT_THAT(NewCalls(), ElementsAre("show_interstitial DefaultInterstitial"));

    NextCarpet();
    EXPECT_THAT(NewCalls(), IsEmpty()) << "none loaded since";
    // Showing one uses it up, and the next load is asked for only after the close, on the
    // following frame.
    sdk->InterstitialClosed();
    Frames();
    EXPECT_THAT(NewCalls(), ElementsAre("load_interstitial"));
    sdk->InterstitialReady();
    NextCarpet();
    EXPECT_THAT(NewCalls(), ElementsAre("show_interstitial DefaultInterstitial"));
    // Four carpets began, but the event came only for the two that showed an ad.
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(AdUnits, AVideoEndsInTheRequestersAnswerAndTheRewardAdEvent) {
    struct Case {
        const char* name;
        std::vector<void (FakeSdk::*)() const> callbacks;
        std::vector<std::string> answers;
    };
    // In the second case the close comes before the reward and the answer is still "watched", so
    // it has to be settled on the frame, from all the callbacks since the last one, and not by
    // whichever came first.
    const Case cases[] = {
        {"watched to the end", {&FakeSdk::VideoRewarded, &FakeSdk::VideoClosed}, {"watched"}},
        {"closed, then rewarded in the same frame",
         {&FakeSdk::VideoClosed, &FakeSdk::VideoRewarded},
         {"watched"}},
        {"closed early", {&FakeSdk::VideoClosed}, {"closed"}},
        {"show failed", {&FakeSdk::VideoShowFailed}, {"closed"}},
    };
    AdsManagement& ads = Live();
    int availableHeard = 0;
    ads.SubscribeRewardAdAvailable([&] { ++availableHeard; });
    int closes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing a video sets this to true, so it is put back each round for the check below to
        // mean something.
        settings().setValue(Keys::kCloseOffline, false);
        sdk->VideoAvailable(true);
        EXPECT_TRUE(ads.IsAvailableRewardAd(false));
        Frames();
        auto requester = std::make_shared<Requester>();
        ads.ShowRewardAd(requester, "Popup Complete", false);
        EXPECT_THAT(NewCalls(), Contains("show_rewarded DefaultRewardedVideo"));
        EXPECT_TRUE(settings().getBool(Keys::kCloseOffline));
        // Takes availability away again, so that the next round's true is a fresh change. Four
        // rounds give the four announcements counted at the end.
        sdk->VideoAvailable(false);
        for (auto callback : c.callbacks) ((*sdk).*callback)();
        EXPECT_THAT(requester->heard, IsEmpty());
        Frames();
        EXPECT_EQ(requester->heard, c.answers);
        Frames(3);
        EXPECT_EQ(requester->heard, c.answers) << "once";
        // Counts the rounds with a close callback, three of the four. A failed show answers
        // "closed" too but sends no event, so the event count can't be taken from the answers.
        for (auto callback : c.callbacks) closes += callback == &FakeSdk::VideoClosed;
    }
    EXPECT_EQ(availableHeard, static_cast<int>(std::size(cases)));
    EXPECT_EQ(DesignEvents(), std::vector<std::string>(closes, "RewardAd From Popup Complete"));
}

TEST_F(AdUnits, WhatTheSdkSaidOfAnEarlierVideoNeverAnswersALaterRequest) {
    AdsManagement& ads = Live();
    sdk->VideoAvailable(true);
    Frames();
    // No frame runs between this reward and the request, so it is still unhandled when the new
    // video starts. If it were kept, the close further down would be answered "watched".
    sdk->VideoRewarded();  // a late reward, with no request waiting
    auto requester = std::make_shared<Requester>();
    ads.ShowRewardAd(requester, "Shop", false);
    Frames(3);
    EXPECT_THAT(requester->heard, IsEmpty());
    sdk->VideoClosed();
    Frames();
    EXPECT_THAT(requester->heard, ElementsAre("closed"));
}

TEST_F(AdUnits, EachTapOnAVideoIsAnAdClickedEventWithTwoEmptyParts) {
    Live();
    sdk->VideoClicked();
    sdk->VideoClicked();
    EXPECT_THAT(DesignEvents(), IsEmpty()) << "sent from the main thread's frame";
    Frames();
    // Each text ends in two blanks, one before each empty part.
    EXPECT_THAT(DesignEvents(), ElementsAre("Ad clicked  ", "Ad clicked  "));
}

TEST_F(AdUnits, CallbacksAfterTheManagerIsGoneReachNothing) {
    AdsManagement& ads = Live();
    engine.Destroy(ads.gameObject());
    Frames();
    // The SDK's hold on the banner is weak, so destroying the manager frees the unit, and the
    // callbacks below find nobody to tell.
    EXPECT_TRUE(sdk->banner.expired());
    sdk->BannerLoaded();
    sdk->VideoAvailable(true);
    sdk->InterstitialClosed();
    Frames();
    EXPECT_THAT(log.Lines(), IsEmpty());
}

}  // namespace
}  // namespace ads_test
