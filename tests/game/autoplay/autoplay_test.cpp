// The built-in player plays real carpets through the finger, the machine control and the ray.
#include "game/autoplay/autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/ads/mediation_ads_management.h"
#include "tests/game/ads/fake_ad_units.h"
#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using Tarnwick::Utils::Ads::Mediation::AdsManagement;
using testing_support::LevelTest;

class AutoplayTest : public LevelTest {};

TEST_F(AutoplayTest, PlaysThreeCarpetsFinishingEveryStageWithinAMinute) {
    BuildWorld();
    std::ostringstream out;
    const AutoplaySummary summary = Autoplay(*engine, platform, 3, out);

    EXPECT_EQ(summary.carpets, 3);
    EXPECT_EQ(summary.stars, 6);  // no stage was skipped
    EXPECT_DOUBLE_EQ(summary.cash, 110 + 120 + 130);
    EXPECT_FLOAT_EQ(account->Cash(), 100 + 360);
    EXPECT_EQ(settings().getInt("player_carpet"), 3);
    EXPECT_TRUE(settings().getBool("accepted_privacy"));
    const std::regex line(R"(carpet (\d) (rounded|square ) stage (\d)  (\d+\.\d) %  (\d+) frames)");
    std::istringstream lines(out.str());
    int stages = 0, rounded = 0;
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        ++stages;
        rounded += m[2] == "rounded";
        const bool roller = m[2] != "rounded" && m[3] == "3";
        if (!roller) {
            EXPECT_GE(std::stod(m[4]), 99.5) << text;
            // Lanes only where the spot finder still sees dirt, then its spots: well under the
            // 1,300 to 1,900 frames that sweeping every lane of the carpet took.
            EXPECT_LT(std::stoi(m[5]), 1300) << text;
        }
        EXPECT_LT(std::stoi(m[5]), 60 * 60) << text;
    }
    EXPECT_EQ(stages, 9) << out.str();
    EXPECT_EQ(rounded, 3) << out.str();  // the cycle's third carpet is rounded
    EXPECT_THAT(out.str(), ::testing::HasSubstr("autoplay: 3 carpets, 6 stars, 360 cash, "));
}

// With a video ready the player taps the video button and watches it to its end.
TEST_F(AutoplayTest, TapsTheVideoButtonWhenItIsLit) {
    auto units = std::make_shared<ads_test::FakeUnits>();
    BuildWorld(false, testing_support::Masks::Small);
    scene->CreateObject("AdsManagement").AddComponent<AdsManagement>().unitFactory = units;
    std::ostringstream out;
    const AutoplaySummary summary = Autoplay(*engine, platform, 1, out);
    ASSERT_TRUE(units->rewardAd) << "made two seconds in, long before the carpet ends";
    EXPECT_EQ(units->rewardAd->shows, std::vector<std::string>{"Popup Complete"});
    EXPECT_DOUBLE_EQ(summary.cash, 550);
    EXPECT_FLOAT_EQ(settings().getFloat("player_cash"), 100 + 550);
    EXPECT_THAT(out.str(), ::testing::HasSubstr("autoplay: 1 carpets, 2 stars, 550 cash, "));
}

}  // namespace
