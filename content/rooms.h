#pragma once
// Rooms round the carpet: a tiling floor texture and a wall colour each, and the colours the
// camera clears to behind them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/color.h"

namespace content {

struct RoomArt {
    std::string name;
    engine::TexturePtr floor;  // tiles seamlessly (wrap mode Repeat)
    float floorTileSize;       // world units covered by one repeat of the floor texture
    engine::Color wall;        // paint of the walls
};

// Oak and walnut planks, ceramic tiles and polished concrete.
std::vector<RoomArt> MakeRooms(std::uint32_t seed, int floorSize);

// Soft colours behind the room, one picked per carpet.
std::vector<engine::Color> BackgroundColors();

}  // namespace content
