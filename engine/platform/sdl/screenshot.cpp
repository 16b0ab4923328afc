/*
 * Flips the bottom-up picture into a second buffer and has stb encode that as a four-channel PNG.
 */
#include "engine/platform/sdl/screenshot.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace engine {

void WritePng(const Screenshot& image, const std::string& path) {
    std::vector<Color32> topDown(image.pixels.size());
    // With a height of 4, row 0 lands in row 3.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            topDown[static_cast<std::size_t>(image.height - 1 - y) * image.width + x] = image.At(x, y);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, topDown.data(), image.width * 4))
        throw std::runtime_error("cannot write screenshot " + path);
}

}  // namespace engine
