#pragma once
// What the dirt-layer shader draws through a coverage mask, worked out per mask texel on the
// CPU when the mask changes, so that the shader reads four texels instead of thirteen.
//
// Mask texels: red = 0 with blue = 255 lies outside the layer; any other red = 0 is whole;
// red != 0 has been wiped. A wiped texel keeps 1 - alpha of the layer only next to a whole one
// (within kEdgeTexels in one of the eight directions), which softens the edge of the wiped area:
// stamps rewrite the alpha of everything under them, so alpha far from the edge only tells which
// part of the last brush passed there, and a finished stroke must look clean.
//
// The shader decides "next to a whole texel" at the texel under the fragment and applies it to
// the four texels it filters between, so each coverage texel holds both answers:
//   red   the texel's coverage as seen from a fragment with no whole texel near;
//   green its coverage as seen from one next to a whole texel;
//   blue  255 when a whole texel lies near this texel, else 0.
// The shader filters red and green bilinearly, so filtering never mixes the channels of
// neighbours into a meaning none of them has; blue is read at the fragment's own texel.
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"

namespace engine {

inline constexpr int kEdgeTexels = 3;

// The mask texels whose coverage texels change when `changed` of the mask changes.
PixelRect CoverageReach(const Texture& mask, PixelRect changed);

// The coverage texels of `rect` of `mask`, row by row from its bottom row, into `out`.
void MaskCoverage(const Texture& mask, PixelRect rect, std::vector<Color32>& out);

}  // namespace engine
