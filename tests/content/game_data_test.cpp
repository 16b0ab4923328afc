/*
 * Tests how GameData loads game.json: the shipped file must load with its fixed constants and
 * describe a playable scene, and damaged files must be refused with a one-line error. Most damaged
 * files come from the shipped JSON, which is parsed afresh, changed in one respect, written to a
 * temporary folder and loaded from there. LoadDefault finds its file through the content folder,
 * which an environment variable can redirect, while Load takes a path.
 */
#include "content/game_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/content_dir.h"
#include "tests/support/temp_dir.h"

using content::GameData;
using nlohmann::json;

namespace {

// Parsed anew on each call, so a test may change its copy without touching another's.
json ShippedJson() {
    std::ifstream in(content::ContentDir() / "game.json");
    return json::parse(in);
}

void Write(const std::filesystem::path& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, so the file is complete and
    // closed before anything loads it.
    std::ofstream(path) << text;
}

// The width is negative, so x is the upper end: with x = 5 and width = -10 the range is -5 to 5.
// The rect's y and height run upwards along the world's z.
bool InsideBounds(const engine::Rect& a, float x, float z) {
    return a.x + a.width <= x && x <= a.x && a.y <= z && z <= a.y + a.height;
}

}  // namespace

TEST(GameData, ShippedFileHoldsTheFixedConstantsExactly) {
    GameData d = GameData::LoadDefault();
    EXPECT_EQ(d.screen.referenceWidth, 750.f);
    EXPECT_EQ(d.screen.referenceHeight, 1334.f);
    EXPECT_EQ(d.cleaning.dirtLayerHeight, 0.115f);
}

TEST(GameData, ShippedSceneIsPlayable) {
    GameData d = GameData::LoadDefault();
    const engine::Rect& a = d.machine.bounds;
    EXPECT_TRUE(InsideBounds(a, d.machine.startPosition.x, d.machine.startPosition.z));
    // Trash per carpet is floor(spots x 0.33) - 2; breakables at most two.
    std::size_t spots = d.garbage.trashSpots.size() + d.garbage.destroyableSpots.size();
    // Demands at least ten spots in all: 9 x 0.33 = 2.97 gives 2 - 2 = 0 trash, while 10 x 0.33 =
    // 3.3 gives 3 - 2 = 1.
    EXPECT_GT(static_cast<int>(std::floor(static_cast<float>(spots) * 0.33f)) - 2, 0);
    EXPECT_GE(d.garbage.destroyableSpots.size(), 2u);
    // Every spot lies on the square carpet and out of the suction's reach of the machine's
    // start; trash lies on the rounded carpet too (an oval inside its size), while breakables
    // stand farther out, in its corners, so that their scattered pieces stay out of reach.
    const auto& sq = d.carpets.square;
    const auto& rd = d.carpets.rounded;
    const engine::Vec3 start = d.machine.startPosition;
    for (const auto* list : {&d.garbage.trashSpots, &d.garbage.destroyableSpots})
        for (engine::Vec3 s : *list) {
            // Carpet sizes are full widths, hence the halves; size.y is the extent along z.
            EXPECT_LT(std::abs(s.x - sq.center.x), sq.size.x / 2);
            EXPECT_LT(std::abs(s.z - sq.center.z), sq.size.y / 2);
            // The 0.5 is a margin on top of the reach: a suction radius of 3 would need every spot
            // more than 3.5 from the start.
            EXPECT_GT(std::hypot(s.x - start.x, s.z - start.z), d.suction.radius + 0.5f)
                << s.x << ", " << s.z;
            // Offsets scaled by the oval's half axes, 0.48 of each side, so inside means ex² + ez²
            // < 1. On a 10 x 10 carpet the half axes are 4.8, and a spot 3 off in both directions
            // gives 0.39 + 0.39 = 0.78, still inside.
            float ex = (s.x - rd.center.x) / (rd.size.x * 0.48f),
                  ez = (s.z - rd.center.z) / (rd.size.y * 0.48f);
            // The address tells which list the loop is on; breakables are exempt because they may
            // stand in the corners beyond the oval.
            if (list == &d.garbage.trashSpots) {
                EXPECT_LT(ex * ex + ez * ez, 1.f) << s.x << ", " << s.z;
            }
        }
    EXPECT_FALSE(d.carpets.cycle.empty());
}

TEST(GameData, ContentDirFollowsTheEnvironment) {
    testing_support::TempDataDir dir;
    json j = ShippedJson();
    j["suction"]["radius"] = 3.5;
    Write(dir / "game.json", j.dump());
    setenv("CARPET_CONTENT_DIR", dir.path().c_str(), 1);
    GameData d = GameData::LoadDefault();
    // The variable belongs to the whole process, so it is cleared again before later tests load
    // the shipped file.
    unsetenv("CARPET_CONTENT_DIR");
    EXPECT_EQ(d.suction.radius, 3.5f);
}

// Each broken copy of the shipped file fails with one line naming the file and the key.
TEST(GameData, BrokenEntriesGiveOneClearLine) {
    struct Case {
        // Changes a fresh copy of the shipped JSON in place, leaving the rest valid so that the
        // expected message is the one that comes up.
        std::function<void(json&)> breakIt;
        std::string message;  // after "<file>: "
    };
    const std::vector<Case> cases{
        {[](json& j) { j["machine"].erase("bounds"); }, "'machine.bounds' is missing"},
        {[](json& j) { j["machine"]["bounds"].erase("height"); }, "'machine.bounds.height' is missing"},
        {[](json& j) { j["machine"]["bounds"]["width"] = 12.3; },
         "'machine.bounds.width' must be negative (the x range runs from x + width to x)"},
        {[](json& j) { j["suction"]["radius"] = "far"; }, "'suction.radius' must be a number"},
        {[](json& j) { j["carpets"]["square"]["thirdLayerDirt"] = 2.5; },
         "'carpets.square.thirdLayerDirt' must be a whole number"},
        {[](json& j) {
             // Two numbers where three are needed: the length is checked as well as the type.
             j["camera"]["up"] = {1, 0};
         },
         "'camera.up' must be an array of 3 numbers"},
        {[](json& j) {
             // Only the second spot is damaged, so the message has to carry its index, counted
             // from 0.
             j["garbage"]["trashSpots"][1] = {1, "a", 2};
         },
         "'garbage.trashSpots[1]' must be an array of 3 numbers"},
        {[](json& j) { j["carpets"]["cycle"][2].erase("rounded"); }, "'carpets.cycle[2].rounded' is missing"},
        {[](json& j) { j["carpets"]["cycle"][0]["pattern"] = -1; },
         "'carpets.cycle[0].pattern' must not be negative"},
        {[](json& j) { j["carpets"]["cycle"] = json::array(); }, "'carpets.cycle' must not be empty"},
        {[](json& j) { j["carpets"]["square"]["thirdLayerDirt"] = 4; },
         "'carpets.square.thirdLayerDirt' must be between 0 and 3"},
        {[](json& j) { j["suction"] = 3; }, "'suction' must be an object"},
        {[](json& j) { j["carpets"]["cycle"][0]["pattern"] = 4294967296; },
         "'carpets.cycle[0].pattern' must be a whole number from -2147483648 to 2147483647"},
        {[](json& j) { j["carpets"]["square"]["thirdLayerDirt"] = -9223372036854775807LL; },
         "'carpets.square.thirdLayerDirt' must be a whole number from -2147483648 to 2147483647"},
        {[](json& j) { j["machine"]["moveSpeed"] = 1e39; },
         "'machine.moveSpeed' is beyond the range of a float"},
        {[](json& j) {
             // A valid double that no float can hold. Inside an array this is reported as a wrong
             // array, unlike the single number above, which has a message of its own.
             j["machine"]["startPosition"] = {0, -1e300, 0};
         },
         "'machine.startPosition' must be an array of 3 numbers"},
        {[](json& j) { j["camera"]["fieldOfView"] = 0; },
         "'camera.fieldOfView' must be above 0 and below 180 degrees"},
        {[](json& j) { j["camera"]["fieldOfView"] = -40; },
         "'camera.fieldOfView' must be above 0 and below 180 degrees"},
        {[](json& j) { j["camera"]["fieldOfView"] = 180; },
         "'camera.fieldOfView' must be above 0 and below 180 degrees"},
        {[](json& j) { j["camera"]["nearClip"] = 0; }, "'camera.nearClip' must be above 0"},
        {[](json& j) {
             // Each value is acceptable alone; only the comparison of the two can refuse them.
             j["camera"]["nearClip"] = 50;
             j["camera"]["farClip"] = 10;
         },
         "'camera.farClip' must be beyond nearClip"},
        {[](json& j) { j["suction"]["radius"] = -0.5; }, "'suction.radius' must be from 0 to 100"},
        {[](json& j) { j["screen"]["referenceWidth"] = 0; },
         "'screen.referenceWidth' must be above 0 and at most 16384"},
        // Values that load but build a carpet that can never be finished.
        {[](json& j) {
             j["carpets"]["square"]["size"] = {0, 0};
         },
         "'carpets.square.size' must have sides from 0.5 to 100"},
        {[](json& j) {
             // One good side and one too long: both sides must lie within the limits.
             j["carpets"]["rounded"]["size"] = {11, 1e6};
         },
         "'carpets.rounded.size' must have sides from 0.5 to 100"},
        {[](json& j) { j["machine"]["moveSpeed"] = -0.02; },
         "'machine.moveSpeed' must be above 0 and at most 100"},
        {[](json& j) { j["machine"]["moveSpeed"] = 1e30; },
         "'machine.moveSpeed' must be above 0 and at most 100"},
        {[](json& j) { j["machine"]["scaleX"] = 0; }, "'machine.scaleX' must be above 0 and at most 100"},
        {[](json& j) { j["machine"]["scaleY"] = -1; }, "'machine.scaleY' must be above 0 and at most 100"},
        {[](json& j) { j["machine"]["secondSpeed"] = 0; },
         "'machine.secondSpeed' must be above 0 and at most 1000"},
        {[](json& j) { j["machine"]["bounds"]["height"] = 0; },
         "'machine.bounds.height' must be above 0 and at most 1000"},
        {[](json& j) {
             // 1e9 fits a float, so it passes the check that stops -1e300 and reaches the limit on
             // coordinates.
             j["machine"]["startPosition"] = {1e9, 0, 0};
         },
         "'machine.startPosition' must have coordinates from -10000 to 10000"},
        {[](json& j) { j["cleaning"]["dirtLayerHeight"] = 1e20; },
         "'cleaning.dirtLayerHeight' must be from -100 to 100"},
        {[](json& j) { j["camera"]["target"] = j["camera"]["position"]; },
         "'camera.target' must not be the camera's position"},
    };
    testing_support::TempDataDir dir;
    const std::string file = (dir / "game.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Starting again from the shipped data keeps one case's damage out of the next.
        json j = ShippedJson();
        c.breakIt(j);
        Write(file, j.dump(2));
        try {
            // Must throw. If it returns, ADD_FAILURE records the case and the loop goes on to the
            // rest.
            GameData::Load(file);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            // The whole text is compared, so anything added before or after the message fails the
            // case too.
            EXPECT_EQ(std::string(e.what()), file + ": " + c.message);
        }
    }
}

// Whatever stands in the file's place: cut-off JSON, a number beyond a double, not an object, a
// folder, a FIFO (refused without waiting for a writer), nothing.
TEST(GameData, UnreadableFilesNameTheFile) {
    testing_support::TempDataDir dir;
    const std::string cut = (dir / "cut.json").string(), huge = (dir / "huge.json").string(),
                      list = (dir / "list.json").string(), fifo = (dir / "fifo.json").string();
    // The text ends inside the inner object, so the parser runs out of input.
    Write(cut, "{ \"screen\": { \"referenceWidth\": 750, ");
    Write(huge, "{ \"screen\": { \"referenceWidth\": 1e999 } }");
    // Valid JSON, but an array at the top level, so it gets past the parser and must be refused
    // afterwards.
    Write(list, "[]");
    // An ordinary open for reading would block here, as no process ever opens the other end, and
    // the test would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path :
         {cut, huge, list, fifo, dir.path().string(), (dir / "absent.json").string()}) {
        try {
            GameData::Load(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // rfind with start 0 can match only at the beginning, so this checks that the message
            // starts with the path.
            EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}
