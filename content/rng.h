#pragma once
// The art generators' own random stream. Numbers come straight from std::mt19937, whose output
// the standard fixes, rather than through the library's distributions, which differ between
// standard libraries: the same seed gives the same art on every platform.
#include <cstdint>
#include <random>

namespace content {

class Rng {
public:
    explicit Rng(std::uint32_t seed) : engine_(seed) {}

    std::uint32_t Next() { return engine_(); }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [0, n); n must be positive.
    int Below(int n) { return static_cast<int>((static_cast<std::uint64_t>(engine_()) * n) >> 32); }

private:
    std::mt19937 engine_;
};

// A seed for one item of a set, so that each texture's stream does not depend on how many
// numbers the others drew.
constexpr std::uint32_t MixSeed(std::uint32_t seed, std::uint32_t salt) {
    std::uint32_t h = seed ^ (salt * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

}  // namespace content
