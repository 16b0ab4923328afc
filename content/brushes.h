#pragma once
// Brushes stamped into dirt masks. A stamp reads only the brush's red channel: pixels with red 0
// take no part, any other red cleans the mask pixel under it and becomes that pixel's alpha. So
// each brush is a disc, red (and alpha, grey, for the eye) full in its core and falling
// smoothly to 0 at its rim, 0 in the corners.
#include <array>

#include "engine/graphics/texture.h"

namespace content {

// The tools, in the order of the level controller's tool entries.
enum class Tool { Vacuum, Washer, Polisher, Roller };

inline constexpr int kToolCount = 4;

// A size x size disc; the red is 255 out to `core` times the radius, then fades to 0 at it.
engine::TexturePtr MakeBrush(int size, float core);

// One brush per tool, indexed by Tool.
std::array<engine::TexturePtr, kToolCount> MakeBrushes();

}  // namespace content
