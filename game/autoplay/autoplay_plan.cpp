/*
 * Turns the dirt left in a mask texture into floor waypoints for the machine. MeasureMask fits a
 * linear map between floor and mask pixels; LaneRoute::Next uses it to look for dirt in a lane's
 * pixel band and to bring the ends of that dirt back to the floor. SpotVisits::Next works from
 * spots already given in floor units and reuses Lanes for the larger ones. Both Next methods
 * advance stored state, a lane index or a visit count, so calling one merely to peek uses up a
 * lane or a visit.
 */
#include "game/autoplay/autoplay_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/gameplay/game_layers.h"

namespace autoplay {

namespace {

constexpr int kMaxVisits = 3;  // a spot the brush cannot reach is given up after this

std::optional<engine::Vec2> PixelUnder(engine::Engine& engine, engine::Vec2 floor, float height,
                                       const engine::Texture& mask) {
    engine::RaycastHit hit;
    // The ray starts at `height` and is one unit longer than that, so it still meets a surface
    // down to y = -1.
    if (!engine::Physics::Raycast(engine, {floor.x, height, floor.y}, engine::Vec3::Down(), hit, height + 1,
                                  engine::Layers::Bit(GameLayers::kDirtyObject)))
        return std::nullopt;
    return engine::Vec2(hit.textureCoord.x * mask.width(), hit.textureCoord.y * mask.height());
}

}  // namespace

engine::Vec2 MaskMap::ToPixel(engine::Vec2 floor) const {
    const engine::Vec2 d = floor - origin;
    return pixel0 + perX * d.x + perZ * d.y;
}

// Inverts ToPixel by Cramer's rule, so perX and perZ must not be parallel, or det is 0. With perX
// (100, 0), perZ (0, 50) and p (200, 100), det is 5000 and the offset from origin is (2, 2).
engine::Vec2 MaskMap::ToFloor(engine::Vec2 pixel) const {
    const engine::Vec2 p = pixel - pixel0;
    const float det = perX.x * perZ.y - perZ.x * perX.y;
    return origin + engine::Vec2((p.x * perZ.y - perZ.x * p.y) / det, (perX.x * p.y - p.x * perX.y) / det);
}

float MaskMap::FloorAcrossLanes(float pixels) const {
    return pixels / perZ.Length();
}

std::optional<MaskMap> MeasureMask(engine::Engine& engine, engine::Vec2 center, float height,
                                   const engine::Texture& mask) {
    auto at = PixelUnder(engine, center, height, mask);
    auto atX = PixelUnder(engine, center + engine::Vec2(1, 0), height, mask);
    auto atZ = PixelUnder(engine, center + engine::Vec2(0, 1), height, mask);
    if (!at || !atX || !atZ) return std::nullopt;
    // The side rays land exactly one floor unit away, so the plain differences are already pixels
    // per unit.
    return MaskMap{center, *at, *atX - *at, *atZ - *at};
}

engine::Vec2 FloorBounds::Clamp(engine::Vec2 p) const {
    return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minZ, maxZ)};
}

std::vector<engine::Vec2> Lanes(const FloorBounds& bounds, float step) {
    std::vector<engine::Vec2> points;
    bool forward = true;
    // The last z is clamped to maxZ, so the final gap may be narrower: 0 to 1 by 0.4 gives 0, 0.4,
    // 0.8, 1. The step must be positive, or z never reaches maxZ and the loop does not end.
    for (float z = bounds.minZ;; z = std::min(z + step, bounds.maxZ)) {
        const float from = forward ? bounds.maxX : bounds.minX, to = forward ? bounds.minX : bounds.maxX;
        points.emplace_back(from, z);
        points.emplace_back(to, z);
        forward = !forward;
        if (z >= bounds.maxZ) break;
    }
    return points;
}

LaneRoute::LaneRoute(const FloorBounds& bounds, float step, int brushPixels)
    : bounds_(bounds), step_(step), brush_(brushPixels) {
    const auto points = Lanes(bounds, step);
    // Lanes emits two points per lane with the same z, so every second one is enough.
    for (std::size_t i = 0; i < points.size(); i += 2) lanes_.push_back(points[i].y);
}

std::vector<engine::Vec2> LaneRoute::Next(const DirtSpots& spots, const MaskMap& map, engine::Vec2 from) {
    const float midX = (bounds_.minX + bounds_.maxX) / 2;
    for (; lane_ < lanes_.size(); ++lane_) {
        const float z = lanes_[lane_];
        // The lane's own band, or the brush's whole reach on the first and last lanes, which
        // alone reach the carpet's edges; the carpet past the lane's ends as far as the brush.
        const bool edge = lane_ == 0 || lane_ + 1 == lanes_.size();
        const float half = edge ? 0 : step_ / 2;
        // Rows are read for z and columns for x, so the mask's axes must follow the floor's.
        // Either may run backwards, hence the min and max below.
        const float rowA = map.ToPixel({midX, z - half}).y, rowB = map.ToPixel({midX, z + half}).y;
        const float colA = map.ToPixel({bounds_.minX, z}).x, colB = map.ToPixel({bounds_.maxX, z}).x;
        const float reach = edge ? brush_ / 2.f : 0, sideReach = brush_ / 2.f;
        const engine::PixelRect band{static_cast<int>(std::min(colA, colB) - sideReach),
                                     static_cast<int>(std::min(rowA, rowB) - reach),
                                     static_cast<int>(std::max(colA, colB) + sideReach) + 1,
                                     static_cast<int>(std::max(rowA, rowB) + reach) + 1};
        const engine::PixelRect dirt = spots.DirtyBounds(band);
        if (dirt.Empty()) continue;
        // The brush's rim reaches the ends of the dirt from a little inside them.
        const float inset = std::min(0.3f * static_cast<float>(brush_), dirt.Width() / 2.f);
        const float row = map.ToPixel({midX, z}).y;
        // A 40-pixel brush gives an inset of 12, but dirt 10 wide gets 5, so both ends meet at its
        // middle instead of crossing.
        const float x0 = map.ToFloor({dirt.x0 + inset, row}).x, x1 = map.ToFloor({dirt.x1 - inset, row}).x;
        engine::Vec2 a = bounds_.Clamp({x0, z}), b = bounds_.Clamp({x1, z});
        if (engine::Vec2::Distance(b, from) < engine::Vec2::Distance(a, from)) std::swap(a, b);
        // The return skips the loop's own increment; without this the next call would offer the
        // same lane again.
        ++lane_;
        return {a, b};
    }
    return {};
}

std::vector<engine::Vec2> SpotVisits::Next(const std::vector<DirtSpot>& spots, const FloorBounds& bounds,
                                           engine::Vec2 from, engine::Vec2 brush, float step) {
    const DirtSpot* best = nullptr;
    std::pair<int, int> bestKey;
    float bestDistance = std::numeric_limits<float>::max();
    for (const DirtSpot& spot : spots) {
        const engine::PixelRect& box = spot.mask.box;
        // With a cell of 20, middles at 40 and 45 share key 2, while 39 falls under key 1 and is
        // counted separately.
        const std::pair<int, int> key{(box.x0 + box.x1) / 2 / cell_, (box.y0 + box.y1) / 2 / cell_};
        if (const auto v = visits_.find(key); v != visits_.end() && v->second >= kMaxVisits) continue;
        // To the nearest point of the spot, so a long strip beside the machine comes first.
        const engine::Vec2 centre{spot.centre.x, spot.centre.z};
        const engine::Vec2 nearest{
            std::clamp(from.x, centre.x - spot.size.x / 2, centre.x + spot.size.x / 2),
            std::clamp(from.y, centre.y - spot.size.y / 2, centre.y + spot.size.y / 2)};
        const float d = engine::Vec2::Distance(nearest, from);
        if (d < bestDistance) bestDistance = d, best = &spot, bestKey = key;
    }
    if (!best) return {};
    // The visit counts when it is planned, whether or not the sweep cleans anything.
    ++visits_[bestKey];
    const engine::Vec2 centre{best->centre.x, best->centre.z};
    // Lanes along x over the spot, the brush's half inside its edges, a step apart across z.
    const float halfX = std::max(0.f, best->size.x - brush.x * 0.5f) / 2;
    // A spot 3 deep under a brush 2 deep gives 1, so lanes run from 1 below the centre to 1 above;
    // a depth of half the brush or less gives 0, a single lane.
    const float halfZ = std::max(0.f, best->size.y - brush.y * 0.5f) / 2;
    std::vector<engine::Vec2> points;
    if (halfX == 0 && halfZ == 0) return {bounds.Clamp(centre)};
    const FloorBounds area{centre.x - halfX, centre.x + halfX, centre.y - halfZ, centre.y + halfZ};
    // The floor under step keeps Lanes finite.
    for (engine::Vec2 p : Lanes(area, std::max(step, 1e-3f))) points.push_back(bounds.Clamp(p));
    // Start at the end nearest the machine.
    if (engine::Vec2::Distance(points.back(), from) < engine::Vec2::Distance(points.front(), from))
        std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace autoplay
