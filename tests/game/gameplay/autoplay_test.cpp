// The built-in player plays real carpets through the finger, the machine control and the ray.
#include "game/gameplay/autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "tests/game/gameplay/carpet_management_fixture.h"

namespace {

using testing_support::LevelTest;

// Runs the built-in player over three carpets on the shipped masks, starting from level 0, and
// judges it by the summary it returns and the text it prints. The per-stage lines of that text are
// parsed back for completion and frame count.
class AutoplayTest : public LevelTest {};

TEST_F(AutoplayTest, PlaysThreeCarpetsFinishingEveryStageWithinAMinute) {
    BuildWorld();
    std::ostringstream out;
    const AutoplaySummary summary = Autoplay(*engine, platform, 3, out);

    EXPECT_EQ(summary.carpets, 3);
    // Two stars for each of the three carpets: the last stage adds none.
    EXPECT_EQ(summary.stars, 6);  // no stage was skipped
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
        // A square carpet's third stage is the roller's, which ends at its finish line whatever
        // the completion, so no percentage is asked of it.
        const bool roller = m[2] != "rounded" && m[3] == "3";
        if (!roller) {
            EXPECT_GE(std::stod(m[4]), 99.5) << text;
        }
        // 60 seconds of 60 frames, so 3600 frames is already too slow.
        EXPECT_LT(std::stoi(m[5]), 60 * 60) << text;
    }
    EXPECT_EQ(stages, 9) << out.str();
    EXPECT_EQ(rounded, 3) << out.str();  // the cycle's third carpet is rounded
    EXPECT_THAT(out.str(), ::testing::HasSubstr("autoplay: 3 carpets, 6 stars"));
}

}  // namespace
