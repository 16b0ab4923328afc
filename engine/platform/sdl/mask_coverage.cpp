/*
 * Turns a rectangle of the mask into coverage texels in two passes. The first flags which texels
 * are whole, over the rectangle grown by kEdgeTexels; the second combines each texel with eight of
 * those flags. CoverageReach grows a changed area by the same distance, since a texel looks as far
 * as it can be seen from.
 */
#include "engine/platform/sdl/mask_coverage.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

bool Whole(Color32 m) {
    return m.r == 0 && m.b != 255;
}

PixelRect Grown(PixelRect r, int by, const class Texture& t) {
    return {std::max(r.x0 - by, 0), std::max(r.y0 - by, 0), std::min(r.x1 + by, t.width()),
            std::min(r.y1 + by, t.height())};
}

}  // namespace

PixelRect CoverageReach(const Texture& mask, PixelRect changed) {
    return Grown(changed, kEdgeTexels, mask);
}

// `rect` must lie inside the mask: rows are read from it unclamped.
void MaskCoverage(const Texture& mask, PixelRect rect, std::vector<Color32>& out) {
    // Which texels are whole, over the rectangle and the neighbours its texels look at.
    const PixelRect around = Grown(rect, kEdgeTexels, mask);
    const int aw = around.Width();
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(aw) * around.Height());
    for (int y = around.y0; y < around.y1; ++y) {
        const Color32* row = mask.Row(y);
        std::uint8_t* flags = whole.data() + static_cast<std::size_t>(y - around.y0) * aw;
        for (int x = around.x0; x < around.x1; ++x) flags[x - around.x0] = Whole(row[x]);
    }
    // Row of `whole` for mask row y, clamped to the mask as the shader's fetches are.
    auto wholeRow = [&](int y) {
        // Clamping to the mask also keeps the row inside `around`, which was cut at the same
        // borders.
        y = std::clamp(y, 0, mask.height() - 1);
        return whole.data() + static_cast<std::size_t>(y - around.y0) * aw;
    };
    const int ax = around.x0;
    out.resize(static_cast<std::size_t>(rect.Width()) * rect.Height());
    Color32* texel = out.data();
    for (int y = rect.y0; y < rect.y1; ++y) {
        const Color32* row = mask.Row(y);
        const std::uint8_t *below = wholeRow(y - kEdgeTexels), *level = wholeRow(y),
                           *above = wholeRow(y + kEdgeTexels);
        for (int x = rect.x0; x < rect.x1; ++x, ++texel) {
            const int left = std::max(x - kEdgeTexels, 0),
                      right = std::min(x + kEdgeTexels, mask.width() - 1);
            // Columns within `whole`: with rect.x0 = 10, ax is 7, so x = 10 gives l = 0, c = 3, r
            // = 6.
            const int l = left - ax, c = x - ax, r = right - ax;
            // Only texels exactly kEdgeTexels away count, not this one or those between.
            const bool near =
                below[l] | below[c] | below[r] | level[l] | level[r] | above[l] | above[c] | above[r];
            const Color32 m = row[x];
            const std::uint8_t unwiped = Whole(m) ? 255 : 0;  // whole: 1, wiped or outside: 0
            // A wiped texel with alpha 55 gets red 0 and green 200.
            const std::uint8_t edge = m.r != 0 ? static_cast<std::uint8_t>(255 - m.a) : unwiped;
            *texel = {unwiped, edge, static_cast<std::uint8_t>(near ? 255 : 0), 255};
        }
    }
}

}  // namespace engine
