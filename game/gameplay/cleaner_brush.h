#pragma once
// A brush prepared for stamping: per row, the span from its first to its last lit pixel
// (red != 0), widened to whole groups of four, and per pixel the clean value it writes,
// (255, 255, 255, red), zero where it is not lit. Built once per stage start, so a stamp walks raw
// rows in vector-wide steps with no per-pixel lookups, branches, bounds checks or float
// conversions; unlit pixels inside a span leave the mask as it is.
//
// Mask pixels mean what CleaningRules::ReadMaskPixel says; clean ones are rewritten, outside
// ones never written, and only dirty ones counted.
#include <cstdint>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"

// The working pixels of a dirt mask, row-major, row 0 first.
struct MaskCanvas {
    engine::Color32* pixels = nullptr;
    int width = 0;
    int height = 0;
};

class CleanerBrush {
public:
    CleanerBrush() = default;
    explicit CleanerBrush(const engine::Texture& brush);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays brush pixel (0, 0) on mask pixel (c0, r0) and writes every lit brush pixel whose mask
    // column is below maxI and row below maxJ. Returns how many dirty pixels it cleaned.
    int Stamp(MaskCanvas mask, int c0, int r0, int maxI, int maxJ) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<int> spanBegins_;  // per brush row, the columns [begin, end) holding its lit pixels
    std::vector<int> spanEnds_;
    std::vector<engine::Color32>
        cleanPixels_;  // (255, 255, 255, red) per lit brush pixel, 0 where unlit; row-major
};
