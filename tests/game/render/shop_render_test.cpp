// What a person sees of the shop over the game, drawn offscreen: a tap on Button_Shop dims the
// game behind a panel with the open tab bright and the others dim, the chosen machine framed
// in green, the machines not owned behind padlocks, the green and purple buy buttons; a tab
// tap moves the brightness, and Back gives the picture back as it was.
#include <gtest/gtest.h>

#include "tests/game/render/window_render_fixture.h"

namespace {

using engine::Vec2;

constexpr Vec2 kShopButton{90, 1228};
constexpr Vec2 kStarsTab{375, 442};
using testing_support::kBack;
using testing_support::kFloor;
constexpr engine::Color32 kOpenTab{64, 140, 242, 255};
constexpr engine::Color32 kClosedTab{30, 66, 114, 255};  // the same face on the mid-grey picture

class ShopRenderTest : public testing_support::WindowRenderTest {};

}  // namespace

TEST_F(ShopRenderTest, TheShopButtonOpensThePanelOverTheDimmedGameAndBackRemovesIt) {
    const engine::Screenshot closed = renderer->Capture();
    Tap(kShopButton);
    const engine::Screenshot open = renderer->Capture();
    Keep(closed, "closed.png");
    Keep(open, "open.png");

    // The panel's face beside the cash counter.
    EXPECT_TRUE(RegionAt(open, {110, 360}, {33, 46, 77, 255}, 4));
    // The machines tab is open, the stars tab is not.
    EXPECT_TRUE(RegionAt(open, {170, 410}, kOpenTab, 3));
    EXPECT_TRUE(RegionAt(open, {375, 410}, kClosedTab, 3));
    // The first machine is chosen: the green frame round its tile; the second is behind a
    // padlock's gold body.
    EXPECT_TRUE(RegionAt(open, {83, 591}, {84, 214, 120, 255}, 6));
    EXPECT_TRUE(RegionAt(open, {355, 616}, {236, 190, 60, 255}, 4));
    // The buy buttons' faces, beside their captions.
    EXPECT_TRUE(RegionAt(open, {95, 1051}, {77, 199, 102, 255}, 3));
    EXPECT_TRUE(RegionAt(open, {405, 1051}, {148, 92, 235, 255}, 3));
    // The game goes on behind the dim at 40 % of its brightness.
    EXPECT_TRUE(ScaledRegion(open, closed, kFloor, 0.4f, 3));
    // The panel hangs below the HUD: its cash counter and star are dimmed whole, not cut.
    EXPECT_TRUE(ScaledRegion(open, closed, {560, 150}, 0.4f, 3));
    EXPECT_TRUE(ScaledRegion(open, closed, {678, 145}, 0.4f, 3));

    Tap(kStarsTab);
    const engine::Screenshot stars = renderer->Capture();
    Keep(stars, "stars.png");
    EXPECT_TRUE(RegionAt(stars, {170, 410}, kClosedTab, 3));
    EXPECT_TRUE(RegionAt(stars, {375, 410}, kOpenTab, 3));

    Tap(kBack);
    const engine::Screenshot back = renderer->Capture();
    Keep(back, "back.png");
    EXPECT_TRUE(ScaledRegion(back, closed, kFloor, 1, 2));
    EXPECT_TRUE(ScaledRegion(back, closed, {95, 1051}, 1, 6)) << "the buy button is gone";
}
