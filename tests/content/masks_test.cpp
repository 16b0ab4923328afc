#include "content/masks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/rounded_outline.h"

using content::kDirtyPixel;
using content::kOutsidePixel;
using engine::Texture;

namespace {

// The cleaning stage's rule: red 0 and blue not 255 is dirty and counted.
int Countable(const Texture& mask) {
    int n = 0;
    for (engine::Color32 c : mask.Pixels()) n += c.r == 0 && c.b != 255;
    return n;
}

// The level controller's count of the rounded template: red and blue both 0.
int BlackPixels(const Texture& mask) {
    int n = 0;
    for (engine::Color32 c : mask.Pixels()) n += c.r == 0 && c.b == 0;
    return n;
}

// How often the roller's tenth-step event fires while every countable pixel is cleaned once:
// the running count modulo (countable / 10), both single precision, must be exactly 0.
int TenthSteps(int countable) {
    float step = static_cast<float>(countable) / 10.f;
    int fired = 0;
    for (int pixels = 1; pixels <= countable; ++pixels)
        fired += std::fmod(static_cast<float>(pixels), step) == 0.f;
    return fired;
}

}  // namespace

TEST(DirtMasks, BlankMaskIsOpaqueBlackAndItsTenthStepsFire) {
    auto mask = content::MakeBlankMask(500, 500);
    for (engine::Color32 c : mask->Pixels()) ASSERT_EQ(c, kDirtyPixel);
    EXPECT_EQ(Countable(*mask), 250000);
    EXPECT_EQ(TenthSteps(Countable(*mask)), 10);
}

TEST(DirtMasks, BlankMaskSizesWhoseTenthStepsWouldNeverFireAreRefused) {
    EXPECT_EQ(TenthSteps(512 * 512), 0);  // 26214.4: no whole count is a multiple
    EXPECT_THROW(content::MakeBlankMask(512, 512), std::invalid_argument);
    EXPECT_NO_THROW(content::MakeBlankMask(640, 360));
}

TEST(DirtMasks, RoundedMaskIsBlackInsideTheOutlineAndBlueAroundIt) {
    for (int size : {500, 256, 333}) {
        SCOPED_TRACE(size);
        auto mask = content::MakeRoundedMask(size);
        int misplaced = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                engine::Color32 c = mask->Row(y)[x];
                ASSERT_TRUE(c == kDirtyPixel || c == kOutsidePixel);
                misplaced += c == kDirtyPixel && !content::InsideRoundedOutline(x, y, size);
            }
        EXPECT_EQ(misplaced, 0);
        int countable = Countable(*mask);
        EXPECT_EQ(countable % 10, 0);
        EXPECT_EQ(BlackPixels(*mask), countable);  // the controller's count agrees with the stage's
        float disc = 3.14159265f * std::pow(content::kRoundedRadius * size, 2.f);
        EXPECT_NEAR(countable, disc, size * 0.5);  // only rim pixels were given up
        EXPECT_EQ(TenthSteps(countable), 10);
    }
}

TEST(DirtMasks, EachLayerHasItsOwnMaskAndTheRoundedTemplateStaysPristine) {
    content::DirtMasks masks = content::MakeDirtMasks(500);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Countable(*masks.blank[i]), 250000);
        EXPECT_EQ(masks.blue[i]->Pixels()[0], kOutsidePixel);
        EXPECT_EQ(Countable(*masks.blue[i]), Countable(*masks.roundedTemplate));
    }
    EXPECT_NE(masks.blank[0], masks.blank[1]);
    masks.blue[0]->Row(250)[250] = {255, 255, 255, 255};  // a stage cleans its mask
    EXPECT_EQ(masks.blue[1]->Row(250)[250], kDirtyPixel);
    EXPECT_EQ(masks.roundedTemplate->Row(250)[250], kDirtyPixel);
}
