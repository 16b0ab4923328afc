// What a dirt-mask pixel means, the one reading the roller, the brush and the built-in player share.
#include <gtest/gtest.h>

#include "game/gameplay/cleaning_rules.h"

namespace {

using CleaningRules::MaskPixel;
using CleaningRules::ReadMaskPixel;

TEST(MaskPixel, RedDecidesCleanThenFullBlueOutsideElseDirty) {
    const struct {
        engine::Color32 pixel;
        MaskPixel kind;
    } cases[] = {
        {{0, 0, 0, 255}, MaskPixel::Dirty},      // a fresh square mask
        {{0, 0, 255, 255}, MaskPixel::Outside},  // the rounded mask's surround
        {{0, 0, 254, 255}, MaskPixel::Dirty},    // only full blue is outside
        {{0, 200, 0, 0}, MaskPixel::Dirty},      // green and alpha say nothing
        {{1, 0, 255, 255}, MaskPixel::Clean},    // any red is clean, even on blue
        {{255, 255, 255, 0}, MaskPixel::Clean},  // what the brush writes at its rim
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadMaskPixel(c.pixel), c.kind)
            << int(c.pixel.r) << "," << int(c.pixel.g) << "," << int(c.pixel.b) << "," << int(c.pixel.a);
}

}  // namespace
