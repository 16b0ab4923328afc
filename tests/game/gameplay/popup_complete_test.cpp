// The completion popup over a whole level, collected with taps on its buttons: the reward line
// and what each way of collecting pays, the video button lit only for a video ready at opening,
// the order of collecting, one payment per opening, the gift window, the base reward at the ends
// of the level range, and a scene without an account or a coin burst.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/ads/mediation_ads_management.h"
#include "game/economy/cash_anim.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ads/fake_ad_units.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using ads_test::SdkReport;
using Tarnwick::Utils::Ads::Mediation::AdsManagement;
using Tarnwick::Utils::Helpers::UI::UIManager;
using testing_support::LevelTest;
using testing_support::Masks;

constexpr float kStartCash = 100;  // the default balance

class PopupTest : public LevelTest {
protected:
    // A live ad manager past the moment it makes its units; its rewarded unit starts with a
    // video ready or not.
    void AddAdManager(bool videoReady) {
        units->videoReady = videoReady;
        scene->CreateObject("AdsManagement").AddComponent<AdsManagement>().unitFactory = units;
        Frames(125);
        ASSERT_TRUE(units->rewardAd);
    }
    // The SDK's answer to each show, `frames` after it.
    void VideoEnds(std::vector<SdkReport> reports) { units->rewardAd->ending = std::move(reports); }

    engine::GameObject& Button1x() { return popup().Button1x->gameObject(); }
    engine::GameObject& Button5x() { return popup().Button5x->gameObject(); }
    float Paid() const { return account->Cash() - kStartCash; }

    std::shared_ptr<ads_test::FakeUnits> units = std::make_shared<ads_test::FakeUnits>();
};

enum class Collect { Once, VideoWatched, VideoClosedEarly };

struct RewardCase {
    int level;   // player_carpet while the carpet is played
    bool bonus;  // the income bonus runs
    Collect how;
    const char* title;
    const char* line;
    float paid;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    const char* how[] = {"once", "video watched", "video closed early"};
    *os << "level " << c.level << (c.bonus ? " with the bonus, " : ", ") << how[static_cast<int>(c.how)];
}

class RewardTest : public PopupTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, TheRewardLineShowsTheBaseAndTheTapPaysIt) {
    const RewardCase& c = GetParam();
    settings().setValue("player_carpet", c.level);
    BuildLevel(false, Masks::Small);
    if (c.bonus) settings().setValue("gold_multiplier_time", TimestampFrame::TimestampSecond + 3600);
    if (c.how != Collect::Once) AddAdManager(true);
    if (c.how == Collect::VideoClosedEarly) VideoEnds({{SdkReport::Closed, 1}});
    EndCarpet();
    EXPECT_EQ(popup().Title->text, c.title);
    EXPECT_EQ(popup().Income->text, c.line);

    TapOn(c.how == Collect::Once ? Button1x() : Button5x());
    Frames(2);  // the video's answer comes on a later frame
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_FLOAT_EQ(Paid(), c.paid);
    EXPECT_FLOAT_EQ(settings().getFloat("player_cash"), kStartCash + c.paid);
    EXPECT_FLOAT_EQ(settings().getFloat("total_cash"), c.paid);
    EXPECT_EQ(settings().getInt("player_carpet"), c.level + 1);
    if (c.how != Collect::Once) {
        EXPECT_EQ(units->rewardAd->shows, std::vector<std::string>{"Popup Complete"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardTest,
    ::testing::Values(
        RewardCase{0, false, Collect::Once, "Level 1 Completed!", "Reward: <sprite=0> 110", 110},
        RewardCase{0, false, Collect::VideoWatched, "Level 1 Completed!", "Reward: <sprite=0> 110", 550},
        RewardCase{0, false, Collect::VideoClosedEarly, "Level 1 Completed!", "Reward: <sprite=0> 110", 110},
        RewardCase{90, false, Collect::Once, "Level 91 Completed!", "Reward: <sprite=0> 1.01K", 1010},
        RewardCase{90, false, Collect::VideoWatched, "Level 91 Completed!", "Reward: <sprite=0> 1.01K", 5050},
        // The bonus doubles what is paid, not what the line shows.
        RewardCase{0, true, Collect::Once, "Level 1 Completed!", "Reward: <sprite=0> 110", 220},
        RewardCase{0, true, Collect::VideoWatched, "Level 1 Completed!", "Reward: <sprite=0> 110", 1100}));

enum class Manager { None, NoVideo, VideoReady };

struct VideoButtonCase {
    Manager manager;
    bool readyWhileOpen;  // a video becomes ready after the popup opened
    bool lit;
};

void PrintTo(const VideoButtonCase& c, std::ostream* os) {
    const char* manager[] = {"no manager", "no video", "a video ready"};
    *os << manager[static_cast<int>(c.manager)] << (c.readyWhileOpen ? ", one ready while open" : "");
}

class VideoButtonTest : public PopupTest, public ::testing::WithParamInterface<VideoButtonCase> {};

TEST_P(VideoButtonTest, VideoButtonIsLitExactlyWhenAVideoWasReadyAtOpening) {
    const VideoButtonCase& c = GetParam();
    BuildLevel(false, Masks::Small);
    if (c.manager != Manager::None) AddAdManager(c.manager == Manager::VideoReady);
    EndCarpet();
    if (c.readyWhileOpen) {
        units->rewardAd->BecomeAvailable();
        Frames(2);
        ASSERT_TRUE(AdsManagement::Instance(*engine).IsAvailableRewardAd(true));
    }
    EXPECT_EQ(popup().Button5x->interactable, c.lit);
    EXPECT_TRUE(popup().Button1x->interactable);
    if (c.lit) return;
    TapOn(Button5x());
    Frames(2);
    EXPECT_TRUE(popup().IsOpen()) << "an unlit video button does nothing";
    TapOn(Button1x());
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_FLOAT_EQ(Paid(), 110);
}

INSTANTIATE_TEST_SUITE_P(Videos, VideoButtonTest,
                         ::testing::Values(VideoButtonCase{Manager::None, false, false},
                                           VideoButtonCase{Manager::NoVideo, false, false},
                                           VideoButtonCase{Manager::NoVideo, true, false},
                                           VideoButtonCase{Manager::VideoReady, false, true}));

TEST_F(PopupTest, TheVideoButtonWithoutAVideoCollectsOnceAtOnce) {
    BuildLevel(false, Masks::Small);
    EndCarpet();
    popup().Click5();
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_FLOAT_EQ(Paid(), 110);
    EXPECT_EQ(settings().getInt("player_carpet"), 1);
}

// The coin burst and the next carpet come first, then the payment, then the windows close and
// the popup goes back to its idle pose.
TEST_F(PopupTest, CollectingPlaysTheCoinsStartsTheNextCarpetPaysAndThenCloses) {
    BuildLevel(false, Masks::Small);
    EndCarpet();
    struct AtPayment {
        int level;
        bool popupOpen;
        std::string burst;
    };
    std::vector<AtPayment> seen;
    account->OnAccountChanged.Subscribe([&](auto, float, float) {
        seen.push_back({settings().getInt("player_carpet"), popup().IsOpen(),
                        CashAnim::Instance(scene)->animator->currentState()});
    });
    EXPECT_EQ(popup().animator->currentState(), "EndLvl");
    TapOn(Button1x());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].level, 1) << "the next carpet has begun";
    EXPECT_TRUE(level->isStageActive);
    EXPECT_TRUE(seen[0].popupOpen) << "closed after the payment";
    EXPECT_EQ(seen[0].burst, "Coins");
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_TRUE(UIManager::Instance(scene)->screens.empty());
    EXPECT_EQ(popup().animator->currentState(), "NormalState_Complete") << "the next opening starts idle";
}

// Whatever else reaches the popup, one opening pays once and starts one next carpet.
enum class Second { CollectAgain, CollectWhileTheVideoPlays, CloseBeforeTheVideoAnswers };

struct OnceCase {
    Second second;
    float paid;
};

void PrintTo(const OnceCase& c, std::ostream* os) {
    const char* second[] = {"collect again", "collect while the video plays",
                            "close before the video answers"};
    *os << second[static_cast<int>(c.second)];
}

class PaysOnceTest : public PopupTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(PaysOnceTest, AnOpeningPaysOnce) {
    BuildLevel(false, Masks::Small);
    AddAdManager(true);
    VideoEnds({{SdkReport::Finished, 10}, {SdkReport::Closed, 10}});
    EndCarpet();
    switch (GetParam().second) {
        case Second::CollectAgain:
            popup().Click();
            popup().Click();
            break;
        case Second::CollectWhileTheVideoPlays:
            TapOn(Button5x());
            ASSERT_TRUE(popup().IsWaitingForAd());
            TapOn(Button1x());
            EXPECT_TRUE(popup().IsOpen()) << "waits for the video";
            break;
        case Second::CloseBeforeTheVideoAnswers:
            TapOn(Button5x());
            popup().Close(1);
            break;
    }
    Frames(12);  // any video has answered
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_FLOAT_EQ(Paid(), GetParam().paid);
    EXPECT_EQ(settings().getInt("player_carpet"), 1);
    EXPECT_EQ(settings().getInt("carpet_in_this_run"), 1);
}

INSTANTIATE_TEST_SUITE_P(Seconds, PaysOnceTest,
                         ::testing::Values(OnceCase{Second::CollectAgain, 110},
                                           OnceCase{Second::CollectWhileTheVideoPlays, 550},
                                           OnceCase{Second::CloseBeforeTheVideoAnswers, 110}));

TEST_F(PopupTest, TheGiftWindowFollowsTheFirstCollectionOnly) {
    BuildLevel(false, Masks::Small);
    popup().startGift = true;
    EndCarpet();
    TapOn(Button1x());
    engine::GameObject& gift = *popup().PopupGift;
    ASSERT_TRUE(gift.activeSelf());
    EXPECT_EQ(UIManager::Instance(scene)->screens.back().get(), &gift);
    EXPECT_FALSE(popup().startGift);
    TapOn(*gift.Find("Panel")->Find("Button_GiftClose"));
    EXPECT_FALSE(gift.activeSelf());
    EXPECT_TRUE(UIManager::Instance(scene)->screens.empty());

    EndCarpet();
    TapOn(Button1x());
    EXPECT_FALSE(gift.activeSelf());
    EXPECT_FALSE(popup().startGift);
    EXPECT_FLOAT_EQ(Paid(), 110 + 120);
}

struct IncomeCase {
    const char* saved;  // player_carpet as the save holds it
    float income;
};

void PrintTo(const IncomeCase& c, std::ostream* os) {
    *os << "level " << c.saved;
}

class IncomeTest : public PopupTest, public ::testing::WithParamInterface<IncomeCase> {};

// Ten more per level from 110; no level wraps the reward round, and none costs cash.
TEST_P(IncomeTest, BaseRewardGrowsByTenPerLevelAndIsNeverNegative) {
    BuildWorld(false, Masks::Small);
    settings().setValue("player_carpet", std::string(GetParam().saved));
    EXPECT_FLOAT_EQ(popup().GetIncome(), GetParam().income);
}

INSTANTIATE_TEST_SUITE_P(Levels, IncomeTest,
                         ::testing::Values(IncomeCase{"0", 110}, IncomeCase{"1", 120}, IncomeCase{"90", 1010},
                                           IncomeCase{"-7", 40}, IncomeCase{"-11", 0}, IncomeCase{"-12", 0},
                                           IncomeCase{"2147483647", 21474836580.f},
                                           IncomeCase{"-2147483648", 0}));

// A scene built without the account cannot pay: the tap is refused loudly and nothing moves.
// Without the coin burst the reward is still paid.
struct MissingCase {
    const char* object;  // destroyed before the carpet ends
    const char* logged;
    bool collects;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << "without " << c.object;
}

class MissingTest : public PopupTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTest, AMissingPieceIsLoggedAndNoRewardIsLost) {
    BuildLevel(false, Masks::Small);
    const std::string name = GetParam().object;
    engine::GameObject& doomed =
        name == "PlayerAccount" ? account->gameObject() : CashAnim::Instance(scene)->gameObject();
    engine->Destroy(doomed);
    Frames(1);
    EndCarpet();
    engine::Log::Capture log;
    TapOn(Button1x());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], GetParam().logged);
    EXPECT_EQ(popup().IsOpen(), !GetParam().collects);
    EXPECT_EQ(settings().getInt("player_carpet"), GetParam().collects ? 1 : 0);
    EXPECT_FLOAT_EQ(settings().getFloat("player_cash"), GetParam().collects ? 210 : 100);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, MissingTest,
    ::testing::Values(
        MissingCase{"PlayerAccount",
                    "Popup_Complete: no PlayerAccount to collect the reward with; the popup stays open",
                    false},
        MissingCase{"CashAnim", "Popup_Complete: the scene has no coin burst (CashAnim) to show", true}));

}  // namespace
