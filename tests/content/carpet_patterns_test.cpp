/*
 * Checks the generated carpet patterns of both rug forms. The parameterised tests run once per
 * form and look at what the forms share: patterns that differ from each other and use many
 * colours. The two remaining tests look at alpha, which carries the rug's shape: loose fringes at
 * two ends of the square form, and an outline matching the cleaning mask for the rounded one.
 */
#include "content/carpet_patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/masks.h"
#include "content/rounded_outline.h"
#include "tests/content/pixels.h"

using content::MakeCarpetPatterns;
using content::RugForm;
using engine::Texture;

namespace {

constexpr int kSize = 256;

struct FormCase {
    RugForm form;
    const char* name;
};

class CarpetPatterns : public testing::TestWithParam<FormCase> {};

}  // namespace

TEST_P(CarpetPatterns, AreDistinctFromOneAnother) {
    auto patterns = MakeCarpetPatterns(GetParam().form, 5, kSize, 1.5f);
    ASSERT_GE(patterns.size(), 8u);
    // Starting at i + 1 compares each pair once and no pattern with itself; 8 patterns make 28
    // pairs.
    for (std::size_t i = 0; i < patterns.size(); ++i)
        for (std::size_t j = i + 1; j < patterns.size(); ++j)
            EXPECT_GT(testing_support::MeanDifference(*patterns[i], *patterns[j]), 20.0)
                << patterns[i]->name << " vs " << patterns[j]->name;
}

TEST_P(CarpetPatterns, AreNotFlatColour) {
    for (const auto& p : MakeCarpetPatterns(GetParam().form, 5, kSize, 1.5f)) {
        std::set<std::uint32_t> colours;
        // Keeps the top 4 bits of each channel, so close shades share a key: (200, 100, 50)
        // becomes 12, 6, 3 and the key 12 + 96 + 768 = 876. Pixels that are not fully opaque are
        // left out.
        for (engine::Color32 c : p->Pixels())
            if (c.a == 255) colours.insert(c.r >> 4 | (c.g >> 4) << 4 | (c.b >> 4) << 8);
        EXPECT_GT(colours.size(), 20u) << p->name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, CarpetPatterns,
                         testing::Values(FormCase{RugForm::Square, "Square"},
                                         FormCase{RugForm::Rounded, "Rounded"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SquareCarpetPatterns, HaveFringesWithGapsAtTheShortEndsOnlyAndAWovenBody) {
    for (const auto& p : MakeCarpetPatterns(RugForm::Square, 3, kSize, 1.5f)) {
        SCOPED_TRACE(p->name);
        auto transparentIn = [&](int x) {
            int n = 0;
            for (int y = 0; y < kSize; ++y) n += p->Row(y)[x].a == 0;
            return n;
        };
        // At least 33 of the 256 pixels in the outermost column must be fully transparent.
        EXPECT_GT(transparentIn(0), kSize / 8);  // between the loose threads
        EXPECT_GT(transparentIn(kSize - 1), kSize / 8);
        EXPECT_EQ(transparentIn(kSize / 2), 0);  // body
        EXPECT_EQ(p->Row(0)[kSize / 2].a, 255);  // long sides have no fringe
        EXPECT_EQ(p->Row(kSize - 1)[kSize / 2].a, 255);
    }
}

TEST(RoundedCarpetPatterns, CoverExactlyTheRoundedMasksCarpet) {
    // The mask marks the rug's outline; its dirty pixels must all lie on the rug and its blue
    // surround, beyond a pixel of soft edge, on nothing.
    const int maskSize = 250;
    auto mask = content::MakeRoundedMask(maskSize);
    for (const auto& p : MakeCarpetPatterns(RugForm::Rounded, 3, kSize)) {
        SCOPED_TRACE(p->name);
        int strays = 0;
        for (int y = 0; y < maskSize; ++y)
            for (int x = 0; x < maskSize; ++x) {
                // Mask and pattern differ in size (250 and 256), so each mask pixel's centre is
                // turned into a 0 to 1 coordinate and the pattern is sampled there.
                float u = (x + 0.5f) / maskSize, v = (y + 0.5f) / maskSize;
                float rugAlpha = p->GetPixelBilinear(u, v).a;
                bool dirty = mask->Row(y)[x] == content::kDirtyPixel;
                float r = std::hypot(u - 0.5f, v - 0.5f);
                if (dirty && rugAlpha == 0) ++strays;
                // A clean pixel counts as a stray once it is more than 2 / 250 = 0.008 outside the
                // radius; closer in, the blended rim may still have some alpha.
                if (!dirty && r > content::kRoundedRadius + 2.f / maskSize && rugAlpha != 0) ++strays;
            }
        EXPECT_EQ(strays, 0);
        EXPECT_EQ(p->Row(kSize / 2)[kSize / 2].a, 255);
        EXPECT_EQ(p->Row(0)[0].a, 0);
    }
}
