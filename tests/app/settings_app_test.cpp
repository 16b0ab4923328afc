// The settings screen through the executable, worked by a script as a player's finger would:
// the privacy popup's accept button, the gear, the music switch and Back, tapped where
// --dump-scene says they are.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunGame;

// The first line of a scene dump for the object `name` (that also holds `with`).
std::string DumpLine(const std::string& dump, const std::string& name, const std::string& with = "") {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, name.size() + 2, name + " [") == 0 &&
            line.find(with) != std::string::npos)
            return line;
    }
    return {};
}

struct Point {
    float x, y;
};

// The middle of an interface element, from the rect=(X, Y, W, H) of its dump line.
std::optional<Point> Centre(const std::string& dump, const std::string& name) {
    static const std::regex rect(R"( rect=\((-?\d+), (-?\d+), (\d+), (\d+)\))");
    const std::string line = DumpLine(dump, name);
    std::smatch m;
    if (!std::regex_search(line, m, rect)) return std::nullopt;
    return Point{std::stof(m[1]) + std::stof(m[3]) / 2, std::stof(m[2]) + std::stof(m[4]) / 2};
}

std::string Saved(const std::filesystem::path& dataDir, const char* name) {
    SQLite::Database db((dataDir / "data.sqlite").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT value FROM settings WHERE property = ?");
    q.bind(1, name);
    return q.executeStep() ? q.getColumn(0).getString() : "(none)";
}

TEST(AppSettings, TappingTheGearTheMusicSwitchAndBackTurnsTheMusicOffAndSavesIt) {
    testing_support::TempDataDir work, data;
    int code = -1;
    const std::string layout =
        RunGame("--headless --frames 30 --dump-scene --data-dir " + (work / "look").string(), code);
    ASSERT_EQ(code, 0) << layout;
    const std::filesystem::path script = work / "settings.txt";
    {
        std::ofstream out(script);
        // The loading screen is gone after three seconds; the first start's privacy popup is
        // accepted before anything else can be touched.
        int frame = 200;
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
    EXPECT_EQ(Saved(data.path(), "music_enabled"), "False");
    EXPECT_EQ(Saved(data.path(), "sound_enabled"), "True") << "only the music was switched";
    const std::string music = DumpLine(out, "Music", "AudioSource");
    EXPECT_NE(music.find(" muted"), std::string::npos) << music;
    EXPECT_NE(DumpLine(out, "SettingsScreen").find("[inactive]"), std::string::npos) << "Back closed it";
}

}  // namespace
