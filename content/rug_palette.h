#pragma once
// The dyes of one rug. Each design starts from a traditional set and the seed shifts it a
// little, as two dye lots of the same rug never match.
#include "content/rng.h"
#include "engine/math/color.h"

namespace content {

struct RugPalette {
    engine::Color32 field;   // ground of the central field
    engine::Color32 ground;  // ground of the main border and large motifs
    engine::Color32 motif;   // main motif colour, usually the lightest
    engine::Color32 dark;    // outlines and the outer selvedge
    engine::Color32 light;   // highlights: gold, orange, mustard
    engine::Color32 accent;  // a second, sparing motif colour
};

// The same palette with every colour's brightness and balance shifted by a few percent.
RugPalette Redyed(const RugPalette& base, Rng& rng);

}  // namespace content
