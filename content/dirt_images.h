#pragma once
// Dirt images: what a dirt layer shows (its "_MainTex") where its mask is still dirty. Opaque,
// so a dirty carpet is hidden under them.
#include <cstdint>
#include <vector>

#include "engine/graphics/texture.h"

namespace content {

enum class DirtLayer {
    Dust,    // first stage: mottled brownish-grey dust and grime
    Stains,  // second stage: blotches of coffee, mud, wine and grease on grime
    Fibres,  // third stage: hair, lint and fluff streaks for the roller
};

inline constexpr int kDirtVariants = 4;

// The layer's variants, each with its own tint.
std::vector<engine::TexturePtr> MakeDirtImages(DirtLayer layer, std::uint32_t seed, int size);

}  // namespace content
