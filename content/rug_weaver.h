#pragma once
// Turns a rug design into texture pixels: the design is sampled once per knot (a 2 x 2 pixel
// block, so outlines step like woven ones), then every pixel gets the pile's grain, the
// colour banding of hand-dyed wool, fringes at the short ends of square rugs and a soft,
// transparent outside round rounded ones.
#include <cstdint>
#include <functional>

#include "content/rug_layout.h"
#include "engine/graphics/texture.h"

namespace content {

// The design's colour at a point of the rug body.
using RugPainter = std::function<engine::Color32(const RugPoint&)>;

void WeaveRug(engine::Texture& texture, const RugFrame& frame, const RugPainter& paint, std::uint32_t seed);

}  // namespace content
