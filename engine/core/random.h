#pragma once
// The engine's random generator: one stream for the whole game, seeded once, so a run with
// the same seed draws the same numbers.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed) {
        seed_() = seed;
        engine_().seed(seed);
    }
    // The last seed given (or the built-in one): for streams of their own that a seed must also
    // repeat, without drawing from this one.
    static std::uint64_t SeedValue() { return seed_(); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_());
    }
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_());
    }
    static float Value() { return Range(0.f, 1.f); }

private:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed;
    static std::uint64_t& seed_() {
        static std::uint64_t seed = kDefaultSeed;
        return seed;
    }
    static std::mt19937_64& engine_() {
        static std::mt19937_64 e{kDefaultSeed};
        return e;
    }
};

}  // namespace engine
