// What a person sees of the settings screen over the game, drawn offscreen: a tap on the gear
// dims the game behind a panel with its switches and buttons in their colours, and Back gives
// the picture back as it was.
#include <gtest/gtest.h>

#include "tests/game/render/window_render_fixture.h"

namespace {

using engine::Vec2;

constexpr Vec2 kGear{680, 60};
using testing_support::kBack;
using testing_support::kFloor;

class SettingsRenderTest : public testing_support::WindowRenderTest {};

}  // namespace

TEST_F(SettingsRenderTest, TheGearOpensThePanelOverTheDimmedGameAndBackRemovesIt) {
    const engine::Screenshot closed = renderer->Capture();
    Tap(kGear);
    const engine::Screenshot open = renderer->Capture();
    Keep(closed, "closed.png");
    Keep(open, "open.png");

    // The panel's face, left of the rows.
    EXPECT_TRUE(RegionAt(open, {75, 900}, {33, 46, 77, 255}, 4));
    // The five on/off settings share one look, all on: the green track, the white knob at its
    // right end (sound, music, vibration, notifications, dirt hints).
    for (float y : {368.f, 460.f, 552.f, 644.f, 736.f}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(RegionAt(open, {530, y}, {84, 214, 120, 255}, 3));
        EXPECT_TRUE(RegionAt(open, {630, y}, {255, 255, 255, 255}, 3));
    }
    // The Back button's face, beside its caption.
    EXPECT_TRUE(RegionAt(open, {250, 1221}, {255, 140, 41, 255}, 3));
    // The title's white letters are there, over the face.
    int white = 0;
    for (int y = 240; y < 320; ++y)
        for (int x = 240; x < 510; ++x)
            white += testing_support::Within(At(open, {float(x), float(y)}), {255, 255, 255, 255}, 8);
    EXPECT_GT(white, 500);
    // The panel hangs below the HUD: the cash counter is dimmed whole, not cut by the panel.
    EXPECT_TRUE(ScaledRegion(open, closed, {560, 150}, 0.4f, 3));
    EXPECT_TRUE(ScaledRegion(open, closed, {600, 175}, 0.4f, 3));
    // The game goes on behind the dim at 40 % of its brightness.
    EXPECT_TRUE(ScaledRegion(open, closed, kFloor, 0.4f, 3));

    Tap(kBack);
    const engine::Screenshot back = renderer->Capture();
    Keep(back, "back.png");
    EXPECT_TRUE(ScaledRegion(back, closed, kFloor, 1, 2));
    EXPECT_TRUE(ScaledRegion(back, closed, {250, 1221}, 1, 6)) << "the Back button is gone";
}
