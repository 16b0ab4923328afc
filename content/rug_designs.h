#pragma once
// The catalogue of rug designs. Each design draws both forms: on rounded rugs its field
// follows the circle (stripes become braided rings, a row of lozenges one concentric lozenge).
#include <span>
#include <string_view>

#include "content/rug_palette.h"
#include "content/rug_weaver.h"

namespace content {

struct RugDesign {
    std::string_view name;
    RugPalette palette;  // the traditional dyes, before the seed shifts them
    // Builds the painter of one rug; the seed's variations (motif sizes, counts, stripe
    // orders) are drawn from rng.
    RugPainter (*make)(const RugFrame& frame, const RugPalette& palette, Rng& rng);
};

std::span<const RugDesign> RugDesigns();

}  // namespace content
