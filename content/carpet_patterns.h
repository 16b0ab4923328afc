#pragma once
// Carpet pattern textures (a carpet's "_MainTex"): one rug of each design in the catalogue.
// Square rugs are drawn for a mesh `aspect` times longer along u than wide, so their motifs keep
// their shape once stretched, with fringes at the short ends (u = 0 and 1); rounded rugs fill
// the rounded outline and are transparent outside it.
#include <cstdint>
#include <vector>

#include "content/rug_layout.h"
#include "engine/graphics/texture.h"

namespace content {

std::vector<engine::TexturePtr> MakeCarpetPatterns(RugForm form, std::uint32_t seed, int size,
                                                   float aspect = 1);

}  // namespace content
