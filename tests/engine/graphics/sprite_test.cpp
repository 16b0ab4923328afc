/*
 * Checks that a sprite's pixel rectangle becomes fractions of its texture, and that unusable input
 * throws.
 */
#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::Rect;
using engine::Sprite;

namespace {

TEST(Sprite, CutsARectangleOutOfItsTexture) {
    auto tex = std::make_shared<engine::Texture>(200, 100);
    auto whole = Sprite::Create(tex, "whole");
    EXPECT_EQ(whole->rect, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(whole->UvRect(), (Rect{0, 0, 1, 1}));

    auto icon = Sprite::Create(tex, {50, 25, 100, 50}, {0, 1});
    // 50/200 and 25/100 give the corner, 100/200 and 50/100 the size.
    EXPECT_EQ(icon->UvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(icon->pivot, (engine::Vec2{0, 1}));
}

TEST(Sprite, RefusesRectanglesOutsideTheTexture) {
    auto tex = std::make_shared<engine::Texture>(64, 64);
    // In turn: a negative edge, a right edge at 70, no width, and a top edge at 65, one past the
    // texture.
    const Rect bad[] = {{-1, 0, 10, 10}, {60, 0, 10, 10}, {0, 0, 0, 10}, {0, 32, 64, 33}};
    for (Rect r : bad) EXPECT_THROW(Sprite::Create(tex, r, {0.5f, 0.5f}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(nullptr), std::invalid_argument);
}

}  // namespace
