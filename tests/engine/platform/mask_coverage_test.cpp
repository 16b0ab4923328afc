/*
 * Holds engine::MaskCoverage to the picture that reading the mask directly gives. RandomMask
 * builds a mask, Coverage bakes it whole, and two samplers filter the mask and the baked texels at
 * the same points, where they must agree. Hand-placed texels then pin down each channel, and the
 * last test patches redone areas into an older result and expects a full rebake's values.
 */
#include "engine/platform/sdl/mask_coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using engine::Color32;
using engine::kEdgeTexels;
using engine::PixelRect;
using engine::Texture;

namespace {

// Red 0 with blue below 255 reads as whole, red 0 with blue 255 as outside, and red above 0 as
// wiped.
constexpr Color32 kWhole{0, 0, 0, 255}, kOutside{0, 0, 255, 255};

Color32 Wiped(std::uint8_t alpha) {
    return {255, 255, 255, alpha};
}

// A mask of whole, outside and wiped texels in patches, as strokes leave it.
Texture RandomMask(int w, int h, unsigned seed) {
    Texture mask(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Patches are 3 by 4 texels, and the random 0 to 2 mixes kinds within them: the patch
            // at the origin draws 0, 1 or 2, so it has outside and whole texels but no wiped ones.
            const unsigned kind = ((x / 3) * 7 + (y / 4) * 13 + rng() % 3) % 5;
            mask.Row(y)[x] = kind == 0  ? kOutside
                             : kind < 3 ? kWhole
                                        : Wiped(static_cast<std::uint8_t>(rng()));
        }
    return mask;
}

std::vector<Color32> Coverage(const Texture& mask) {
    std::vector<Color32> out;
    engine::MaskCoverage(mask, {0, 0, mask.width(), mask.height()}, out);
    return out;
}

// The dirt layer's coverage at a texture coordinate as the shader used to work it out from the
// mask itself: the whole-texel test at eight texels kEdgeTexels away, then four rules filtered.
float ThirteenTexelCoverage(const Texture& mask, float u, float v) {
    const int w = mask.width(), h = mask.height();
    auto texel = [&](int x, int y) { return mask.Row(std::clamp(y, 0, h - 1))[std::clamp(x, 0, w - 1)]; };
    auto whole = [](Color32 m) { return m.r == 0 && m.b < 255; };
    const int px = static_cast<int>(std::floor(u * w)), py = static_cast<int>(std::floor(v * h));
    bool near = false;
    // Near is settled once, for the texel containing the point, and all four filtered texels share
    // it. The centre is skipped, though at the border clamping can bring a neighbour back onto the
    // texel itself.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            near = near || ((dx || dy) && whole(texel(px + dx * kEdgeTexels, py + dy * kEdgeTexels)));
    auto rule = [&](int x, int y) {
        const Color32 m = texel(x, y);
        // Wiped texels have blue 255 too, so red must be tested first or they would count as
        // outside.
        if (m.r > 0) return near ? 1.f - m.a / 255.f : 0.f;
        return m.b >= 255 ? 0.f : 1.f;
    };
    // Texel centres lie at halves: with w 37 and u 0.01, tx is -0.13, ix is -1 and fx is 0.87.
    // Column -1 clamps to 0, so the edge texel blends with itself.
    const float tx = u * w - 0.5f, ty = v * h - 0.5f;
    const int ix = static_cast<int>(std::floor(tx)), iy = static_cast<int>(std::floor(ty));
    const float fx = tx - std::floor(tx), fy = ty - std::floor(ty);
    const float bottom = rule(ix, iy) + (rule(ix + 1, iy) - rule(ix, iy)) * fx;
    const float top = rule(ix, iy + 1) + (rule(ix + 1, iy + 1) - rule(ix, iy + 1)) * fx;
    return bottom + (top - bottom) * fy;
}

// The same from the coverage texels, as the shader now reads them.
float FourTexelCoverage(const std::vector<Color32>& coverage, int w, int h, float u, float v) {
    auto texel = [&](int x, int y) {
        return coverage[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
    };
    const float tx = u * w - 0.5f, ty = v * h - 0.5f;
    const int ix = static_cast<int>(std::floor(tx)), iy = static_cast<int>(std::floor(ty));
    const float fx = tx - std::floor(tx), fy = ty - std::floor(ty);
    // The texel containing the point is one of the four: at u * w = 18.2, ix is 17 and ox is 1; at
    // 18.7, ix is 18 and ox is 0. Its blue chooses green or red for all four.
    const int ox = static_cast<int>(std::floor(u * w)) - ix, oy = static_cast<int>(std::floor(v * h)) - iy;
    const bool near = texel(ix + ox, iy + oy).b > 127;
    auto value = [&](int x, int y) { return (near ? texel(x, y).g : texel(x, y).r) / 255.f; };
    const float bottom = value(ix, iy) + (value(ix + 1, iy) - value(ix, iy)) * fx;
    const float top = value(ix, iy + 1) + (value(ix + 1, iy + 1) - value(ix, iy + 1)) * fx;
    return bottom + (top - bottom) * fy;
}

}  // namespace

TEST(MaskCoverage, FourCoverageTexelsGiveWhatThirteenMaskTexelsGave) {
    const Texture mask = RandomMask(37, 23, 5);
    const std::vector<Color32> coverage = Coverage(mask);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(0.f, 0.9999f);
    for (int i = 0; i < 20000; ++i) {
        const float u = unit(rng), v = unit(rng);
        // One side computes 1 - a / 255 and the other divides a stored byte, so they may differ by
        // float rounding.
        ASSERT_NEAR(FourTexelCoverage(coverage, 37, 23, u, v), ThirteenTexelCoverage(mask, u, v), 1e-5f)
            << "at " << u << ", " << v;
    }
}

TEST(MaskCoverage, EachTexelHoldsBothCoveragesAndWhetherAWholeTexelIsNear) {
    Texture mask(12, 12, Wiped(255));
    Color32* row = mask.Row(6);
    row[4] = kWhole;
    row[11] = kOutside;
    row[7] = Wiped(100);
    mask.Row(1)[0] = kWhole;
    const std::vector<Color32> all = Coverage(mask);
    auto at = [&](int x, int y) { return all[static_cast<std::size_t>(y) * 12 + x]; };
    EXPECT_EQ(at(4, 6), (Color32{255, 255, 0, 255})) << "whole, with no other whole texel three away";
    EXPECT_EQ(at(11, 6), (Color32{0, 0, 0, 255})) << "outside never shows";
    EXPECT_EQ(at(7, 6), (Color32{0, 155, 255, 255})) << "wiped: shows 1 - alpha only beside a whole texel";
    EXPECT_EQ(at(1, 3).b, 255) << "diagonally three away";
    EXPECT_EQ(at(6, 6).b, 0) << "two away is not looked at";
    EXPECT_EQ(at(2, 1).b, 255) << "at the edge, 2 - 3 reads the clamped texel 0";
    EXPECT_EQ(at(5, 1).b, 0);
}

// What the renderer sends after a change: only the texels within reach of it, which must come
// out as working out the whole mask again would.
TEST(MaskCoverage, RedoingTheReachOfAChangeEqualsRedoingTheWholeMask) {
    Texture mask = RandomMask(40, 30, 2);
    std::vector<Color32> kept = Coverage(mask);
    for (const PixelRect changed :
         {PixelRect{10, 8, 18, 15}, PixelRect{0, 0, 2, 3}, PixelRect{36, 27, 40, 30}}) {
        for (int y = changed.y0; y < changed.y1; ++y)
            for (int x = changed.x0; x < changed.x1; ++x) mask.Row(y)[x] = (x + y) % 2 ? kWhole : Wiped(7);
        // A change can flip the near flag of texels kEdgeTexels away, outside the changed area.
        // Too small a reach would leave stale texels in kept, which carries over from one change
        // to the next.
        const PixelRect reach = engine::CoverageReach(mask, changed);
        std::vector<Color32> part;
        engine::MaskCoverage(mask, reach, part);
        for (int y = reach.y0; y < reach.y1; ++y)
            std::copy_n(part.begin() + (y - reach.y0) * reach.Width(), reach.Width(),
                        kept.begin() + y * 40 + reach.x0);
        EXPECT_EQ(kept, Coverage(mask));
    }
}
