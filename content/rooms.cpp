/*
 * Paints the floors of four rooms and pairs each with a wall colour and a repeat size, and also
 * lists the background colours. One random stream runs through the floor builders in turn: each
 * takes its tones and noise fields from it at once, then passes a painter holding copies of them
 * to a common helper that makes the repeating texture. A painter works out each pixel from its
 * coordinates and those copies, so painting later, or in another order, gives the same picture.
 */
#include "content/rooms.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/noise.h"
#include "content/pixel_ops.h"
#include "content/rng.h"

namespace content {

namespace {

using engine::Color32;
using engine::Texture;
using engine::TexturePtr;

// An opaque colour. The casts keep the low eight bits, so each channel must lie in 0..255.
constexpr Color32 Rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// A floor painted when first needed. The builders below draw all their random numbers from the
// rooms' shared stream before they return, in the same order whichever floor is painted first.
TexturePtr NewFloor(int size, const char* name, Texture::Painter paint) {
    auto t = std::make_shared<Texture>(size, size, std::move(paint));
    t->name = std::string("floor_") + name;
    t->wrapMode = engine::WrapMode::Repeat;
    return t;
}

// Boards along u in staggered rows, each its own tone, with grain and dark joints.
TexturePtr Planks(int size, const char* name, Color32 dark, Color32 light, Rng& rng) {
    constexpr int kRows = 6;
    std::array<float, kRows> offset{}, tone{}, tone2{};
    // The commas run left to right, so each row draws its offset and then its two tones; another
    // order would change the look of a given seed.
    for (int i = 0; i < kRows; ++i)
        offset[i] = rng.Unit(), tone[i] = rng.Range(0.2f, 0.8f), tone2[i] = rng.Range(0.2f, 0.8f);
    Fbm grain(rng, 2, 32, 3), knots(rng, 16, 16, 1);
    return NewFloor(size, name, [=](Texture& t) {
        const int rowPx = size / kRows;
        for (int y = 0; y < size; ++y) {
            // Rows are whole pixels high and the last takes the remainder: at size 1024 a row is
            // 170 pixels, and y 1020 to 1023 would index row 6 without the min. The size must be
            // at least 6, or rowPx is zero.
            int board = std::min(y / rowPx, kRows - 1), inRow = y - board * rowPx;
            Color32* row = t.Row(y);
            for (int x = 0; x < size; ++x) {
                float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
                float along = u + offset[board];
                along -= std::floor(along);
                bool second = along >= 0.5f;  // two boards per row
                // Pixels to the nearest board end. Ends lie at 0 and one half, and 1 is the same
                // end as 0, so a joint is dark on both sides even where the row wraps.
                float fromJoint = std::min({along, std::abs(along - 0.5f), 1 - along}) * size;
                if (inRow < 2 || fromJoint < 1.f) {
                    row[x] = Shade(dark, 0.55f);
                    continue;
                }
                // Nine streaks per row make 54 over the texture, a whole number, so the sine meets
                // itself across the top and bottom edges while the noise bends it.
                float streak = 0.5f + 0.5f * std::sin((v * kRows * 9 + grain.At(u, v) * 6) * 6.2832f);
                float knot = Smoothstep(0.86f, 0.92f, knots.At(u, v));
                // Tone gives 0.12 to 0.48, streak and grain add up to 0.4 and a knot removes up to
                // 0.4, so the sum can drop below zero before the clamp.
                float m = (second ? tone2[board] : tone[board]) * 0.6f + streak * 0.3f +
                          grain.At(v, u) * 0.1f - knot * 0.4f;
                row[x] = Mix(dark, light, std::clamp(m, 0.f, 1.f));
            }
        }
    });
}

// Square ceramic tiles, four by four, in light grout with a little shading near the joints.
TexturePtr Tiles(int size, Rng& rng) {
    constexpr int kTiles = 4;
    std::array<float, static_cast<std::size_t>(kTiles) * kTiles> tone{};
    for (float& f : tone) f = rng.Range(0.94f, 1.04f);
    Fbm cloud(rng, 8, 8, 3);
    return NewFloor(size, "tiles", [=](Texture& t) {
        const Color32 glaze = Rgb(214, 206, 192), grout = Rgb(168, 162, 152);
        const int tilePx = size / kTiles;
        for (int y = 0; y < size; ++y) {
            Color32* row = t.Row(y);
            for (int x = 0; x < size; ++x) {
                int tx = std::min(x / tilePx, kTiles - 1), ty = std::min(y / tilePx, kTiles - 1);
                // Distance to the nearer tile edge. Pixels left over when the size is not a
                // multiple of four go negative here and come out as grout.
                int ex = std::min(x - tx * tilePx, tilePx - 1 - (x - tx * tilePx));
                int ey = std::min(y - ty * tilePx, tilePx - 1 - (y - ty * tilePx));
                int joint = std::min(ex, ey);
                if (joint < 2) {
                    row[x] = grout;
                    continue;
                }
                // Climbs 0.94, 0.96, 0.98 over the three pixels next to the grout, then stays at
                // 1.
                float bevel = joint < 5 ? 0.9f + 0.02f * joint : 1.f;
                float cloudShade = 0.92f + 0.12f * cloud.At((x + 0.5f) / size, (y + 0.5f) / size);
                row[x] = Shade(glaze, tone[ty * kTiles + tx] * bevel * cloudShade);
            }
        }
    });
}

// Polished concrete: cloudy grey with fine aggregate and a few darker patches.
TexturePtr Concrete(int size, Rng& rng) {
    Fbm cloud(rng, 4, 4, 4), patches(rng, 4, 4, 2);
    std::uint32_t seed = rng.Next();
    return NewFloor(size, "concrete", [=](Texture& t) {
        const Color32 base = Rgb(150, 150, 146);
        for (int y = 0; y < size; ++y) {
            Color32* row = t.Row(y);
            for (int x = 0; x < size; ++x) {
                float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
                float f = 0.82f + 0.3f * cloud.At(u, v) - 0.12f * Smoothstep(0.6f, 0.75f, patches.At(u, v));
                float g = Grain(seed, x, y);
                // About 4% of the pixels become dark specks and 3% light ones; the grain is fixed
                // by seed and position.
                f *= g < 0.04f ? 0.8f : g > 0.97f ? 1.12f : 1.f;
                row[x] = Shade(base, f);
            }
        }
    });
}

}  // namespace

std::vector<RoomArt> MakeRooms(std::uint32_t seed, int floorSize) {
    Rng rng(seed);
    std::vector<RoomArt> rooms;
    // Each room is its own statement, which fixes the order of draws: a room inserted here would
    // change the floors after it. Six rows over 6 units make boards 1 unit wide and 3 long.
    rooms.push_back({"oak",
                     Planks(floorSize, "oak", Rgb(150, 104, 62), Rgb(212, 166, 112), rng),
                     6.f,
                     {0.93f, 0.89f, 0.82f, 1}});
    rooms.push_back({"walnut",
                     Planks(floorSize, "walnut", Rgb(70, 44, 28), Rgb(132, 90, 58), rng),
                     6.f,
                     {0.80f, 0.86f, 0.80f, 1}});
    // Four tiles over 4 units, so each tile is 1 unit wide.
    rooms.push_back({"tiles", Tiles(floorSize, rng), 4.f, {0.78f, 0.84f, 0.90f, 1}});
    rooms.push_back({"concrete", Concrete(floorSize, rng), 8.f, {0.90f, 0.86f, 0.86f, 1}});
    return rooms;
}

std::vector<engine::Color> BackgroundColors() {
    return {{0.55f, 0.75f, 0.86f, 1}, {0.96f, 0.80f, 0.62f, 1}, {0.70f, 0.86f, 0.72f, 1},
            {0.86f, 0.74f, 0.88f, 1}, {0.98f, 0.88f, 0.56f, 1}, {0.62f, 0.80f, 0.80f, 1}};
}

}  // namespace content
