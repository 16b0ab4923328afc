// What a person sees of the settings screen over the game, drawn offscreen: a tap on the gear
// dims the game behind a panel with its switches and buttons in their colours, and Back gives
// the picture back as it was.
#include <gtest/gtest.h>

#include "tests/engine/platform/window_render_fixture.h"

namespace {

using engine::Vec2;

constexpr Vec2 kGear{680, 60};
constexpr Vec2 kBack{375, 1212};
constexpr Vec2 kFloor{25, 1300};  // the room below the carpet, outside the panel

class SettingsRenderTest : public testing_support::WindowRenderTest {};

}  // namespace

TEST_F(SettingsRenderTest, TheGearOpensThePanelOverTheDimmedGameAndBackRemovesIt) {
    const engine::Screenshot closed = renderer->Capture();
    Tap(kGear);
    const engine::Screenshot open = renderer->Capture();
    Keep(closed, "closed.png");
    Keep(open, "open.png");

    // The panel's face, between the title and the first row.
    EXPECT_TRUE(RegionAt(open, {120, 265}, {33, 46, 77, 255}, 4));
    // The music switch is on: its green track, the white knob at its right end.
    EXPECT_TRUE(RegionAt(open, {530, 405}, {84, 214, 120, 255}, 3));
    EXPECT_TRUE(RegionAt(open, {630, 405}, {255, 255, 255, 255}, 3));
    // The Back button's face, beside its caption.
    EXPECT_TRUE(RegionAt(open, {250, 1212}, {255, 140, 41, 255}, 3));
    // The title's white letters are there, over the face.
    int white = 0;
    for (int y = 170; y < 250; ++y)
        for (int x = 240; x < 510; ++x)
            white += testing_support::Near(At(open, {float(x), float(y)}), {255, 255, 255, 255}, 8);
    EXPECT_GT(white, 500);
    // The game goes on behind the dim at 40 % of its brightness.
    EXPECT_TRUE(ScaledRegion(open, closed, kFloor, 0.4f, 3));

    Tap(kBack);
    const engine::Screenshot back = renderer->Capture();
    Keep(back, "back.png");
    EXPECT_TRUE(ScaledRegion(back, closed, kFloor, 1, 2));
    EXPECT_TRUE(ScaledRegion(back, closed, {250, 1212}, 1, 6)) << "the Back button is gone";
}
