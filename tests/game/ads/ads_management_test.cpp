// The live manager's start-up, its units, the notifications it delivers from its per-frame
// update (also to those who subscribed through the null manager), and the pause it forwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/service_keys.h"
#include "engine/core/main_thread.h"
#include "services/service_files.h"
#include "tests/game/ads/ads_fixture.h"

namespace ads_test {
namespace {

using Tarnwick::Utils::Ads::Mediation::NullAdsManagement;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using AdsManager = AdsTest;

// Nothing exists before the two-second mark: no unit, no video on offer, no banner. Frames() steps
// 60 to the second, so 114 frames stop just short of it.
TEST_F(AdsManager, MakesItsUnitsTwoSecondsAfterComingToLife) {
    AdsManagement& manager = AddManager(scene, units);
    EXPECT_TRUE(manager.IsActive());
    Frames(114);  // 1.9 s
    EXPECT_THAT(units->made, IsEmpty());
    EXPECT_FALSE(manager.IsAvailableRewardAd(true));
    EXPECT_FALSE(manager.BannerIsShowed());

    // Twelve more frames make 126, or 2.1 s, just past the mark.
    Frames(12);
    const std::string key = content::ServiceKeys::Get().adAppKey;
    // ElementsAre also fixes the order and the count, so a unit made twice or out of turn fails
    // here. Each unit gets the same app key.
    EXPECT_THAT(units->made,
                ElementsAre("banner DefaultBanner " + key, "rewarded DefaultRewardedVideo " + key,
                            "interstitial DefaultInterstitial " + key));
    EXPECT_TRUE(manager.IsAvailableRewardAd(true));
    EXPECT_TRUE(manager.IsAvailableRewardAd(false));
    EXPECT_FALSE(manager.BannerIsShowed());  // until a banner loads
    // Load() only posts the SDK's report, so the banner counts as showed once the next frame has
    // run it.
    units->banner->Load();
    Frames();
    EXPECT_TRUE(manager.BannerIsShowed());
}

// Subscribers that write down who heard what, on the live manager and on the null manager.
class Notifications : public AdsTest {
protected:
    // The order matters: the null manager has to be fetched and subscribed to before LiveManager()
    // puts a live one in place.
    void SetUp() override {
        AdsTest::SetUp();
        // Subscribed before any manager is live, as a component created early would.
        null_ = dynamic_cast<NullAdsManagement*>(&AdsManagement::Instance(engine));
        // The cast gives null if Instance() returned any other kind of manager. The fatal
        // assertion then ends SetUp and the test body is not run.
        ASSERT_NE(null_, nullptr);
        null_->SubscribeBannerAdShowed([this] { heard.emplace_back("null banner"); });
        null_->OnRewardAdAvailable.Subscribe([this] { heard.emplace_back("null video"); });
        null_->BeforeAdShow.Subscribe([this] { heard.emplace_back("null before"); });
        live = &LiveManager();
    }

    NullAdsManagement* null_ = nullptr;
    AdsManagement* live = nullptr;
    std::vector<std::string> heard;
};

TEST_F(Notifications, BannerAndVideoAreAnnouncedOnceOnTheNextFrameLiveListFirst) {
    // Two live subscribers stay and one leaves before anything is reported, so its entry must not
    // turn up in the heard list.
    live->SubscribeBannerAdShowed([this] { heard.emplace_back("banner"); });
    live->SubscribeRewardAdAvailable([this] { heard.emplace_back("video"); });
    const auto gone = live->SubscribeBannerAdShowed([this] { heard.emplace_back("unsubscribed"); });
    live->UnsubscribeBannerAdShowed(gone);

    units->banner->Load();
    units->rewardAd->BecomeAvailable();
    // Running the posted callbacks outside a frame separates recording from delivery: nobody is
    // told until the manager's update runs.
    engine::MainThread::RunAll();  // the SDK's callbacks only record
    EXPECT_THAT(heard, IsEmpty());
    // One frame is enough to deliver; the two after it would expose a repeated announcement.
    Frames(3);
    EXPECT_THAT(heard, ElementsAre("banner", "null banner", "video", "null video"));
}

TEST_F(Notifications, ASubscriberThatThrowsEndsOnlyItsOwnList) {
    // The failing subscriber comes first on the live banner list, so the one behind it is skipped.
    // The null manager's banner list, both video lists and the waiting request are still served.
    live->SubscribeBannerAdShowed([]() { throw std::runtime_error("banner subscriber failed"); });
    live->SubscribeBannerAdShowed([this] { heard.emplace_back("banner after the failure"); });
    live->SubscribeRewardAdAvailable([this] { heard.emplace_back("video"); });
    auto requester = std::make_shared<Requester>();
    // The fake's default ending posts its reports for the next frame, so the answer falls due in
    // the same frame as the two announcements.
    live->ShowRewardAd(requester, "Popup Complete", true);

    units->banner->Load();
    units->rewardAd->BecomeAvailable();
    Frames();
    EXPECT_THAT(log.Lines(), ElementsAre("banner subscriber failed"));
    EXPECT_THAT(heard, ElementsAre("null banner", "video", "null video"));
    EXPECT_THAT(requester->heard, ElementsAre("watched"));  // the same frame
}

TEST_F(Notifications, BeforeAnInterstitialShowsBothListsHearInsideTheShow) {
    live->SubscribeBeforeAdShow([]() { throw std::runtime_error("before-show subscriber failed"); });
    live->SubscribeBeforeAdShow([this] { heard.emplace_back("never: behind the failure"); });

    // No frame is run here: Show() invokes the event directly, so whatever is heard was heard
    // before it returned. The live list stops at its failure, yet the null list is still called.
    units->interstitial->Show();
    EXPECT_THAT(heard, ElementsAre("null before"));
    EXPECT_THAT(log.Lines(), ElementsAre("before-show subscriber failed"));
}

// The records of services/ads.jsonl, without their time stamps.
std::vector<nlohmann::json> AdsRecords() {
    // Each line of the file is parsed as one JSON object. A file that cannot be opened gives an
    // empty list, and a malformed line throws. The time stamp differs between runs, so it is
    // dropped to allow an exact comparison.
    std::vector<nlohmann::json> records;
    std::ifstream in(services::ServiceFilePath("ads.jsonl"));
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line);
        record.erase("time_ms");
        records.push_back(std::move(record));
    }
    return records;
}

TEST_F(AdsManager, TheLiveManagerAloneTellsTheSdkOfPauseAndResume) {
    AddManager(scene, units);
    // If this second manager also forwarded the pause, each record below would appear twice.
    AddManager(scene, units);  // inert
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);

    // No frame has been run, so both records carry frame 0.
    EXPECT_EQ(AdsRecords(),
              (std::vector<nlohmann::json>{{{"frame", 0}, {"call", "pause"}, {"paused", true}},
                                           {{"frame", 0}, {"call", "pause"}, {"paused", false}}}));
}

}  // namespace
}  // namespace ads_test
