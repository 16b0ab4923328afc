#pragma once
// How the built-in player decides where to push the machine: overlapping lanes over the
// carrier's bounds, spaced by the brush, then the spots the stage's finder still reports.
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "game/gameplay/dirt_spots.h"

namespace engine {
class Engine;
}

namespace autoplay {

// Floor point (x, z) to mask pixel, linear as a flat dirt layer is; measured with three rays.
struct MaskMap {
    engine::Vec2 origin;      // floor point of the first ray
    engine::Vec2 pixel0;      // its mask pixel
    engine::Vec2 perX, perZ;  // mask pixels per floor unit along x and along z

    engine::Vec2 ToPixel(engine::Vec2 floor) const;
    engine::Vec2 ToFloor(engine::Vec2 pixel) const;
    // Floor units that `pixels` mask pixels span across the lanes (along z).
    float FloorAcrossLanes(float pixels) const;
};

// Rays down at `center` and one unit beside it on the dirt layers; none when one misses.
std::optional<MaskMap> MeasureMask(engine::Engine& engine, engine::Vec2 center, float height,
                                   const engine::Texture& mask);

// The carrier's floor rectangle: x in [minX, maxX], z in [minZ, maxZ].
struct FloorBounds {
    float minX, maxX, minZ, maxZ;
    engine::Vec2 Clamp(engine::Vec2 p) const;
};

// Back-and-forth lanes along x, a step apart across z, covering the bounds.
std::vector<engine::Vec2> Lanes(const FloorBounds& bounds, float step);

// The lanes, each swept only over the part whose band still holds dirt (the stage's spot finder
// says where), from its end nearer the machine; a lane over clean carpet is passed over.
class LaneRoute {
public:
    // Lanes along x a `step` apart across z over `bounds`, for a brush `brushPixels` wide.
    LaneRoute(const FloorBounds& bounds, float step, int brushPixels);
    // The next lane that still has dirt under it, as its two ends; empty once the lanes are done.
    std::vector<engine::Vec2> Next(const DirtSpots& spots, const MaskMap& map, engine::Vec2 from);
    void Restart() { lane_ = 0; }

private:
    FloorBounds bounds_;
    std::vector<float> lanes_;  // z of each lane
    float step_;
    int brush_;
    std::size_t lane_ = 0;
};

// What the player does once the lanes are done: asks the stage's spot finder for what is left
// and goes to the nearest spot, sweeping one larger than the brush in short lanes of its own.
// A spot still there after a few visits (where the brush cannot reach) is given up.
class SpotVisits {
public:
    // `cellPixels`: how near two spots' middles must be (mask pixels) to count as the same spot.
    explicit SpotVisits(int cellPixels) : cell_(std::max(cellPixels, 1)) {}
    // Waypoints over the nearest spot not given up, starting at its end nearest `from`; empty
    // when every spot is given up. `brush` is the brush's floor size (x, z), `step` the lane
    // spacing across z.
    std::vector<engine::Vec2> Next(const std::vector<DirtSpot>& spots, const FloorBounds& bounds,
                                   engine::Vec2 from, engine::Vec2 brush, float step);

private:
    int cell_;
    std::map<std::pair<int, int>, int> visits_;
};

}  // namespace autoplay
