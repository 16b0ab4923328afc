#pragma once
// How the built-in player decides where to push the machine: overlapping lanes over the
// carrier's bounds, spaced by the brush, then the dirt still left, read from the stage mask.
#include <optional>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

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

// The cells of a mask, each about a brush wide, and how often the player went back to each.
class DirtySearch {
public:
    DirtySearch(const engine::Texture& mask, int cellPixels);
    // The centre of the dirty cell nearest to `from` (a floor point), as a floor point inside
    // the bounds; cells revisited too often are given up. None when nothing dirty is left.
    std::optional<engine::Vec2> Next(const engine::Texture& mask, const MaskMap& map,
                                     const FloorBounds& bounds, engine::Vec2 from);

private:
    int cell_, columns_, rows_;
    std::vector<int> visits_;
};

}  // namespace autoplay
