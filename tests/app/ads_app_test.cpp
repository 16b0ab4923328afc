// Advertising through the executable, as services/ads.jsonl records it: the three
// initialisations, the one banner from the second carpet on, the interstitial only while remote
// configuration allows it, and runs that repeat exactly with the same seed.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/run_game.h"
#include "tests/support/saved_setting.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing_support::RunGame;

// The records of services/ads.jsonl without their time stamps.
std::vector<nlohmann::json> AdRecords(const std::filesystem::path& dataDir) {
    // A file that was never written gives an empty list, since the read loop then does not run; a
    // line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> records;
    std::ifstream in(dataDir / "services" / "ads.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line);
        // The stamp is wall-clock time and differs from run to run; without it, records of two
        // runs can be compared for equality.
        record.erase("time_ms");
        records.push_back(std::move(record));
    }
    return records;
}

// The records of one call or callback.
// The frame in which the game scene, and with it the ad manager, comes to life under the
// loading picture.
constexpr int kManagerBorn = 5;

// Keeps the records whose "call" or "callback" equals `name`, in file order. The empty default
// lets a record that has only one of the two keys pass through without an exception.
std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& records, const std::string& name) {
    std::vector<nlohmann::json> named;
    for (const auto& r : records)
        if (r.value("call", "") == name || r.value("callback", "") == name) named.push_back(r);
    return named;
}

void WriteServiceFile(const std::filesystem::path& dataDir, const std::string& name,
                      const std::string& text) {
    std::filesystem::create_directories(dataDir / "services");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game is started.
    std::ofstream(dataDir / "services" / name) << text;
}

// Runs the game to its end with a fixed seed and returns its output. A non-zero exit code fails
// the test but does not stop it, and the output is shown with the failure.
std::string Play(const std::filesystem::path& dataDir, const std::string& args) {
    int code = -1;
    std::string out = RunGame("--headless --seed 4 " + args + " --data-dir " + dataDir.string(), code);
    EXPECT_EQ(code, 0) << out;
    return out;
}

TEST(AppAds, AFreshRunInitialisesEachFormatInOrderAndLoadsNoBannerOnTheFirstCarpet) {
    testing_support::TempDataDir dir;
    const std::string out = Play(dir.path(), "--frames 1200");
    const auto records = AdRecords(dir.path());
    std::vector<std::string> formats;
    for (const auto& init : Named(records, "init")) {
        ASSERT_EQ(init["formats"].size(), 1u);
        formats.push_back(init["formats"][0]);
        // Frame 5 + 120 = 125: the game runs 60 frames to the second, which the other frame counts
        // here rely on too.
        EXPECT_EQ(init["frame"], kManagerBorn + 120) << "two seconds after the manager came to life";
    }
    EXPECT_THAT(formats, ElementsAre("banner", "rewarded", "interstitial"));
    EXPECT_THAT(Named(records, "load_banner"), IsEmpty());
    EXPECT_THAT(Named(records, "show_interstitial"), IsEmpty());
    ASSERT_EQ(Named(records, "interstitial_ready").size(), 1u) << "loaded all the same";
    // Searches the raw text instead of the parsed records, so the key would be found in whatever
    // field it appeared.
    std::ifstream in(dir / "services" / "ads.jsonl");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_THAT(text, Not(HasSubstr("5c27e41a"))) << "the key itself is never written";
    EXPECT_THAT(out, Not(HasSubstr("5c27e41a")));
}

// The first run only creates a save, the edit moves it to the second carpet, and the second run is
// the one judged.
TEST(AppAds, ASaveOnTheSecondCarpetLoadsItsOneBannerTwoSecondsAfterTheStart) {
    testing_support::TempDataDir dir;
    Play(dir.path(), "--frames 30");  // long enough for the game scene to save
    {
        // The inner scope closes the database before the game opens it again.
        SQLite::Database db((dir / "data.sqlite").string(), SQLite::OPEN_READWRITE);
        // Carpets are counted from 0, so '1' is the second. UPDATE changes existing rows only,
        // which is why the game has to have saved once.
        db.exec("UPDATE settings SET value = '1' WHERE property = 'player_carpet'");
    }
    // Drops the first run's records, so the counts and frames below belong to the second run
    // alone.
    std::filesystem::remove(dir / "services" / "ads.jsonl");
    Play(dir.path(), "--frames 600");
    const auto records = AdRecords(dir.path());
    const auto loads = Named(records, "load_banner");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["frame"], kManagerBorn + 120);
    EXPECT_EQ(loads[0]["placement"], "DefaultBanner");
    EXPECT_EQ(loads[0]["size"], "smart");
    EXPECT_EQ(loads[0]["position"], "bottom");
    const auto loaded = Named(records, "banner_loaded");
    ASSERT_EQ(loaded.size(), 1u);
    // One second of loading after the request at frame 125: 125 + 60 = 185.
    EXPECT_EQ(loaded[0]["frame"], kManagerBorn + 180);
}

// Both cases load exactly one banner; they differ in the interstitial alone. The "off" case writes
// no configuration file, so the fetch fails and the game is left with its fallback.
TEST(AppAds, TheSecondCarpetLoadsTheBannerAndShowsAnInterstitialOnlyWhenRemoteConfigurationAllows) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "interstitial on" : "interstitial off (the default)");
        testing_support::TempDataDir dir;
        if (allowed) WriteServiceFile(dir.path(), "remote_config.json", R"({"interstitial": true})");
        Play(dir.path(), "--autoplay 2");
        const auto records = AdRecords(dir.path());
        const auto loads = Named(records, "load_banner");
        ASSERT_EQ(loads.size(), 1u);
        const auto shows = Named(records, "show_interstitial");
        if (!allowed) {
            EXPECT_THAT(shows, IsEmpty());
            continue;
        }
        // The second carpet begins: carpet_in_this_run moves first, then player_carpet.
        ASSERT_FALSE(shows.empty());
        EXPECT_EQ(shows[0]["frame"], loads[0]["frame"]);
        // Both records carry the same frame number, so only their places in the file tell which
        // call came first.
        const auto first = std::find(records.begin(), records.end(), shows[0]);
        EXPECT_LT(first, std::find(records.begin(), records.end(), loads[0]));
        const auto closed = Named(records, "interstitial_closed");
        ASSERT_FALSE(closed.empty());
        // Five seconds are 300 frames; two frames of slack are allowed either way.
        EXPECT_NEAR(closed[0]["frame"].get<double>(), shows[0]["frame"].get<double>() + 300, 2)
            << "the ad runs its five seconds";
    }
}

// Plays one carpet per case and compares the callbacks that follow the video, then the cash. The
// two results differ by 650 - 210 = 440, four more times the 110 that the first carpet pays once.
TEST(AppAds, ThePopupsVideoPaysFiveTimesOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* watchToEnd;
        std::vector<std::string> ending;  // the callbacks after the show, with their frames from it
        const char* cash;
    };
    const Case cases[] = {
        {"1", {"rewarded_availability+1", "rewarded+901", "rewarded_closed+901"}, "650"},
        {"0", {"rewarded_availability+1", "rewarded_closed+451"}, "210"},  // closed halfway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("watch_to_end ") + c.watchToEnd);
        testing_support::TempDataDir dir;
        WriteServiceFile(dir.path(), "ads.json",
                         std::string(R"({"rewarded": {"watch_to_end": )") + c.watchToEnd + "}}");
        Play(dir.path(), "--autoplay 1");
        const auto records = AdRecords(dir.path());
        const auto shows = Named(records, "show_rewarded");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0]["placement"], "DefaultRewardedVideo");
        const int shown = shows[0]["frame"];
        std::vector<std::string> ending;
        // Callbacks up to and including the show's own frame are left out, such as the
        // availability reported when the video first loaded. The key is tested first because calls
        // carry no "callback".
        for (const auto& r : records)
            if (r.contains("callback") && r["frame"].get<int>() > shown)
                ending.push_back(r["callback"].get<std::string>() + "+" +
                                 std::to_string(r["frame"].get<int>() - shown));
        // Compares the whole list, so an extra, missing or reordered callback fails as well.
        EXPECT_EQ(ending, c.ending);
        EXPECT_EQ(testing_support::SavedSetting(dir.path(), "player_cash"), c.cash);
        std::ifstream analytics(dir / "services" / "analytics.jsonl");
        const std::string events{std::istreambuf_iterator<char>(analytics), std::istreambuf_iterator<char>()};
        // Expected in both cases: the event is recorded even when the video was left early and
        // paid nothing extra.
        EXPECT_THAT(events, HasSubstr(R"("identifier":"RewardAd From Popup Complete")"));
    }
}

// Between carpets the built-in player buys a machine whenever it can afford one: with 650 cash
// after a watched video it buys one after another video for 30 % of 1000; a video left early
// in the shop grants nothing and charges nothing.
TEST(AppAds, TheBuiltInPlayerBuysAMachineBetweenCarpetsOnlyForAWatchedVideo) {
    struct Case {
        const char* watchToEnd;
        const char* startCash;  // empty: a fresh save
        const char* cash;
        const char* spent;
        std::size_t videos;  // shows asked for: both popups' and the shop's
        const char* summary;
    };
    const Case cases[] = {
        {"1", "", "950", "300", 3, "1 machines bought"},
        {"0", "500", "730", "0", 3, "0 machines bought"},  // 500 + 110 + 120, paid once each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("watch_to_end ") + c.watchToEnd);
        testing_support::TempDataDir dir;
        // An empty string means the game starts without a save. Otherwise a short run makes one
        // first, so that there is a cash setting to overwrite.
        if (*c.startCash) {
            Play(dir.path(), "--frames 30");
            testing_support::WriteSavedSetting(dir.path(), "player_cash", c.startCash);
        }
        WriteServiceFile(dir.path(), "ads.json",
                         std::string(R"({"rewarded": {"watch_to_end": )") + c.watchToEnd + "}}");
        const std::string out = Play(dir.path(), "--autoplay 2");
        EXPECT_THAT(out, HasSubstr(c.summary));
        EXPECT_EQ(Named(AdRecords(dir.path()), "show_rewarded").size(), c.videos);
        EXPECT_EQ(testing_support::SavedSetting(dir.path(), "player_cash"), c.cash);
        EXPECT_EQ(testing_support::SavedSetting(dir.path(), "total_spend"), c.spent);
        SQLite::Database db((dir / "data.sqlite").string(), SQLite::OPEN_READONLY);
        // Whether a machine was bought follows from the expected spending, so the table needs no
        // column of its own for it.
        const bool bought = std::string(c.spent) != "0";
        // A new save already owns one machine, hence 2 after a purchase and 1 without.
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM shop WHERE owned = 1 AND code_name LIKE 'machine_%'")
                      .getInt(),
                  bought ? 2 : 1);
        // The selected machine has to change exactly when one was bought; staying on the sweeper
        // is right only in the other case.
        EXPECT_EQ(testing_support::SavedSetting(dir.path(), "shop_machines") != "machine_sweeper", bought);
    }
}

// An interstitial that outlasts the built-in player's patience in a window: it waits for the
// ad to close, then judges the shop and buys.
TEST(AppAds, TheBuiltInPlayerStillShopsAfterALongInterstitial) {
    testing_support::TempDataDir dir;
    Play(dir.path(), "--frames 30");
    testing_support::WriteSavedSetting(dir.path(), "player_cash", "5900");
    WriteServiceFile(dir.path(), "remote_config.json", R"({"interstitial": true})");
    // 30 seconds are 1800 frames, against 300 for the default ad.
    WriteServiceFile(dir.path(), "ads.json", R"({"interstitial": {"show_seconds": 30}})");
    const std::string out = Play(dir.path(), "--autoplay 2");
    ASSERT_FALSE(Named(AdRecords(dir.path()), "show_interstitial").empty()) << "the long ad was shown";
    // The leading space keeps a count such as "10 machines bought" from matching.
    EXPECT_THAT(out, Not(HasSubstr(" 0 machines bought"))) << out;
    SQLite::Database db((dir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    // More than 1, because the machine a new save starts with is counted too.
    EXPECT_GT(
        db.execAndGet("SELECT count(*) FROM shop WHERE owned = 1 AND code_name LIKE 'machine_%'").getInt(),
        1);
}

// Plays the same three carpets twice, each in its own empty data folder, so nothing saved by the
// first run can influence the second.
TEST(AppAds, TheSameSeedRepeatsEveryFillAndEveryCallback) {
    auto play = [](const std::filesystem::path& dataDir) {
        // A fill of 0.5 leaves each load to chance, so equal records show that the draws follow
        // the seed; with 0 or 1 there would be nothing to draw.
        WriteServiceFile(dataDir, "ads.json",
                         R"({"banner": {"fill": 0.5, "load_seconds": 0.5},
                             "interstitial": {"fill": 0.5, "show_seconds": 2},
                             "rewarded": {"fill": 0.5, "load_seconds": 2}})");
        // Interstitials are shown only when allowed, so this brings their calls and callbacks into
        // the comparison.
        WriteServiceFile(dataDir, "remote_config.json", R"({"interstitial": true})");
        Play(dataDir, "--autoplay 3");
        return AdRecords(dataDir);
    };
    testing_support::TempDataDir first, second;
    const auto records = play(first.path());
    // Compares contents, order and frame numbers of all records at once.
    EXPECT_EQ(play(second.path()), records);
    // Two empty lists would be equal as well; this makes sure that there was something to compare.
    EXPECT_GE(records.size(), 10u);
}

TEST(AppAds, ABadAdsFileIsOneErrorLineAndTheGamePlaysWithTheDefaults) {
    testing_support::TempDataDir dir;
    WriteServiceFile(dir.path(), "ads.json", R"({"banner": {"fill": 3}})");
    // 200 frames are enough to reach the callback expected at frame 185.
    const std::string out = Play(dir.path(), "--frames 200");
    // The fill of 3 lies outside 0 to 1. The message has to name the file, the setting, the bad
    // value and the consequence.
    EXPECT_THAT(out,
                HasSubstr((dir / "services" / "ads.json").string() +
                          ": banner.fill must be a number from 0 to 1, not 3; the ads behave as by default"));
    const auto available = Named(AdRecords(dir.path()), "rewarded_availability");
    ASSERT_EQ(available.size(), 1u);
    // 5 + 120 frames until initialisation and 60 more for loading give 185, the same as without a
    // settings file.
    EXPECT_EQ(available[0]["frame"], kManagerBorn + 180) << "the default fill, after the default second";
}

}  // namespace
