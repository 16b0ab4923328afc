#pragma once
// A picture read back from the GPU: RGBA8 pixels, row 0 at the bottom (the engine's screen
// convention, as touches and Texture rows use).
#include <cstdint>
#include <future>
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

// `image` as a PNG file's bytes, top row first as image files have it (stb_image_write's file).
std::vector<std::uint8_t> EncodePng(const Screenshot& image);

// Writes `image` as a PNG; throws std::runtime_error naming the file when it cannot be written.
void WritePng(const Screenshot& image, const std::string& path);

// Writes PNGs beside the main thread, so the run goes on while a picture is encoded. The file
// is opened (made or emptied) at once: a path that cannot be written fails in Write, as
// WritePng would. Finish waits for them all, as the destructor does.
class ScreenshotWriter {
public:
    ScreenshotWriter() = default;
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Throws std::runtime_error naming the file when it cannot be opened.
    void Write(Screenshot image, const std::string& path);
    // Waits for every picture written so far; why each one that did not reach its file failed.
    std::vector<std::string> Finish();
    // Whether pictures were written since the last Finish.
    bool pending() const { return !pending_.empty(); }

private:
    std::vector<std::future<std::string>> pending_;
};

}  // namespace engine
