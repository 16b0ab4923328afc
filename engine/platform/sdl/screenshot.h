#pragma once
// A picture read back from the GPU: RGBA8 pixels, row 0 at the bottom (the engine's screen
// convention, as touches and Texture rows use).
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, bottom row first

    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Writes `image` as a PNG, top row first as image files have it; throws std::runtime_error
// naming the file when it cannot be written.
void WritePng(const Screenshot& image, const std::string& path);

}  // namespace engine
