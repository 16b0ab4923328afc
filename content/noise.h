#pragma once
// Smooth and white random fields for the procedural art.
#include <cstdint>
#include <vector>

#include "content/rng.h"

namespace content {

// Lattice value noise, smoothly interpolated, repeating every period cells on each axis so that
// floor textures tile without seams. Periods are powers of two.
class ValueNoise {
public:
    ValueNoise(Rng& rng, int periodX, int periodY);
    // x, y in lattice cells; result in [0, 1].
    float At(float x, float y) const;

private:
    int maskX_, maskY_;
    std::vector<float> values_;
};

// Octaves of value noise over the unit square, each twice the frequency and `gain` times the
// weight of the one before; tiles over [0, 1) x [0, 1). Result in [0, 1].
class Fbm {
public:
    Fbm(Rng& rng, int periodX, int periodY, int octaves, float gain = 0.5f);
    float At(float u, float v) const;

private:
    struct Octave {
        ValueNoise noise;
        float scaleX, scaleY, weight;
    };
    std::vector<Octave> octaves_;
};

// Hashed white noise in [0, 1): a fixed value per (seed, x, y), for per-pixel grain.
constexpr float Grain(std::uint32_t seed, int x, int y) {
    std::uint32_t h =
        seed ^ (static_cast<std::uint32_t>(x) * 0x8DA6B343u) ^ (static_cast<std::uint32_t>(y) * 0xD8163841u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

}  // namespace content
