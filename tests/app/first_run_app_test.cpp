// The first start through the executable: the loading scene before the game, the privacy popup
// worked by a script's taps where --dump-scene says its buttons are, and the hold-to-reset
// button on the settings screen followed by the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/service_keys.h"
#include "tests/support/dump_reading.h"
#include "tests/support/run_game.h"
#include "tests/support/saved_setting.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::Centre;
using testing_support::DumpLine;
using testing_support::RunGame;
using testing_support::SavedSetting;
namespace fs = std::filesystem;

// A non-zero exit is a non-fatal failure, since gtest's ASSERT macros cannot be used in a function
// that returns a value. Callers still get the output and carry on to their own checks and
// clean-up.
std::string RunHeadless(const std::string& args, const fs::path& data) {
    int code = -1;
    std::string out = RunGame("--headless " + args + " --data-dir " + data.string(), code);
    EXPECT_EQ(code, 0) << out;
    return out;
}

// Where the game's interface elements are, from a look at a fresh start.
std::string Layout(const testing_support::TempDataDir& work) {
    // The look saves into its own `look` folder, so the data folder under test still sees a
    // genuine first start.
    return RunHeadless("--frames " + std::to_string(testing_support::kGameLoadedFrame) + " --dump-scene",
                       work / "look");
}

// A script of taps: each element by name, one every 30 frames from testing_support::kGameShownFrame on,
// lifted the next frame; `holdFrames` keeps the last one pressed that long.
fs::path Taps(const testing_support::TempDataDir& work, const std::string& layout,
              const std::vector<std::string>& names, int holdFrames = 1) {
    fs::path script = work / "taps.txt";
    std::ofstream out(script);
    int frame = testing_support::kGameShownFrame;
    // The hold is added on top of the 30 frames, so with F as the first frame and three names the
    // presses fall at F, F+31 and F+62. A last hold of 210 lifts at F+272.
    for (std::size_t i = 0; i < names.size(); ++i, frame += 30) {
        const auto at = Centre(layout, names[i]);
        EXPECT_TRUE(at) << names[i] << " is not in the dump";
        // An element missing from the dump has already failed the test; skipping it avoids reading
        // an empty position.
        if (!at) continue;
        const int hold = i + 1 == names.size() ? holdFrames : 1;
        out << frame << " down " << at->x << ' ' << at->y << '\n' << frame + hold << " up\n";
        frame += hold;
    }
    // The run ends with the script's last frame, so this line gives the game time to act on the
    // last lift: it lands 60 frames after it.
    out << frame + 30 << " dt 0.016\n";  // a few frames more
    // Returning closes the stream, so the whole script is on disk before a run reads it.
    return script;
}

// A missing file gives an empty list, which the callers' size checks catch; a line that is not
// JSON makes the parse throw.
std::vector<nlohmann::json> BrowserRecords(const fs::path& data) {
    std::vector<nlohmann::json> records;
    std::ifstream in(data / "services" / "browser.jsonl");
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

// Looks only at the top level of the folder, where a damaged save is set aside under a name like
// `data.sqlite.corrupt-`.
bool HasCorruptFile(const fs::path& data) {
    return std::ranges::any_of(fs::directory_iterator(data), [](const fs::directory_entry& entry) {
        return entry.path().filename().string().find(".corrupt") != std::string::npos;
    });
}

TEST(AppLoading, TheLoadingSceneComesFirstAndGivesWayToTheGameThreeSecondsIntoTheLoad) {
    testing_support::TempDataDir work;
    struct Look {
        int frames;
        bool loading;  // the loading scene is there, the game's main canvas disabled
    };
    // The load starts in frame 2: at frame 181 only 179 frames of it have passed.
    for (const Look look : {Look{100, true}, Look{181, true}, Look{400, false}}) {
        // Each look gets a data folder named after its frame count, so all three are first starts.
        SCOPED_TRACE(look.frames);
        const std::string dump = RunHeadless("--frames " + std::to_string(look.frames) + " --dump-scene",
                                             work / std::to_string(look.frames));
        const std::string canvas = DumpLine(dump, "CarpetUI", "tag=CanvasMain");
        // Without this stop, an empty line would pass the last look, as it does not contain
        // "(disabled)" either.
        ASSERT_FALSE(canvas.empty()) << dump;
        EXPECT_EQ(dump.find("Scene Loading\n") != std::string::npos, look.loading);
        EXPECT_EQ(canvas.find(": Canvas (disabled),") != std::string::npos, look.loading) << canvas;
    }
}

TEST(AppFirstRun, ThePrivacyPopupIsReadThenAcceptedByTapsAndIsGoneOnTheNextStart) {
    testing_support::TempDataDir work, data;
    const std::string layout = Layout(work);
    EXPECT_NE(DumpLine(layout, "Popup_Privacy"), "") << "the first start shows the popup";

    RunHeadless("--input " + Taps(work, layout, {"Button_ReadPrivacy", "Button_AcceptPrivacy"}).string(),
                data.path());
    // Exactly one record: reading opens the page once, and accepting adds nothing to the log.
    const auto records = BrowserRecords(data.path());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["kind"], "open");
    EXPECT_EQ(records[0]["url"], content::ServiceKeys::Get().privacyPolicyUrl);
    EXPECT_EQ(SavedSetting(data.path(), "accepted_privacy"), "True");

    const std::string next = RunHeadless("--frames 400 --dump-scene", data.path());
    EXPECT_EQ(DumpLine(next, "Popup_Privacy"), "") << "accepted before, it removed itself";
}

TEST(AppFirstRun, APrivacyAddressThatIsNoWebAddressIsRefusedAndRecorded) {
    testing_support::TempDataDir work, data;
    const std::string layout = Layout(work);
    // The game inherits this variable from the test process. It is set after the layout look and
    // removed right after the run, so later tests do not see it.
    setenv("CARPET_PRIVACY_POLICY_URL", "file:///etc/passwd", 1);
    const std::string out =
        RunHeadless("--input " + Taps(work, layout, {"Button_ReadPrivacy"}).string(), data.path());
    unsetenv("CARPET_PRIVACY_POLICY_URL");
    const auto records = BrowserRecords(data.path());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["kind"], "refused");
    EXPECT_EQ(records[0]["url"], "file:///etc/passwd");
    EXPECT_NE(out.find("browser: refused"), std::string::npos) << out;
}

struct Hold {
    float seconds;
    bool resets;
};

class AppReset : public ::testing::TestWithParam<Hold> {};

TEST_P(AppReset, HoldingTheResetButtonThreeSecondsStartsTheNextRunFresh) {
    testing_support::TempDataDir work, data;
    const std::string layout = Layout(work);
    // At 60 frames a second, 3.5 s is 210 frames and 2.5 s is 150, on either side of the 180 that
    // make three seconds.
    const int hold = static_cast<int>(GetParam().seconds * 60);
    const auto script =
        Taps(work, layout, {"Button_AcceptPrivacy", "Button_Settings", "Button_RemoveSave"}, hold);
    RunHeadless("--input " + script.string(), data.path());
    // Checked after the run has ended, so a save written again on the way out would fail the long
    // hold.
    EXPECT_EQ(fs::exists(data / "data.sqlite"), !GetParam().resets);
    EXPECT_EQ(fs::exists(data / "data.sqlite.bak"), !GetParam().resets);

    const std::string next =
        RunHeadless("--frames " + std::to_string(testing_support::kGameLoadedFrame), data.path());
    // A count of 1 means the save was made anew; 2 means the first run's save was carried on.
    EXPECT_NE(next.find(GetParam().resets ? "open_app_count=1" : "open_app_count=2"), std::string::npos)
        << next;
    EXPECT_EQ(next.find("not a readable"), std::string::npos) << next;
    EXPECT_FALSE(HasCorruptFile(data.path()));
    // This second run taps nothing, so "True" can only come from the first run's save.
    EXPECT_EQ(SavedSetting(data.path(), "accepted_privacy"), GetParam().resets ? "False" : "True");
}

INSTANTIATE_TEST_SUITE_P(Holds, AppReset, ::testing::Values(Hold{3.5f, true}, Hold{2.5f, false}),
                         [](const ::testing::TestParamInfo<Hold>& info) {
                             // The name depends on `resets` alone, and gtest needs unique names: a
                             // further Hold would need a name of its own.
                             return info.param.resets ? "ThreeAndAHalfSeconds" : "TwoAndAHalfSeconds";
                         });

}  // namespace
