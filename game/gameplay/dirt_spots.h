#pragma once
// Where a stage's dirt is left: the largest dirty regions of its mask, for the hint rings and
// the built-in player. The mask is cut into a coarse grid of tiles (about 64 across whatever its
// size); each tile keeps how many dirty pixels it holds and their bounds. Stamps mark the tiles
// under the rectangles they changed and only those are counted again, so a frame costs about
// what its stamps touched, never the whole mask. Regions are found on the small grid: dirty
// pixels belong to one spot when a chain of tiles links them whose dirty bounds lie at most
// mergeGap() pixels apart, so specks close together make one spot.
//
// "Dirty" is CleaningRules' rule: red 0 and not the blue surround.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

// A mask's pixels as the finder reads them, row-major, row 0 first.
struct MaskView {
    const engine::Color32* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// One dirty region, in mask pixels.
struct MaskSpot {
    engine::PixelRect box;  // bounds of its dirty pixels, [x0, x1) x [y0, y1)
    int pixels = 0;         // dirty pixels in it

    constexpr bool operator==(const MaskSpot&) const = default;
};

class DirtSpots {
public:
    static constexpr int kTilesAcross = 64;  // along the mask's longer side
    static constexpr int kMinTile = 4;       // pixels

    // Counts the whole mask: once per stage start.
    void Reset(MaskView mask);
    // The mask changed inside `r` (clipped to the mask): its tiles are counted at Refresh.
    void MarkChanged(engine::PixelRect r);
    // Counts again the tiles marked since the last refresh; `mask` is the one given to Reset.
    void Refresh(MaskView mask);
    // Every spot, largest first (ties: top row first, then left); worked out again only after
    // a refresh changed some tile.
    const std::vector<MaskSpot>& Spots() const;
    // The `most` largest.
    std::vector<MaskSpot> Largest(std::size_t most) const;
    // The bounds of the dirt inside `area`, to a tile's dirty bounds; empty when it is clean.
    engine::PixelRect DirtyBounds(engine::PixelRect area) const;

    // The same answer from scratch: what the incremental count has to agree with.
    static std::vector<MaskSpot> FullScan(MaskView mask);

    int tileSize() const { return tile_; }
    // Pixels of clean space between two tiles' dirty bounds (in x or y) that still link them.
    int mergeGap() const { return 2 * tile_ - 1; }
    std::int64_t dirtyPixels() const { return dirty_; }
    bool empty() const { return tiles_.empty(); }

private:
    struct Tile {
        int count = 0;                       // dirty pixels
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // their bounds, inclusive, when count > 0

        constexpr bool operator==(const Tile&) const = default;
    };
    struct MarkedSpan {
        int first = 0, last = -1;  // the tile row's marked tiles lie in [first, last]
    };

    void CountRun(MaskView mask, int ty, int first, int last);
    bool Close(const Tile& p, const Tile& q) const;
    void FindSpots() const;

    int width_ = 0, height_ = 0, tile_ = kMinTile, columns_ = 0, rows_ = 0;
    std::vector<Tile> tiles_;
    std::vector<std::uint8_t> marked_;     // per tile: to count at the next refresh
    std::vector<MarkedSpan> markedSpans_;  // per tile row
    std::vector<int> markedRows_;          // tile rows with a marked tile
    std::vector<std::uint8_t> dirtyRow_;   // scratch of CountRun: one pixel row's dirty flags
    std::vector<Tile> counted_;            // scratch of CountRun: the run's tiles as counted
    std::int64_t dirty_ = 0;
    mutable bool stale_ = true;
    mutable std::vector<MaskSpot> spots_;
    mutable std::vector<int> parent_, spotOf_;
    mutable std::vector<std::uint8_t> dirtyFlags_;  // scratch of FindSpots, kept for its capacity
};

// How a dirt layer lays its mask on the floor: affine, as a flat layer's texture mapping is,
// read from the first triangle of its mesh and its transform.
struct MaskPlacement {
    engine::Vec3 origin;             // world point of the mask's corner (texture coordinate 0, 0)
    engine::Vec3 perColumn, perRow;  // world step of one mask pixel along x and along y

    engine::Vec3 At(engine::Vec2 pixel) const { return origin + perColumn * pixel.x + perRow * pixel.y; }
    // None when the layer has no mesh with texture coordinates or they are degenerate.
    static std::optional<MaskPlacement> Of(const engine::GameObject& layer, int maskWidth, int maskHeight);
};

// A spot on the floor.
struct DirtSpot {
    engine::Vec3 centre;  // world centre of its bounds
    engine::Vec2 size;    // world extent of its bounds along x and along z
    int pixels = 0;       // dirty mask pixels in it
    MaskSpot mask;        // the same spot in mask pixels
};

DirtSpot ToWorld(const MaskSpot& spot, const MaskPlacement& placement);
