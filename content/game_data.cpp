#include "content/game_data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/content_dir.h"
#include "content/dirt_images.h"
#include "content/json_fields.h"

namespace content {

namespace {

ScreenData ReadScreen(const JsonFields& s) {
    return {s.Float("referenceWidth"), s.Float("referenceHeight")};
}

CameraData ReadCamera(const JsonFields& c) {
    return {c.Vec3("position"),     c.Vec3("target"),    c.Vec3("up"),
            c.Float("fieldOfView"), c.Float("nearClip"), c.Float("farClip")};
}

MachineData ReadMachine(const JsonFields& m) {
    MachineData d{m.Rect("bounds"),       m.Float("moveSpeed"),    m.Float("scaleX"),  m.Float("scaleY"),
                  m.Float("secondSpeed"), m.Vec3("startPosition"), m.Float("startYaw")};
    if (d.bounds.width >= 0)
        m.Object("bounds").Fail("width", "must be negative (the x range runs from x + width to x)");
    return d;
}

CleaningData ReadCleaning(const JsonFields& c) {
    return {c.Float("dirtLayerHeight"), c.Float("waitingLayerHeight")};
}

SuctionData ReadSuction(const JsonFields& s) {
    return {s.Float("radius")};
}

GarbageData ReadGarbage(const JsonFields& g) {
    return {g.Vec3List("trashSpots"), g.Vec3List("destroyableSpots")};
}

CarpetShape ReadShape(const JsonFields& s) {
    CarpetShape d{s.Vec3("center"), s.Vec2("size"), s.Int("thirdLayerDirt")};
    if (d.thirdLayerDirt < 0 || d.thirdLayerDirt >= kDirtVariants)
        s.Fail("thirdLayerDirt", "must be between 0 and " + std::to_string(kDirtVariants - 1));
    return d;
}

CarpetsData ReadCarpets(const JsonFields& c) {
    CarpetsData d{ReadShape(c.Object("square")), ReadShape(c.Object("rounded")), {}};
    for (const JsonFields& e : c.Objects("cycle")) {
        d.cycle.push_back({e.Bool("rounded"), e.Int("pattern")});
        if (d.cycle.back().pattern < 0) e.Fail("pattern", "must not be negative");
    }
    if (d.cycle.empty()) c.Fail("cycle", "must not be empty");
    return d;
}

}  // namespace

GameData GameData::Load(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in(path);
    if (!in) throw std::runtime_error(file + ": cannot be opened");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file + ": malformed JSON: " + e.what());
    }
    if (!root.is_object()) throw std::runtime_error(file + ": must hold a JSON object");
    JsonFields top(file, root);
    return {ReadScreen(top.Object("screen")),   ReadCamera(top.Object("camera")),
            ReadMachine(top.Object("machine")), ReadCleaning(top.Object("cleaning")),
            ReadSuction(top.Object("suction")), ReadGarbage(top.Object("garbage")),
            ReadCarpets(top.Object("carpets"))};
}

GameData GameData::LoadDefault() {
    return Load(ContentDir() / "game.json");
}

}  // namespace content
