// The settings screen through the executable, worked by a script as a player's finger would:
// the privacy popup's accept button, the gear, the music switch and Back, tapped where
// --dump-scene says they are.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/dump_reading.h"
#include "tests/support/run_game.h"
#include "tests/support/saved_setting.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::Centre;
using testing_support::DumpLine;
using testing_support::RunGame;
using testing_support::SavedSetting;

TEST(AppSettings, TappingTheGearTheMusicSwitchAndBackTurnsTheMusicOffAndSavesIt) {
    testing_support::TempDataDir work, data;
    int code = -1;
    const std::string layout =
        testing_support::RunToLoadedGame("--dump-scene --data-dir " + (work / "look").string(), code);
    ASSERT_EQ(code, 0) << layout;
    const std::filesystem::path script = work / "settings.txt";
    {
        std::ofstream out(script);
        // The first start's privacy popup is accepted before anything else can be touched.
        int frame = testing_support::kGameShownFrame;
        for (const char* control :
             {"Button_AcceptPrivacy", "Button_Settings", "Toggle_music_enabled", "Button_Back"}) {
            const auto at = Centre(layout, control);
            ASSERT_TRUE(at) << control << " is not in the dump:\n" << layout;
            out << frame << " down " << at->x << ' ' << at->y << '\n' << frame + 1 << " up\n";
            frame += 10;
        }
    }

    const std::string out = RunGame(
        "--headless --input " + script.string() + " --dump-scene --data-dir " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(SavedSetting(data.path(), "music_enabled"), "False");
    EXPECT_EQ(SavedSetting(data.path(), "sound_enabled"), "True") << "only the music was switched";
    const std::string music = DumpLine(out, "Music", "AudioSource");
    EXPECT_NE(music.find(" muted"), std::string::npos) << music;
    EXPECT_NE(DumpLine(out, "SettingsScreen").find("[inactive]"), std::string::npos) << "Back closed it";
}

}  // namespace
