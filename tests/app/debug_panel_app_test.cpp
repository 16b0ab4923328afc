// The testing panel through the executable: there only with --debug-panel, and worked by a
// script as a tester's finger and keyboard would, at the places --dump-scene gives.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/dump_reading.h"
#include "tests/support/run_game.h"
#include "tests/support/saved_setting.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::Centre;
using testing_support::DumpLine;
using testing_support::RunGame;
using testing_support::SavedSetting;

// A tap on each control in turn, ten frames apart once the game is shown; a text after a
// control is typed into it.
using Step = std::pair<const char*, const char*>;  // control, typed text (nullptr: none)

void WriteScript(const std::filesystem::path& file, const std::string& layout,
                 const std::vector<Step>& steps) {
    std::ofstream out(file);
    int frame = testing_support::kGameShownFrame;
    for (const auto& [control, typed] : steps) {
        const auto at = Centre(layout, control);
        ASSERT_TRUE(at) << control << " is not in the dump:\n" << layout;
        out << frame << " down " << at->x << ' ' << at->y << '\n' << frame + 1 << " up\n";
        if (typed) out << frame + 2 << " text \"" << typed << "\"\n";
        frame += 10;
    }
}

TEST(AppDebugPanel, ShownOnlyWhenAskedFor) {
    testing_support::TempDataDir work;
    int code = -1;
    const std::string plain =
        testing_support::RunToLoadedGame("--dump-scene --data-dir " + (work / "plain").string(), code);
    ASSERT_EQ(code, 0) << plain;
    EXPECT_EQ(DumpLine(plain, "DebugPanel"), "");
    const std::string asked = testing_support::RunToLoadedGame(
        "--dump-scene --debug-panel --data-dir " + (work / "asked").string(), code);
    ASSERT_EQ(code, 0) << asked;
    EXPECT_NE(DumpLine(asked, "DebugPanel", "Canvas").find("[active]"), std::string::npos) << asked;
    EXPECT_NE(DumpLine(asked, "Button_AddGems").find(" visible interactable"), std::string::npos) << asked;
}

TEST(AppDebugPanel, TypedGoldIsAddedAndSavedAndTextThatIsNoNumberChangesNothing) {
    testing_support::TempDataDir work, data;
    int code = -1;
    const std::string layout = testing_support::RunToLoadedGame(
        "--dump-scene --debug-panel --data-dir " + (work / "look").string(), code);
    ASSERT_EQ(code, 0) << layout;
    const std::string run = " --headless --debug-panel --data-dir " + data.path().string();

    const auto typed = work / "typed.txt";
    WriteScript(typed, layout, {{"InputField_Gems", "25"}, {"Button_AddGems", nullptr}});
    std::string out = RunGame("--input " + typed.string() + run, code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(SavedSetting(data.path(), "player_gold"), "75");

    // A new run over the same save: words in both fields add nothing; the fixed button still adds.
    const auto words = work / "words.txt";
    WriteScript(words, layout,
                {{"InputField_Gems", "abc"},
                 {"Button_AddGems", nullptr},
                 {"InputField_Cash", "abc"},
                 {"Button_AddCash", nullptr},
                 {"Button_AddCashFixed", nullptr}});
    out = RunGame("--input " + words.string() + run, code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(SavedSetting(data.path(), "player_gold"), "75");
    EXPECT_EQ(SavedSetting(data.path(), "player_cash"), "1100");
    EXPECT_EQ(SavedSetting(data.path(), "total_cash"), "1000");
}

}  // namespace
