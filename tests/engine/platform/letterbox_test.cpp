#include "engine/platform/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int width, height;
    engine::PixelRect want;
};

TEST(LetterboxTest, KeepsThePortraitShapeCentred) {
    const Case cases[] = {
        {750, 1334, {0, 0, 750, 1334}},      // the reference shape fills the window
        {375, 667, {0, 0, 375, 667}},        // so does half of it
        {1500, 1334, {375, 0, 1125, 1334}},  // too wide: bars left and right
        {750, 2000, {0, 333, 750, 1667}},    // too tall: bars above and below
        {1, 1, {0, 0, 1, 1}},                // never empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Letterbox(c.width, c.height, 750, 1334), c.want) << c.width << "x" << c.height;
}

}  // namespace
