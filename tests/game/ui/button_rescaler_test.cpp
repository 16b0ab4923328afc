// ButtonRescaler: the scale follows the press curve while pressed and the release curve after,
// each over TimeOfAnim, driven by real presses.
#include "game/ui/button_rescaler.h"

#include <gtest/gtest.h>

#include "tests/support/interface_fixture.h"

namespace {

using engine::AnimationCurve;
using engine::Vec3;
using namespace Tarnwick::Pellamoor::Helpers::UI;

constexpr float kAnim = 0.25f;  // 15 frames

class Rescaler : public testing_support::InterfaceTest {
protected:
    void SetUp() override {
        InterfaceTest::SetUp();
        button = &ButtonAt("Button", {100, 100, 200, 100});
        button->transform().SetLocalScale({2, 2, 2});
        rescaler = &button->AddComponent<ButtonRescaler>();
        rescaler->TimeOfAnim = kAnim;
        // Told apart by their ranges: the press goes 1 → 0.5, the release 3 → 4.
        rescaler->OnClickCurve = AnimationCurve::Linear({{0, 1}, {1, 0.5f}});
        rescaler->OnBackCurve = AnimationCurve::Linear({{0, 3}, {1, 4}});
    }
    float Scale() const { return button->transform().localScale().x; }
    engine::Vec2 On() const { return Centre(*button); }

    engine::GameObject* button = nullptr;
    ButtonRescaler* rescaler = nullptr;
};

TEST_F(Rescaler, APressAndReleaseRunBothCurvesThenHoldTheLastScale) {
    rescaler->Style = WorkStyle::NORMAL;
    EXPECT_EQ(rescaler->state, StateOfButton::NONE);
    Down(On());  // the press lands before the frame's update: one frame of the press curve
    EXPECT_EQ(rescaler->state, StateOfButton::OnClick);
    EXPECT_TRUE(rescaler->isClicked);
    EXPECT_NEAR(Scale(), 1 - 0.5f * (kFrame / kAnim), 1e-4f);
    Frames(29);  // held past the animation: it ends and the press curve's end stays
    EXPECT_EQ(rescaler->state, StateOfButton::NONE);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);

    Up(On());
    EXPECT_EQ(rescaler->state, StateOfButton::OnBack);
    EXPECT_FALSE(rescaler->isClicked);
    EXPECT_NEAR(Scale(), 3 + kFrame / kAnim, 1e-4f);
    Frames(16);  // the animation's last frame samples past its end, then it goes idle
    EXPECT_EQ(rescaler->state, StateOfButton::NONE);
    EXPECT_FLOAT_EQ(Scale(), 4);
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(), 4);
}

TEST_F(Rescaler, PercentMultipliesTheScaleTheObjectHadWhenCreated) {
    rescaler->Style = WorkStyle::PERCENT;
    EXPECT_EQ(rescaler->baseScale, (Vec3{2, 2, 2}));
    Tap(On());
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(), 8);
    Tap(On());  // the base stays what it was at creation, not the scale the last press left
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(), 8);
}

TEST_F(Rescaler, ReleasingMidPressSwitchesToTheReleaseCurveAtItsStart) {
    Down(On());
    Frames(5);  // 6 of 15 frames into the press
    EXPECT_GT(Scale(), 0.5f);
    EXPECT_EQ(rescaler->state, StateOfButton::OnClick);
    Up(On());
    EXPECT_EQ(rescaler->state, StateOfButton::OnBack);
    EXPECT_NEAR(rescaler->time, kFrame, 1e-6f);
    EXPECT_NEAR(Scale(), 3 + kFrame / kAnim, 1e-4f);
}

TEST_F(Rescaler, ANewPressStartsOverFromAnyState) {
    Tap(On());
    Frames(3);
    ASSERT_EQ(rescaler->state, StateOfButton::OnBack);
    Down(On());
    EXPECT_EQ(rescaler->state, StateOfButton::OnClick);
    EXPECT_NEAR(Scale(), 1 - 0.5f * (kFrame / kAnim), 1e-4f);
}

TEST_F(Rescaler, AnUpWithoutItsDownDoesNothing) {
    // The rescaler joins mid-press: the lift of that press reaches it, its press never did.
    engine.DestroyImmediate(*button);
    button = &ButtonAt("Button", {100, 100, 200, 100});
    Down(On());
    rescaler = &button->AddComponent<ButtonRescaler>();
    rescaler->TimeOfAnim = kAnim;
    rescaler->OnBackCurve = AnimationCurve::Linear({{0, 3}, {1, 4}});
    Up(On());
    EXPECT_EQ(rescaler->state, StateOfButton::NONE);
    EXPECT_FALSE(rescaler->isClicked);
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 1);  // never touched
}

}  // namespace
