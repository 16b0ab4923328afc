#pragma once
// Tuning of a level, read from content/game.json: the scene values of the cleaning machine, the
// cleaning stages, the roller, the suction, the garbage and the carpets. A missing or malformed
// entry fails loading with one line naming the file and the key.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace content {

struct ScreenData {
    float referenceWidth;  // pixels of the screen the finger gains were tuned on
    float referenceHeight;
};

struct CameraData {
    engine::Vec3 position;  // the main camera, looking at target
    engine::Vec3 target;
    engine::Vec3 up;    // screen up on the floor plane: the direction the roller comes from
    float fieldOfView;  // vertical, degrees
    float nearClip, farClip;
};

struct MachineData {
    // Carrier bounds on the floor: x from bounds.x + bounds.width (the width is negative) to
    // bounds.x, z from bounds.y to bounds.y + bounds.height. A step leaving them is refused.
    engine::Rect bounds;
    float moveSpeed;             // gain from finger movement (pixels) to target offset (units)
    float scaleX;                // extra gain on the forward (z) axis
    float scaleY;                // extra gain on the right (x) axis
    float secondSpeed;           // top speed of the carrier, units per second
    engine::Vec3 startPosition;  // the carrier's pose when the game scene starts; every stage starts here
    float startYaw;              // degrees about y
};

// The rules of cleaning (thresholds, timings, the roller's start and finish line, forces, the
// share of spots given trash) are the game's own constants, in its code; this file holds the
// scene that has to agree with them.
struct CleaningData {
    float dirtLayerHeight;     // y of the dirt layer being cleaned
    float waitingLayerHeight;  // y of the second layer until its stage, hidden under the carpet
};

struct SuctionData {
    float radius;  // reach of the first stage's suction round the carrier's ground point
};

struct GarbageData {
    std::vector<engine::Vec3> trashSpots;  // spots tagged "Spot_Trash"
    std::vector<engine::Vec3>
        destroyableSpots;  // spots tagged "Spot_Destroyable", high enough to fall and break
};

struct CarpetShape {
    engine::Vec3 center;  // centre of the carpet mesh on the floor
    engine::Vec2 size;    // x by z, world units; the pattern's u runs along x
    int thirdLayerDirt;   // which third-layer dirt image this kind's template shows
};

// One carpet of the cycle the level number walks through.
struct CarpetEntry {
    bool rounded;  // rounded pattern and templates
    int pattern;   // index into the square or rounded patterns
};

struct CarpetsData {
    CarpetShape square;
    CarpetShape rounded;
    std::vector<CarpetEntry> cycle;  // never empty
};

struct GameData {
    ScreenData screen;      // reference screen of the finger gains
    CameraData camera;      // main camera placement
    MachineData machine;    // finger control of the cleaning machine
    CleaningData cleaning;  // heights of the dirt layers
    SuctionData suction;    // debris suction of the first stage
    GarbageData garbage;    // spots and counts of trash and breakables
    CarpetsData carpets;    // carpet shapes and their cycle

    // Throws std::runtime_error "<path>: '<key>' <problem>" for a missing file, malformed JSON
    // or a missing or wrong entry (a number outside its type's range, a field of view outside
    // 0 to 180 degrees, clip planes out of order, a negative suction radius, ...).
    static GameData Load(const std::filesystem::path& path);
    // The same from the file's text; `file` names it in the errors.
    static GameData Parse(std::string_view text, const std::string& file);
    // game.json of ContentDir().
    static GameData LoadDefault();
};

}  // namespace content
