#pragma once
// The whole procedural art set of the game, built from one seed: the same seed gives the same
// pixels. Building it only plans the textures; each is painted when first used (a carpet shows
// one pattern, a few dirt images and one floor of the set), in any order to the same pixels.
#include <array>
#include <cstdint>
#include <vector>

#include "content/brushes.h"
#include "content/game_data.h"
#include "content/masks.h"
#include "content/rooms.h"
#include "engine/graphics/texture.h"
#include "engine/math/color.h"

namespace content {

struct ArtOptions {
    int patternSize = 512;              // carpet patterns, pixels square
    float squareAspect = 12.5f / 8.0f;  // length over width of square carpets (along u)
    int dirtSize = 512;                 // dirt images, pixels square
    int maskSize = 500;                 // dirt masks: 500 x 500 holds a whole multiple of ten pixels
    int floorSize = 512;                // room floors, pixels square
};

// Options matching the carpet shapes of the tuning file.
ArtOptions ArtOptionsFor(const GameData& data);

struct ContentArt {
    std::vector<engine::TexturePtr> squarePatterns;       // one per rug design, fringed, aspect-corrected
    std::vector<engine::TexturePtr> roundedPatterns;      // the same designs in the rounded outline
    std::array<std::vector<engine::TexturePtr>, 3> dirt;  // per dirt layer (DirtLayer order), variants
    DirtMasks masks;
    std::array<engine::TexturePtr, kToolCount> brushes;  // indexed by Tool
    std::vector<RoomArt> rooms;
    std::vector<engine::Color> backgroundColors;
};

ContentArt BuildContentArt(std::uint32_t seed, const ArtOptions& options = {});

// The pattern of a carpet of the cycle; throws std::out_of_range naming the index when the art
// has no such pattern.
const engine::TexturePtr& PatternFor(const ContentArt& art, const CarpetEntry& entry);

}  // namespace content
