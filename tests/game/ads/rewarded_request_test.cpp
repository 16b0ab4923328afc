// The rewarded-ad request on the live manager, with fake units whose SDK reports arrive on
// later frames: each request that reaches a video is answered exactly once, on the frame the
// SDK decided it; no video means NotAdCachedException and nothing changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/main_thread.h"
#include "game/ads/not_ad_cached_exception.h"
#include "game/config/settings_keys.h"
#include "game/config/timestamp_frame.h"
#include "tests/game/ads/ads_fixture.h"

namespace ads_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace Keys = Tarnwick::Utils::Config::Keys;

using RewardedRequest = AdsTest;

// Reports posted for one frame all run before that frame's update, which then picks a single
// answer. A reward therefore wins over a close in the same frame, whichever came first. With
// Closed at 1 and Finished at 3, the update in frame 1 already answers closed, and the late reward
// finds no request to pay.
TEST_F(RewardedRequest, EachRequestIsAnsweredOnceOnTheFrameTheSdkDecidedIt) {
    using R = SdkReport;
    // The number in each SdkReport counts frames from the show, and the number before the colon in
    // an answer is the frame in which the requester heard it.
    struct Case {
        const char* name;
        std::vector<SdkReport> sdk;
        std::vector<std::string> answers;
    } cases[] = {
        {"watched to the end", {{R::Finished, 1}, {R::Closed, 1}}, {"1:watched"}},
        {"closed first, rewarded in the same frame", {{R::Closed, 1}, {R::Finished, 1}}, {"1:watched"}},
        {"rewarded, closed a frame later", {{R::Finished, 1}, {R::Closed, 2}}, {"1:watched"}},
        {"closed early", {{R::Closed, 2}}, {"2:closed"}},
        {"closed, then a late reward", {{R::Closed, 1}, {R::Finished, 3}}, {"1:closed"}},
        {"show failed", {{R::ShowFailed, 1}}, {"1:closed"}},
        {"show failed, then closed", {{R::ShowFailed, 1}, {R::Closed, 2}}, {"1:closed"}},
    };
    AdsManagement& manager = LiveManager();
    // One manager for all: each case also shows the previous one left it idle.
    for (const Case& c : cases) {
        // The fake posts these reports from inside the show, so they have to be set before the
        // request is made.
        units->rewardAd->ending = c.sdk;
        auto requester = std::make_shared<Requester>();
        manager.ShowRewardAd(requester, "Popup Complete", true);
        // The latest report in the table arrives in frame 3, so six frames leave room for a
        // second, unwanted answer to appear.
        EXPECT_EQ(AnswersOver(6, *requester), c.answers) << c.name;
    }
    // A request made while another is pending is turned away without a show, so one show per case
    // proves that each case found the manager idle.
    EXPECT_EQ(units->rewardAd->shows.size(), std::size(cases));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RewardedRequest, TheAnswerNeverComesFromInsideTheSdkCallback) {
    AdsManagement& manager = LiveManager();
    auto requester = std::make_shared<Requester>();
    manager.ShowRewardAd(requester, "Popup Complete", true);

    // This runs the reward and close reports without the manager's update. They are only recorded,
    // and the answer waits for the update in Frames().
    engine::MainThread::RunAll();  // the SDK's callbacks, outside any frame
    EXPECT_TRUE(requester->heard.empty());
    Frames();
    EXPECT_THAT(requester->heard, ElementsAre("watched"));
}

TEST_F(RewardedRequest, AShowRecordsWhenAndResetsTheDeclinedCountThroughTheSettings) {
    AdsManagement& manager = LiveManager();
    // The count starts above zero so that the reset is a visible change. It is set before the
    // subscriptions below, which keeps this write out of the recorded changes.
    settings().setValue(Keys::kSkipedAds, 3);
    TimestampFrame::TimestampSecond = 1798027577;
    std::vector<std::string> changes;
    for (const char* name : {Keys::kTimeFromLastAd, Keys::kSkipedAds})
        settings().getConVar(name).OnValueChange.Subscribe(
            [&](auto& v, auto&, auto&) { changes.push_back(v.ToString()); });

    manager.ShowRewardAd(std::make_shared<Requester>(), "popup_shop", true);
    // Both settings change inside the call, with no frame run: first the time, taken from
    // TimestampSecond, then the count.
    EXPECT_THAT(changes, ElementsAre("time_fromlastad 1798027577", "skiped_ads 0"));
    EXPECT_THAT(units->rewardAd->shows, ElementsAre("popup_shop"));
}

TEST_F(RewardedRequest, OneRequestAtATime) {
    AdsManagement& manager = LiveManager();
    auto first = std::make_shared<Requester>();
    auto other = std::make_shared<Requester>();
    manager.ShowRewardAd(first, "Popup Complete", true);
    // The same requester asking again is ignored, while a different one is refused with closed.
    // Neither call reaches the unit, which is why only one show is recorded at the end.
    manager.ShowRewardAd(first, "Popup Complete", true);  // a double tap
    manager.ShowRewardAd(other, "popup_shop", true);      // another screen meanwhile

    EXPECT_THAT(other->heard, ElementsAre("closed"));  // at once, as no video could be shown
    EXPECT_THAT(AnswersOver(4, *first), ElementsAre("1:watched"));
    // Checked again after four frames: the first requester's reward must not reach the refused one
    // as well.
    EXPECT_THAT(other->heard, ElementsAre("closed"));
    EXPECT_THAT(units->rewardAd->shows, ElementsAre("Popup Complete"));
}

TEST_F(RewardedRequest, ARequesterGoneBeforeTheOutcomeIsNotToldAndTheNextRequestWorks) {
    AdsManagement& manager = LiveManager();
    auto gone = std::make_shared<Requester>();
    manager.ShowRewardAd(gone, "Popup Complete", true);
    // The test gives up its requester while the reports are still on their way. Had the manager
    // stayed busy with that request, the next one would be answered closed at once instead of
    // watched.
    gone.reset();
    Frames(3);

    auto next = std::make_shared<Requester>();
    manager.ShowRewardAd(next, "Popup Complete", true);
    EXPECT_THAT(AnswersOver(3, *next), ElementsAre("1:watched"));
}

TEST_F(RewardedRequest, ARequesterThatThrowsIsLoggedAndNeverAnsweredAgain) {
    AdsManagement& manager = LiveManager();
    // Closing a frame after the reward matters here: the requester throws in frame 1, and the
    // close in frame 2 must not find the same request still waiting.
    units->rewardAd->ending = {{SdkReport::Finished, 1}, {SdkReport::Closed, 2}};
    auto requester = std::make_shared<Requester>();
    requester->throws = true;
    manager.ShowRewardAd(requester, "Popup Complete", true);

    EXPECT_THAT(AnswersOver(4, *requester), ElementsAre("1:watched"));
    EXPECT_THAT(log.Lines(), ElementsAre("requester failed on watched"));
}

TEST_F(RewardedRequest, AReportWithNoRequestWaitingNeverPaysALaterRequest) {
    AdsManagement& manager = LiveManager();
    // This request's own show ends without a reward, so the stray one is the only reward that
    // could pay it.
    units->rewardAd->ending = {{SdkReport::Closed, 1}};
    auto requester = std::make_shared<Requester>();
    // A stray reward, then a request, both at the start of the next frame before the update.
    units->rewardAd->Report({SdkReport::Finished, 1});
    // The stray reward runs first, when nothing is waiting, and then the request is made in the
    // same frame. Its close is posted one frame further on, hence 2:closed; a reward kept from
    // before would give 1:watched.
    engine::MainThread::Post([&] { manager.ShowRewardAd(requester, "Popup Complete", true); });

    EXPECT_THAT(AnswersOver(4, *requester), ElementsAre("2:closed"));
}

// ---------------------------------------------------------------- no video

struct NoVideo {
    // Also used as the suffix of the generated test's name, so it may hold only letters, digits
    // and underscores.
    const char* name;
    bool unitsMade;   // the 2 seconds have passed
    bool withUnits;   // the manager has a unit factory
    bool videoReady;  // the rewarded unit has a video
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of NoVideo.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const NoVideo& c, std::ostream* os) {
    *os << c.name;
}

class NoVideoRequest : public AdsTest, public ::testing::WithParamInterface<NoVideo> {};

TEST_P(NoVideoRequest, ThrowsNotAdCachedAndChangesNothing) {
    const NoVideo& c = GetParam();
    // The factory copies this flag into the rewarded unit as it makes it, so it has to be set
    // before the frames that make the units.
    units->videoReady = c.videoReady;
    AdsManagement& manager = AddManager(scene, c.withUnits ? units : nullptr);
    if (c.unitsMade) Frames(kFramesToUnits);
    // A count of 3 and a clock 100 s past the last ad make either write visible, should the
    // refused request still record a show.
    settings().setValue(Keys::kSkipedAds, 3);
    const auto lastAd = settings().getInt(Keys::kTimeFromLastAd);
    TimestampFrame::TimestampSecond = lastAd + 100;

    EXPECT_FALSE(manager.IsAvailableRewardAd(true));
    EXPECT_FALSE(manager.IsAvailableRewardAd(false));
    auto requester = std::make_shared<Requester>();
    try {
        manager.ShowRewardAd(requester, "Popup Complete", true);
        // Reached only if the call returns normally. An exception of another type is not caught
        // here and fails the test as well.
        ADD_FAILURE() << "no exception";
    } catch (const Tarnwick::Utils::Ads::NotAdCachedException& e) {
        EXPECT_STREQ(e.what(), "Reward Ad is not cached!");
    }
    // An answer could also come late from an update, so a few frames pass before checking that
    // none did.
    Frames(3);
    EXPECT_TRUE(requester->heard.empty());
    EXPECT_EQ(settings().getInt(Keys::kSkipedAds), 3);
    EXPECT_EQ(settings().getInt(Keys::kTimeFromLastAd), lastAd);
    // Null in the two cases where no rewarded unit was made; only NoVideoReady has a unit whose
    // shows can be checked.
    if (units->rewardAd) {
        EXPECT_TRUE(units->rewardAd->shows.empty());
    }
}

// Each row turns off exactly one of the three conditions, so each is shown to be enough on its own
// to refuse the request.
INSTANTIATE_TEST_SUITE_P(Cases, NoVideoRequest,
                         ::testing::Values(NoVideo{"BeforeTheUnitsAreMade", false, true, true},
                                           NoVideo{"WithoutUnits", true, false, true},
                                           NoVideo{"NoVideoReady", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ads_test
