// The settings screen through the executable, worked by a script as a player's finger would:
// the privacy popup's accept button, the gear, the music switch and Back, tapped where
// --dump-scene says they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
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

// Two runs: the first only dumps the layout and keeps its data in work/look, so the second still
// meets an untouched data folder, with the privacy popup up and the settings at their first
// values.
TEST(AppSettings, TappingTheGearTheMusicSwitchAndBackTurnsTheMusicOffAndSavesIt) {
    testing_support::TempDataDir work, data;
    int code = -1;
    const std::string layout =
        testing_support::RunToLoadedGame("--dump-scene --data-dir " + (work / "look").string(), code);
    ASSERT_EQ(code, 0) << layout;
    const std::filesystem::path script = work / "settings.txt";
    {
        // The stream lives in its own block so that the script is flushed and closed before the
        // game opens it.
        std::ofstream out(script);
        // The first start's privacy popup is accepted before anything else can be touched.
        int frame = testing_support::kGameShownFrame;
        for (const char* control :
             {"Button_AcceptPrivacy", "Button_Settings", "Toggle_music_enabled", "Button_Back"}) {
            const auto at = Centre(layout, control);
            ASSERT_TRUE(at) << control << " is not in the dump:\n" << layout;
            // A tap is a press on one frame and a release on the next. With taps 10 frames apart,
            // a first tap at frame F puts the four at F, F+10, F+20 and F+30.
            out << frame << " down " << at->x << ' ' << at->y << '\n' << frame + 1 << " up\n";
            frame += 10;
        }
    }

    const std::string out = RunGame(
        "--headless --input " + script.string() + " --dump-scene --data-dir " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    // Settings are compared as saved text, so the expected value is the word False rather than a
    // bool.
    EXPECT_EQ(SavedSetting(data.path(), "music_enabled"), "False");
    EXPECT_EQ(SavedSetting(data.path(), "sound_enabled"), "True") << "only the music was switched";
    const std::string music = DumpLine(out, "Music", "AudioSource");
    EXPECT_NE(music.find(" muted"), std::string::npos) << music;
    EXPECT_NE(DumpLine(out, "SettingsScreen").find("[inactive]"), std::string::npos) << "Back closed it";
}

// The line of `child` among the lines under `parent` (indented deeper), or "".
std::string ChildLine(const std::string& dump, const std::string& parent, const std::string& child) {
    // Two phases in one pass: until the parent is found depth stays npos, and after that only
    // lines indented deeper than it are looked at.
    std::istringstream in(dump);
    std::size_t depth = std::string::npos;
    for (std::string line; std::getline(in, line);) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        if (depth == std::string::npos) {
            // The " [" after the name makes the whole name match: looking for "On" compares four
            // characters with "On [", so a line starting "OnTop [" is passed over.
            if (line.compare(indent, parent.size() + 2, parent + " [") == 0) depth = indent;
            continue;
        }
        // An indent equal to or less than the parent's ends its subtree. The search stops there,
        // so a second object with the parent's name further down is not tried.
        if (indent <= depth) return {};
        // Depth below the parent is not checked, so a grandchild matches too; the first match from
        // the top wins.
        if (line.compare(indent, child.size() + 2, child + " [") == 0) return line;
    }
    return {};
}

// A rectangle from the dump: x and y are the corner with the smallest coordinates, so the centre
// is x + w / 2, y + h / 2. The tests use these numbers unscaled as touch positions in scripts.
struct Box {
    float x, y, w, h;
};
// Gives nullopt for a line without a rect, the empty line of a failed lookup included, so callers
// can assert on the result.
std::optional<Box> RectOf(const std::string& line) {
    // Only whole numbers match, and only the position may be negative: " rect=(-12, 40, 150, 72)"
    // becomes Box{-12, 40, 150, 72}.
    static const std::regex rect(R"( rect=\((-?\d+), (-?\d+), (\d+), (\d+)\))");
    std::smatch m;
    if (!std::regex_search(line, m, rect)) return std::nullopt;
    return Box{std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
}

// A first start's layout, read before the game is shown.
std::string FirstStartLayout(const testing_support::TempDataDir& work) {
    int code = -1;
    const std::string layout =
        testing_support::RunToLoadedGame("--dump-scene --data-dir " + (work / "look").string(), code);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so compiles
    // only in functions returning void.
    EXPECT_EQ(code, 0) << layout;
    return layout;
}

// The privacy popup accepted and the gear tapped: the settings are open from this frame on.
int OpenSettings(std::ofstream& out, const std::string& layout) {
    // Returns the first free frame after both taps, kGameShownFrame + 20, and callers time their
    // own touches from it.
    int frame = testing_support::kGameShownFrame;
    for (const char* control : {"Button_AcceptPrivacy", "Button_Settings"}) {
        const auto at = Centre(layout, control);
        EXPECT_TRUE(at) << control;
        if (!at) return frame;
        out << frame << " down " << at->x << ' ' << at->y << '\n' << frame + 1 << " up\n";
        frame += 10;
    }
    return frame;
}

// The layout run supplies sizes and positions, the second run taps each switch once, and the
// result is read both from the dump and from the saved settings.
TEST(AppSettings, AllFourOnOffSettingsShowTheSameSwitchAndEachTapTurnsItsOwnOff) {
    testing_support::TempDataDir work, data;
    const std::string layout = FirstStartLayout(work);
    const char* switches[] = {"Button_sound_enabled", "Toggle_music_enabled", "Toggle_vibration_enabled",
                              "Button_notifications_enabled"};
    for (const char* control : switches) {
        SCOPED_TRACE(control);
        // ChildLine returns "" for a missing part, so this asks only that both parts exist, active
        // or not.
        for (const char* part : {"KnobOff", "On"}) EXPECT_NE(ChildLine(layout, control, part), "") << part;
        const auto box = RectOf(DumpLine(layout, control));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->w, 150);
        EXPECT_EQ(box->h, 72);
    }
    const std::filesystem::path script = work / "switches.txt";
    {
        std::ofstream out(script);
        int frame = OpenSettings(out, layout);
        for (const char* control : switches) {
            const auto at = Centre(layout, control);
            out << frame << " down " << at->x << ' ' << at->y << '\n' << frame + 1 << " up\n";
            frame += 10;
        }
    }
    int code = -1;
    const std::string out = RunGame(
        "--headless --input " + script.string() + " --dump-scene --data-dir " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    for (const char* control : switches) {
        SCOPED_TRACE(control);
        // A missing "On" part fails here as well: find on the empty line returns npos.
        EXPECT_NE(ChildLine(out, control, "On").find("[inactive]"), std::string::npos) << "shows off";
    }
    for (const char* name : {"sound_enabled", "music_enabled", "vibration_enabled", "notifications_enabled"})
        EXPECT_EQ(SavedSetting(data.path(), name), "False") << name;
}

// Three runs: one for the positions of the buttons, one that stops with the settings open to
// measure track and knob, and one that drags. Each has its own data folder, so each begins as a
// first start and the same opening taps fit.
TEST(AppSettings, TheVolumeKnobAtFullVolumeIsGrabbedByItsOuterHalf) {
    testing_support::TempDataDir work, data;
    const std::string layout = FirstStartLayout(work);
    // The knob is placed once the window has been shown: read it with the settings open.
    const std::filesystem::path open = work / "open.txt";
    {
        std::ofstream out(open);
        OpenSettings(out, layout);
    }
    int code = -1;
    const std::string shown = RunGame(
        "--headless --input " + open.string() + " --dump-scene --data-dir " + (work / "shown").string(),
        code);
    ASSERT_EQ(code, 0) << shown;
    const auto track = RectOf(DumpLine(shown, "Slider_volume"));
    const auto knob = RectOf(ChildLine(shown, "Slider_volume", "Handle"));
    ASSERT_TRUE(track && knob) << shown;
    // Guards the premise: unless the knob sticks out past the track's right end, the press below
    // would not test the part outside it.
    ASSERT_GT(knob->x + knob->w, track->x + track->w) << "half the knob lies beyond the track";
    const std::filesystem::path script = work / "volume.txt";
    {
        std::ofstream out(script);
        const int frame = OpenSettings(out, layout);
        const float y = knob->y + knob->h / 2;
        // 0.85 of the width lies in the knob's right half. For a knob at x 500 and 40 wide the
        // press lands at 534, 14 to the right of its centre at 520.
        out << frame << " down " << knob->x + knob->w * 0.85f << ' ' << y << '\n';
        // Ten equal steps, one a frame, from the press to the middle of the track. From 534 to a
        // middle of 334 each step is 20: 514, 494 and so on, with i = 10 landing on 334 itself.
        for (int i = 1; i <= 10; ++i)
            out << frame + i << " move "
                << knob->x + knob->w * 0.85f - i * (knob->x + knob->w * 0.85f - track->x - track->w / 2) / 10
                << ' ' << y << '\n';
        out << frame + 11 << " up\n";
    }
    const std::string out = RunGame(
        "--headless --input " + script.string() + " --dump-scene --data-dir " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    const auto moved = RectOf(ChildLine(out, "Slider_volume", "Handle"));
    ASSERT_TRUE(moved);
    // The finger stops at the track's middle, so the knob's centre must be under it. Had the knob
    // kept the offset of the grab, 14 for a width of 40, it would miss the tolerance of 2.
    EXPECT_NEAR(moved->x + moved->w / 2, track->x + track->w / 2, 2) << "the knob follows to half volume";
}

TEST(AppSettings, HoldToResetSlidOffKeepsTheSaveAndHeldOnSaysItWasReset) {
    struct Case {
        const char* what;
        bool slideOff, resets;
    };
    // Each case gets fresh folders inside the loop, so the save removed by the one cannot affect
    // the other.
    for (const Case& c : {Case{"slid off", true, false}, Case{"held on", false, true}}) {
        SCOPED_TRACE(c.what);
        testing_support::TempDataDir work, data;
        const std::string layout = FirstStartLayout(work);
        const auto reset = RectOf(DumpLine(layout, "Button_RemoveSave"));
        ASSERT_TRUE(reset);
        const float x = reset->x + reset->w / 2, y = reset->y + reset->h / 2;
        const std::filesystem::path script = work / "reset.txt";
        {
            std::ofstream out(script);
            const int frame = OpenSettings(out, layout);
            // No release follows yet: the press lasts until the "up" 240 frames later, and only
            // the slide tells the two cases apart.
            out << frame << " down " << x << ' ' << y << '\n';
            // Half a second in, the finger slides up off the button, then stays on for 3.5 s.
            if (c.slideOff)
                for (int i = 1; i <= 6; ++i)
                    out << frame + 30 + i << " move " << x << ' ' << y - i * 20 << '\n';
            // Frames count at 60 a second here: the slide starts after frame 30, half a second in,
            // and the remaining 210 frames up to the release are the 3.5 s.
            out << frame + 240 << " up\n" << frame + 260 << " dt 0.016\n";
        }
        int code = -1;
        const std::string out = RunGame(
            "--headless --input " + script.string() + " --dump-scene --data-dir " + data.path().string(),
            code);
        ASSERT_EQ(code, 0) << out;
        // The slid-off case must leave the database behind, which shows that in the other case its
        // absence comes from the reset and not from a game that never saved.
        EXPECT_EQ(std::filesystem::exists(data / "data.sqlite"), !c.resets);
        const std::string caption = ChildLine(out, "Button_RemoveSave", "Caption");
        // The quotes belong to the searched text, so the caption has to match from its first to
        // its last character.
        EXPECT_NE(caption.find(c.resets ? "\"Progress reset. Closing...\"" : "\"Hold to reset progress\""),
                  std::string::npos)
            << caption;
    }
}

}  // namespace
