/*
 * Turns the game's JSON tuning data into a GameData and checks its numbers on the way. Load and
 * Parse differ in where the JSON comes from; both hand the root object to Read, which passes one
 * named section to each reader. A reader fetches its fields first and then holds them against the
 * ranges below, reporting a misfit through JsonFields::Fail under the field's key.
 */
#include "content/game_data.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "content/content_dir.h"
#include "content/dirt_images.h"
#include "content/json_fields.h"
#include "content/json_file.h"

namespace content {

namespace {

// The values a level can be played with: anything outside them builds a scene the machine cannot
// clean (a carpet of no size, a machine that never moves or moves away), so loading refuses it.
struct Range {
    float low, high;
    bool aboveLow = false;  // low itself is refused
};
constexpr Range kCoordinate{-10000, 10000};  // world units
constexpr Range kGain{0, 100, true};         // finger to machine gains
constexpr Range kSpeed{0, 1000, true};       // units per second
constexpr Range kCarpetSide{0.5f, 100};      // world units
constexpr Range kHeight{-100, 100};          // y of a layer
constexpr Range kDegrees{-360, 360};
constexpr Range kReferencePixels{0, 16384, true};
constexpr Range kBoundsSide{0, 1000, true};  // either side of the machine's rectangle, as a length

// %g keeps the limits short in messages: 0.5 prints as 0.5 and 10000 as 10000, where
// std::to_string would add six decimals.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The test is phrased as what must hold, so a NaN, which fails every comparison, counts as a
// misfit. With kGain, 0 is refused and 100 accepted. The value comes back unchanged, which lets a
// reader check a field inside an initialiser.
float Within(const JsonFields& f, std::string_view key, float value, Range r) {
    const bool fits = (r.aboveLow ? value > r.low : value >= r.low) && value <= r.high;
    if (!fits)
        f.Fail(key, r.aboveLow ? "must be above " + Number(r.low) + " and at most " + Number(r.high)
                               : "must be from " + Number(r.low) + " to " + Number(r.high));
    return value;
}

engine::Vec3 WithinCoordinates(const JsonFields& f, std::string_view key, engine::Vec3 v) {
    for (float c : {v.x, v.y, v.z})
        if (c < kCoordinate.low || c > kCoordinate.high)
            f.Fail(key, "must have coordinates from " + Number(kCoordinate.low) + " to " +
                            Number(kCoordinate.high));
    return v;
}

ScreenData ReadScreen(const JsonFields& s) {
    return {Within(s, "referenceWidth", s.Float("referenceWidth"), kReferencePixels),
            Within(s, "referenceHeight", s.Float("referenceHeight"), kReferencePixels)};
}

// The fields are filled by position, so their order here must match CameraData; two swapped floats
// would still compile.
CameraData ReadCamera(const JsonFields& c) {
    CameraData d{c.Vec3("position"),     c.Vec3("target"),    c.Vec3("up"),
                 c.Float("fieldOfView"), c.Float("nearClip"), c.Float("farClip")};
    // Both ends are excluded, unlike in a Range, whose upper limit is accepted; hence the check by
    // hand.
    if (!(d.fieldOfView > 0 && d.fieldOfView < 180))
        c.Fail("fieldOfView", "must be above 0 and below 180 degrees");
    if (d.nearClip <= 0) c.Fail("nearClip", "must be above 0");
    if (d.farClip <= d.nearClip) c.Fail("farClip", "must be beyond nearClip");
    // The two checks above already put farClip over 0, so what this adds is the upper limit of
    // 1000. It shares kSpeed, so changing that range moves this limit too.
    Within(c, "farClip", d.farClip, kSpeed);
    WithinCoordinates(c, "position", d.position);
    WithinCoordinates(c, "target", d.target);
    // With the two points equal there would be no viewing direction to build the camera from.
    if ((d.position - d.target).Length() == 0) c.Fail("target", "must not be the camera's position");
    if (d.up.Length() == 0) c.Fail("up", "must not be zero");
    return d;
}

MachineData ReadMachine(const JsonFields& m) {
    MachineData d{m.Rect("bounds"),       m.Float("moveSpeed"),    m.Float("scaleX"),  m.Float("scaleY"),
                  m.Float("secondSpeed"), m.Vec3("startPosition"), m.Float("startYaw")};
    // Fetched as an object of its own so that a misfit is reported against x, y, width or height
    // and not against bounds as a whole.
    const JsonFields bounds = m.Object("bounds");
    if (d.bounds.width >= 0) bounds.Fail("width", "must be negative (the x range runs from x + width to x)");
    // The sign is flipped to compare a length: x 4 with width -8 covers -4 to 4 and is checked as
    // 8. The sign test comes first so that a positive width gets the message explaining the
    // convention.
    Within(bounds, "width", -d.bounds.width, kBoundsSide);
    Within(bounds, "height", d.bounds.height, kBoundsSide);
    Within(bounds, "x", d.bounds.x, kCoordinate);
    Within(bounds, "y", d.bounds.y, kCoordinate);
    Within(m, "moveSpeed", d.moveSpeed, kGain);
    Within(m, "scaleX", d.scaleX, kGain);
    Within(m, "scaleY", d.scaleY, kGain);
    Within(m, "secondSpeed", d.secondSpeed, kSpeed);
    WithinCoordinates(m, "startPosition", d.startPosition);
    Within(m, "startYaw", d.startYaw, kDegrees);
    return d;
}

CleaningData ReadCleaning(const JsonFields& c) {
    return {Within(c, "dirtLayerHeight", c.Float("dirtLayerHeight"), kHeight),
            Within(c, "waitingLayerHeight", c.Float("waitingLayerHeight"), kHeight)};
}

SuctionData ReadSuction(const JsonFields& s) {
    SuctionData d{s.Float("radius")};
    // This range leaves aboveLow off, so a radius of 0 is accepted.
    Within(s, "radius", d.radius, {0, 100});
    return d;
}

// Either list may be empty as far as these checks go; the loops then have nothing to test.
GarbageData ReadGarbage(const JsonFields& g) {
    GarbageData d{g.Vec3List("trashSpots"), g.Vec3List("destroyableSpots")};
    for (const engine::Vec3& spot : d.trashSpots) WithinCoordinates(g, "trashSpots", spot);
    for (const engine::Vec3& spot : d.destroyableSpots) WithinCoordinates(g, "destroyableSpots", spot);
    return d;
}

CarpetShape ReadShape(const JsonFields& s) {
    CarpetShape d{s.Vec3("center"), s.Vec2("size"), s.Int("thirdLayerDirt")};
    WithinCoordinates(s, "center", d.center);
    if (d.size.x < kCarpetSide.low || d.size.x > kCarpetSide.high || d.size.y < kCarpetSide.low ||
        d.size.y > kCarpetSide.high)
        s.Fail("size", "must have sides from " + Number(kCarpetSide.low) + " to " + Number(kCarpetSide.high));
    // The value has to be an index into the dirt variants, 0 to 3 while kDirtVariants is 4; the
    // limit and its message both follow that constant.
    if (d.thirdLayerDirt < 0 || d.thirdLayerDirt >= kDirtVariants)
        s.Fail("thirdLayerDirt", "must be between 0 and " + std::to_string(kDirtVariants - 1));
    return d;
}

CarpetsData ReadCarpets(const JsonFields& c) {
    // The cycle starts empty and is filled below in file order.
    CarpetsData d{ReadShape(c.Object("square")), ReadShape(c.Object("rounded")), {}};
    for (const JsonFields& e : c.Objects("cycle")) {
        d.cycle.push_back({e.Bool("rounded"), e.Int("pattern")});
        // Just the lower end is checked, as the number of patterns is not known here; PatternFor
        // throws for an index the art lacks.
        if (d.cycle.back().pattern < 0) e.Fail("pattern", "must not be negative");
    }
    if (d.cycle.empty()) c.Fail("cycle", "must not be empty");
    return d;
}

GameData Read(const nlohmann::json& root, const std::string& file) {
    JsonFields top(file, root);
    // Elements of a braced list are evaluated left to right, so the sections are read and checked
    // in this order, which must also match the members of GameData.
    return {ReadScreen(top.Object("screen")),   ReadCamera(top.Object("camera")),
            ReadMachine(top.Object("machine")), ReadCleaning(top.Object("cleaning")),
            ReadSuction(top.Object("suction")), ReadGarbage(top.Object("garbage")),
            ReadCarpets(top.Object("carpets"))};
}

}  // namespace

GameData GameData::Load(const std::filesystem::path& path) {
    return Read(ReadJsonObject(path), path.string());
}

// Runs the same checks as Load on text already in memory, with the caller supplying the file name.
GameData GameData::Parse(std::string_view text, const std::string& file) {
    return Read(ParseJsonObject(text, file), file);
}

// The folder is chosen anew on each call, so CARPET_CONTENT_DIR can redirect a later load.
GameData GameData::LoadDefault() {
    return Load(ContentDir() / "game.json");
}

}  // namespace content
