/*
 * Checks how finger drags are turned into movement of a carrier object. Each test scripts touches
 * into a queue registered as an input source, runs frames so the controller reacts, then compares
 * the carrier's position or facing with where it began. The fixture's 750 by 1334 screen and move
 * speed of 0.02 keep the sums simple: a ten-pixel drag is worth 0.2 world units. Tests that need
 * another screen size rebuild both carrier and controller.
 */
#include "game/gameplay/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/application.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec3 kStart{-23.83f, 1.31f, 6.54f};

// A carrier moved by one controller, fingers fed through a platform queue.
class PlayerControllerTest : public testing_support::GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Build(750, 1334);
    }

    void Build(int width, int height) {
        // The size has to be set before the controller is created below, because the controller
        // takes its screen scales at creation.
        engine::Application::SetScreenSize(width, height);
        // Both pointers are null on the first call, from SetUp; later calls remove the old pair so
        // that only one controller reads the fingers.
        if (carrier) engine.DestroyImmediate(*carrier);
        if (controller) engine.DestroyImmediate(controller->gameObject());
        carrier = &scene.CreateObject("CleanMachine");
        carrier->transform().SetPosition(kStart);
        controller = &scene.CreateObject("controls").AddComponent<PlayerController>();
        controller->moveSpeed = 0.02f;
        // The width is negative, so x runs from -30 up to -17.7, while z runs from 2.74 up to
        // 10.34.
        controller->a = {-17.7f, 2.74f, -12.3f, 7.6f};
        // High enough not to clip the ordinary drags here: at 60 frames a second it allows about
        // 1.67 units a frame.
        controller->SecondSpeed = 100;
        controller->ObjectToMove = carrier->handle();
    }

    // One frame with the finger down, then one frame per move.
    void Drag(std::initializer_list<Vec2> moves, Vec2 from = {300, 600}) {
        queue->FingerDown(0, from);
        Frames(1);
        for (Vec2 m : moves) {
            from += m;
            queue->FingerMove(0, from);
            Frames(1);
        }
        // Lifted where the last move ended, so this frame adds no travel and the next drag starts
        // as a new touch.
        queue->FingerUp(0, from);
        Frames(1);
    }

    Vec3 Position() const { return carrier->transform().position(); }

    // Must stay declared before the queue, whose initializer registers itself with this input
    // system.
    engine::Input& input = engine.AddSystem<engine::Input>();
    std::shared_ptr<engine::FingerQueue> queue = [this] {
        auto q = std::make_shared<engine::FingerQueue>();
        input.AddSource(q);
        return q;
    }();
    engine::GameObject* carrier = nullptr;
    PlayerController* controller = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(PlayerControllerTest, AFingerDragsTheCarrierAlongAndTurnsItToFaceTheWay) {
    // Down the screen is -x; right on the screen is -z.
    Drag({{0, -10}});
    ExpectNear(Position(), kStart + Vec3{-0.2f, 0, 0});
    ExpectNear(carrier->transform().forward(), {-1, 0, 0});
    Drag({{10, 0}});
    ExpectNear(Position(), kStart + Vec3{-0.2f, 0, -0.2f});
    ExpectNear(carrier->transform().forward(), {0, 0, -1});
}

TEST_F(PlayerControllerTest, EachStepIsLimitedToTheTopSpeed) {
    controller->SecondSpeed = 6;  // 0.1 units a frame
    // Each move asks for 2 units but gets 0.1, and the excess is not carried over: two frames give
    // 0.2.
    Drag({{0, -100}, {0, -100}});
    ExpectNear(Position(), kStart + Vec3{-0.2f, 0, 0});
}

TEST_F(PlayerControllerTest, TwoFingersAStillFingerOrAFingerOverTheInterfaceMoveNothing) {
    queue->FingerDown(0, {300, 600});
    queue->FingerDown(1, {100, 600});
    Frames(1);
    queue->FingerMove(0, {300, 500});
    queue->FingerMove(1, {100, 500});
    Frames(2);
    // Both fingers must be up before the drags below, or those would not be single-finger drags.
    queue->FingerUp(0, {300, 500});
    queue->FingerUp(1, {100, 500});
    Frames(1);
    EXPECT_EQ(Position(), kStart);

    Drag({{0, 0}, {0, 0}});
    EXPECT_EQ(Position(), kStart);

    // An interface over the screen above y 550.
    input.SetFingerOverUITest([this](int) { return input.GetTouch(0).position.y < 550; });
    // Starting from y 600, the finger ends at 540 and then 530, both under the 550 limit; the next
    // drag stops at 590.
    Drag({{0, -60}, {0, -10}});  // the first move ends over the interface, the second too
    EXPECT_EQ(Position(), kStart);
    Drag({{0, -10}});  // clear of it
    ExpectNear(Position(), kStart + Vec3{-0.2f, 0, 0});
}

// Five pixels are 0.1 units on each axis. In the first case x would go from -17.75 to -17.65, past
// -17.7, so the valid z part is dropped too and the position must match exactly.
TEST_F(PlayerControllerTest, AStepLeavingTheBoundsIsRefusedWhole) {
    const struct {
        Vec3 from;
        Vec2 move;
    } cases[] = {{{-17.75f, 1.31f, 6.54f}, {-5, 5}},   // past +x, with a sideways part that must not slide
                 {{-29.95f, 1.31f, 6.54f}, {5, -5}},   // past -x
                 {{-23.83f, 1.31f, 2.8f}, {5, -5}},    // past the low z edge
                 {{-23.83f, 1.31f, 10.3f}, {-5, 5}}};  // past the high z edge
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.x + c.from.z);
        carrier->transform().SetPosition(c.from);
        Drag({c.move});
        EXPECT_EQ(Position(), c.from);
    }
}

TEST_F(PlayerControllerTest, TheSameShareOfTheScreenMovesTheSameDistanceOnAnyScreen) {
    Vec3 moved[2];
    const int screens[2][2] = {{750, 1334}, {1080, 1920}};
    for (int i = 0; i < 2; ++i) {
        Build(screens[i][0], screens[i][1]);
        const float w = static_cast<float>(screens[i][0]), h = static_cast<float>(screens[i][1]);
        // On the narrow screen 1% of the width is 7.5 pixels; on the wide one it is 10.8, which
        // the 750/1080 scale brings back to 7.5.
        Drag({{0.01f * w, -0.005f * h}}, {0.5f * w, 0.5f * h});
        moved[i] = Position() - kStart;
    }
    // Guards against two carriers that both stood still passing as equal; the expected x travel is
    // about 0.133.
    EXPECT_GT(std::abs(moved[0].x), 0.1f);
    ExpectNear(moved[1], moved[0]);
}

TEST_F(PlayerControllerTest, TheRollerOnlyTravelsTowardsMinusXAndNeverTurns) {
    // Set after the fixture has built the controller, so the flag has to take effect on an
    // existing one.
    settings().setValue("stage3_blk", true);
    const engine::Quat facing = carrier->transform().rotation();
    Drag({{10, 0}, {-10, 0}, {0, 10}});  // sideways and up the screen
    EXPECT_EQ(Position(), kStart);
    Drag({{10, -10}});  // down and right: only the downward part counts
    ExpectNear(Position(), kStart + Vec3{-0.2f, 0, 0});
    EXPECT_EQ(carrier->transform().rotation(), facing);
}

TEST_F(PlayerControllerTest, ScreenScalesAreTakenWhenCreated) {
    Build(1080, 1920);
    EXPECT_FLOAT_EQ(controller->ScaleXInternal, 750.f / 1080.f);
    EXPECT_FLOAT_EQ(controller->ScaleYInternal, 1334.f / 1920.f);
    // The sum of both sides, 1080 + 1920.
    EXPECT_EQ(controller->screen_widthheight, 3000);
    EXPECT_EQ(controller->ClickableMask, 1 << GameLayers::kDirtyObject);
}

}  // namespace
