/*
 * Turns the JSON of the tuning file into a GameData, one reader function per section. Load and
 * Parse differ only in where the text comes from; both end in Read, which hands each section's
 * JsonFields to its reader. A reader first takes its fields, where a missing key or wrong type
 * throws, and then checks the values the type alone cannot rule out. No partly filled GameData is
 * ever returned.
 */
#include "content/game_data.h"

#include <nlohmann/json.hpp>

#include "content/content_dir.h"
#include "content/dirt_images.h"
#include "content/json_fields.h"
#include "content/json_file.h"

namespace content {

namespace {

ScreenData ReadScreen(const JsonFields& s) {
    ScreenData d{s.Float("referenceWidth"), s.Float("referenceHeight")};
    if (d.referenceWidth <= 0) s.Fail("referenceWidth", "must be above 0");
    if (d.referenceHeight <= 0) s.Fail("referenceHeight", "must be above 0");
    return d;
}

CameraData ReadCamera(const JsonFields& c) {
    // Values are listed in the order of the struct's fields, which are matched by position;
    // swapping two of the same type would still compile.
    CameraData d{c.Vec3("position"),     c.Vec3("target"),    c.Vec3("up"),
                 c.Float("fieldOfView"), c.Float("nearClip"), c.Float("farClip")};
    if (!(d.fieldOfView > 0 && d.fieldOfView < 180))
        c.Fail("fieldOfView", "must be above 0 and below 180 degrees");
    if (d.nearClip <= 0) c.Fail("nearClip", "must be above 0");
    // nearClip is known to be positive by now, so this makes farClip positive as well.
    if (d.farClip <= d.nearClip) c.Fail("farClip", "must be beyond nearClip");
    return d;
}

MachineData ReadMachine(const JsonFields& m) {
    MachineData d{m.Rect("bounds"),       m.Float("moveSpeed"),    m.Float("scaleX"),  m.Float("scaleY"),
                  m.Float("secondSpeed"), m.Vec3("startPosition"), m.Float("startYaw")};
    // Zero is refused too. With x = 3 and width = -6 the range is -3 to 3. Bounds is opened again
    // so that the error names machine.bounds.width.
    if (d.bounds.width >= 0)
        m.Object("bounds").Fail("width", "must be negative (the x range runs from x + width to x)");
    return d;
}

CleaningData ReadCleaning(const JsonFields& c) {
    return {c.Float("dirtLayerHeight"), c.Float("waitingLayerHeight")};
}

SuctionData ReadSuction(const JsonFields& s) {
    SuctionData d{s.Float("radius")};
    // Zero is allowed.
    if (d.radius < 0) s.Fail("radius", "must not be negative");
    return d;
}

GarbageData ReadGarbage(const JsonFields& g) {
    return {g.Vec3List("trashSpots"), g.Vec3List("destroyableSpots")};
}

CarpetShape ReadShape(const JsonFields& s) {
    CarpetShape d{s.Vec3("center"), s.Vec2("size"), s.Int("thirdLayerDirt")};
    // The value indexes the variants of a dirt layer, so its limit follows kDirtVariants.
    if (d.thirdLayerDirt < 0 || d.thirdLayerDirt >= kDirtVariants)
        s.Fail("thirdLayerDirt", "must be between 0 and " + std::to_string(kDirtVariants - 1));
    return d;
}

CarpetsData ReadCarpets(const JsonFields& c) {
    CarpetsData d{ReadShape(c.Object("square")), ReadShape(c.Object("rounded")), {}};
    for (const JsonFields& e : c.Objects("cycle")) {
        d.cycle.push_back({e.Bool("rounded"), e.Int("pattern")});
        // Fails through the element's own reader, giving a key such as carpets.cycle[2].pattern.
        // The upper limit is left to PatternFor, which has the patterns at hand.
        if (d.cycle.back().pattern < 0) e.Fail("pattern", "must not be negative");
    }
    if (d.cycle.empty()) c.Fail("cycle", "must not be empty");
    return d;
}

GameData Read(const nlohmann::json& root, const std::string& file) {
    // The readers only point into `root`, which the caller keeps alive through this call; the
    // result holds plain values and outlives it.
    JsonFields top(file, root);
    return {ReadScreen(top.Object("screen")),   ReadCamera(top.Object("camera")),
            ReadMachine(top.Object("machine")), ReadCleaning(top.Object("cleaning")),
            ReadSuction(top.Object("suction")), ReadGarbage(top.Object("garbage")),
            ReadCarpets(top.Object("carpets"))};
}

}  // namespace

GameData GameData::Load(const std::filesystem::path& path) {
    return Read(ReadJsonObject(path), path.string());
}

GameData GameData::Parse(std::string_view text, const std::string& file) {
    return Read(ParseJsonObject(text, file), file);
}

GameData GameData::LoadDefault() {
    return Load(ContentDir() / "game.json");
}

}  // namespace content
