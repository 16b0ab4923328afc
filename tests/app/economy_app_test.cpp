// Carpet rewards through the executable: the built-in player collects one carpet headless, and
// the save, the scene dump and the summary show what it paid. A first short run makes the save
// that a test then edits, as an earlier session would have left it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/run_game.h"
#include "tests/support/saved_setting.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunGame;
using testing_support::SavedSetting;
using testing_support::TempDataDir;
using testing_support::WriteSavedSetting;

std::string InAnHour() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count() + 3600);
}

struct RewardRun {
    const char* name;
    std::function<void(const TempDataDir&)> save;  // edits the save before the run; none: a fresh one
    const char* rewardLine;
    const char* cash;       // player_cash afterwards
    const char* totalCash;  // total_cash afterwards
    const char* level;      // the HUD's level label afterwards
};

void PrintTo(const RewardRun& run, std::ostream* os) {
    *os << run.name;
}

class AppReward : public ::testing::TestWithParam<RewardRun> {};

TEST_P(AppReward, OneCollectedCarpetPaysItsRewardIntoTheSave) {
    const RewardRun& run = GetParam();
    TempDataDir dir;
    const std::string data = " --data-dir " + dir.path().string();
    int code = -1;
    if (run.save) {
        const std::string first = RunGame("--headless --frames 1" + data, code);
        ASSERT_EQ(code, 0) << first;
        run.save(dir);
    }
    const std::string out = RunGame("--headless --autoplay 1 --seed 3 --dump-scene" + data, code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(SavedSetting(dir.path(), "player_cash"), run.cash);
    EXPECT_EQ(SavedSetting(dir.path(), "total_cash"), run.totalCash);
    EXPECT_NE(out.find(std::string("text=\"") + run.rewardLine + "\""), std::string::npos) << out;
    EXPECT_NE(out.find(std::string("visible text=\"") + run.level + "\""), std::string::npos)
        << "the level label names the carpet now played";
    EXPECT_NE(out.find(std::string(" stars, ") + run.totalCash + " cash, "), std::string::npos) << out;
}

// A video is ready a second after the ad units are made, so the built-in player watches it and
// collects five times the reward.
INSTANTIATE_TEST_SUITE_P(
    Saves, AppReward,
    ::testing::Values(RewardRun{"a fresh save", nullptr, "Reward: <sprite=0> 110", "650", "550", "LEVEL 2"},
                      RewardRun{
                          "level 90 saved",
                          [](const TempDataDir& d) { WriteSavedSetting(d.path(), "player_carpet", "90"); },
                          "Reward: <sprite=0> 1.01K", "5150", "5050", "LEVEL 92"},
                      // Headless, a carpet takes a minute of simulated time: an hour ahead is still
                      // ahead when the reward is paid.
                      RewardRun{"the income bonus running",
                                [](const TempDataDir& d) {
                                    WriteSavedSetting(d.path(), "gold_multiplier_time", InAnHour());
                                },
                                "Reward: <sprite=0> 110", "1200", "1100", "LEVEL 2"}));

}  // namespace
