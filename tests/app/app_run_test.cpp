// The executable run as a person would: two headless runs on one data folder.
#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

using testing_support::RunGame;

TEST(App, CountsStartsAndLeavesASaveWithItsBackup) {
    testing_support::TempDataDir dir;
    const std::string args = "--headless --frames 120 --data-dir " + dir.path().string();
    int code = -1;
    EXPECT_NE(RunGame(args, code).find("open_app_count=1"), std::string::npos);
    EXPECT_EQ(code, 0);
    std::string second = RunGame(args, code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(second.find("open_app_count=2"), std::string::npos) << second;
    EXPECT_NE(second.find("data=" + dir.path().string()), std::string::npos) << second;

    SQLite::Database main((dir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(main.execAndGet("SELECT count(*) FROM settings").getInt(), 30);
    SQLite::Database backup((dir / "data.sqlite.bak").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(backup.execAndGet("PRAGMA quick_check").getString(), "ok");
    EXPECT_EQ(backup.execAndGet("SELECT count(*) FROM settings").getInt(), 30);

    // Going to the background at the end also planned the inactivity notifications.
    std::ifstream plan(dir / "services" / "notifications.json");
    ASSERT_TRUE(plan) << "no notification plan";
    EXPECT_EQ(nlohmann::json::parse(plan)["notifications"].size(), 3u);
}

TEST(App, TheBuiltInPlayerPlaysThreeCarpetsThrough) {
    testing_support::TempDataDir dir;
    int code = -1;
    const std::string out =
        RunGame("--headless --autoplay 3 --seed 1 --data-dir " + dir.path().string(), code);
    // Stops here on failure, because everything below reads what a finished run leaves behind.
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("autoplay: 3 carpets"), std::string::npos) << out;

    SQLite::Database db((dir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT value FROM settings WHERE property = 'player_carpet'").getString(), "3");
    // 110, 120 and 130, each five times after its video, collected onto the starting 100; after
    // the first two carpets a machine bought after a video for 300 each.
    EXPECT_EQ(db.execAndGet("SELECT value FROM settings WHERE property = 'player_cash'").getString(), "1300");
    // 550 + 600 + 650 = 1800 counts what was earned, without the starting 100; the cash above is
    // 100 + 1800 - 600 = 1300.
    EXPECT_EQ(db.execAndGet("SELECT value FROM settings WHERE property = 'total_cash'").getString(), "1800");
    // Two machines at 300 each; none is bought after the third carpet, where the run ends.
    EXPECT_EQ(db.execAndGet("SELECT value FROM settings WHERE property = 'total_spend'").getString(), "600");
    EXPECT_NE(out.find("2 machines bought"), std::string::npos) << out;

    // Each carpet's progression events, in order; the fourth carpet has begun when the run ends.
    std::vector<std::string> events;
    std::ifstream log(dir / "services" / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) {
        auto record = nlohmann::json::parse(line);
        if (record["kind"] != "progression") continue;
        // Each event is flattened to one string, for example "Complete LevelUP 0 score 0", so the
        // whole sequence is compared at once, order included, and a mismatch prints readably.
        std::string text = record["status"].get<std::string>();
        for (const auto& part : record["parts"]) text.append(" ").append(part.get<std::string>());
        if (record.contains("score"))
            text.append(" score ").append(std::to_string(record["score"].get<int>()));
        events.push_back(text);
    }
    // Joins the words with single spaces, the same form the loop above gives the recorded events.
    auto line = [](std::initializer_list<std::string_view> words) {
        std::string text;
        for (auto w : words) text.append(text.empty() ? "" : " ").append(w);
        return text;
    };
    std::vector<std::string> expected;
    // n counts from 0, so the first carpet is Level0 and its LevelUP carries the score 0. Stages 2
    // and 3 have a Start but no Complete in the expected sequence.
    for (int n = 0; n < 3; ++n) {
        const std::string level = "Level" + std::to_string(n), number = std::to_string(n);
        expected.push_back(line({"Start", level, "carpet"}));
        expected.push_back(line({"Start", level, "stage_1"}));
        expected.push_back(line({"Complete", level, "stage_1"}));
        expected.push_back(line({"Start", level, "stage_2"}));
        expected.push_back(line({"Start", level, "stage_3"}));
        expected.push_back(line({"Complete", "LevelUP", number, "score", number}));
    }
    expected.push_back(line({"Start", "Level3", "carpet"}));
    expected.push_back(line({"Start", "Level3", "stage_1"}));
    EXPECT_EQ(events, expected);
}

TEST(App, AScreenshotThatCannotBeWrittenFailsTheRunButKeepsTheSave) {
    // A file that cannot be made fails at once; one whose bytes find no room, once encoded,
    // after the game has shut down: the run still waits for it and fails.
    for (const auto& [path, why] : {std::pair{"/proc/no-such-place/x.png", "cannot write screenshot"},
                                    std::pair{"/dev/full", "No space left on device"}}) {
        SCOPED_TRACE(path);
        testing_support::TempDataDir dir;
        int code = 0;
        // The game scene, whose save scheduler saves at the end, has loaded by then.
        const std::string out = testing_support::RunToLoadedGame(
            std::string("--screenshot 2:") + path + " --data-dir " + dir.path().string(), code);
        EXPECT_NE(code, 0);
        EXPECT_NE(out.find(path), std::string::npos) << out;
        EXPECT_NE(out.find(why), std::string::npos) << out;
        EXPECT_NE(out.find("open_app_count=1\n"), std::string::npos) << out;
        SQLite::Database db((dir / "data.sqlite").string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT value FROM settings WHERE property = 'open_app_count'").getString(),
                  "1");
    }
}

TEST(App, RefusesBadOptionsWithAClearError) {
    int code = 0;
    // A negative frame count must end the run with an error, and the output has to name the option
    // so that the user sees which one was refused.
    std::string out = RunGame("--frames -3", code);
    EXPECT_NE(code, 0);
    EXPECT_NE(out.find("--frames"), std::string::npos) << out;
}

// A run that ends before the game scene exists has saved nothing, and says so; one stopped by
// SIGTERM or SIGINT goes to the background as any run ends, and that saves.
TEST(App, ARunSaysWhetherItSavedAndASignalEndsItWithASave) {
    {
        testing_support::TempDataDir dir;
        int code = -1;
        const std::string out = RunGame("--headless --frames 1 --data-dir " + dir.path().string(), code);
        EXPECT_EQ(code, 0);
        EXPECT_NE(out.find("open_app_count=1 (not saved)"), std::string::npos) << out;
    }
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testing_support::TempDataDir dir;
        const pid_t child =
            testing_support::StartGame("--headless --frames 100000000 --data-dir " + dir.path().string());
        ASSERT_GT(child, 0);
        // Well into the game: the ad stand-in has written its first record by then.
        for (int i = 0; i < 200 && !std::filesystem::exists(dir / "services" / "ads.jsonl"); ++i)
            usleep(50'000);
        usleep(300'000);
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        SQLite::Database db((dir / "data.sqlite").string(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT value FROM settings WHERE property = 'open_app_count'").getString(),
                  "1");
    }
}
