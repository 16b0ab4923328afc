/*
 * Plays a scripted finger into Input at the headless platform's fixed frame time and checks the
 * touches that come out. A ScriptedFinger is a source that follows either a list of timed points
 * or a function of time over a given duration. The touches are read from a TouchRecorder, whose
 * index is the frame number.
 */
#include "engine/input/scripted_finger.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/headless/headless_platform.h"
#include "tests/engine/input/touch_recorder.h"

using engine::Input;
using engine::ScriptedFinger;
using engine::TouchPhase;
using engine::Vec2;
using testing_support::TouchRecorder;
using Phases = std::vector<TouchPhase>;

namespace {

// Path times are written as multiples of this, so each point falls on a frame and the expected
// phases can be counted.
constexpr float kTick = engine::HeadlessPlatform::kFrameSeconds;

class ScriptedFingerTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = &e.AddSystem<Input>();
        recorder = &e.CreateScene("test").CreateObject("recorder").AddComponent<TouchRecorder>();
    }
    engine::Engine e;
    Input* input = nullptr;
    TouchRecorder* recorder = nullptr;
};

TEST_F(ScriptedFingerTest, PressesMovesHoldsAndLifts) {
    // Down at (100, 100), still for 3 frames, across 60 px in 3 frames, lifted 3 frames later.
    input->AddSource(std::make_shared<ScriptedFinger>(
        7, std::vector<ScriptedFinger::Point>{
               {0, {100, 100}}, {3 * kTick, {100, 100}}, {6 * kTick, {160, 100}}, {9 * kTick, {160, 100}}}));
    engine::RunHeadlessFrames(e, 12);

    using P = TouchPhase;
    // The point at 3 ticks is still (100, 100), so movement first shows in frame 4 and lasts
    // through 6.
    EXPECT_EQ(recorder->Phases(7), (Phases{P::Began, P::Stationary, P::Stationary, P::Stationary, P::Moved,
                                           P::Moved, P::Moved, P::Stationary, P::Stationary, P::Ended}));
    // Frame by frame the movement adds up to the path's, and the frame after the end is empty.
    Vec2 travelled{};
    for (std::size_t i = 0; i < 10; ++i) travelled += recorder->frames[i].at(0).deltaPosition;
    EXPECT_NEAR(travelled.x, 60, 1e-3f);
    // 60 px over 3 frames is 20 px in each.
    EXPECT_NEAR(recorder->frames[5].at(0).deltaPosition.x, 20, 1e-3f);
    EXPECT_EQ(recorder->frames[9].at(0).position, (Vec2{160, 100}));
    EXPECT_TRUE(recorder->frames[10].empty());
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(ScriptedFingerTest, DeltaTimeCountsFromTheTouchsLastChange) {
    // Still for 3 frames, then 10 px a frame for 2 frames, then lifted where it stopped.
    input->AddSource(std::make_shared<ScriptedFinger>(
        1, std::vector<ScriptedFinger::Point>{
               {0, {0, 0}}, {3 * kTick, {0, 0}}, {5 * kTick, {20, 0}}, {6 * kTick, {20, 0}}}));
    engine::RunHeadlessFrames(e, 8);

    // The call to at throws when a frame has no touch, so a finger lifted too early fails the test
    // clearly.
    auto touch = [&](int frame) { return recorder->frames[frame].at(0); };
    EXPECT_EQ(touch(0).deltaTime, 0);                   // Began
    EXPECT_NEAR(touch(2).deltaTime, 2 * kTick, 1e-5f);  // stationary since it began
    EXPECT_EQ(touch(4).phase, TouchPhase::Moved);
    EXPECT_NEAR(touch(4).deltaTime, 4 * kTick, 1e-5f);  // the first move counts from the press
    EXPECT_NEAR(touch(5).deltaTime, kTick, 1e-5f);      // the next from the previous move
    EXPECT_EQ(touch(6).phase, TouchPhase::Ended);
    // The lift is in frame 6 and the last move was in frame 5, one tick before.
    EXPECT_NEAR(touch(6).deltaTime, kTick, 1e-5f);
}

TEST_F(ScriptedFingerTest, FollowsAFunctionOfTimeWhileGameTimeIsStopped) {
    // The finger must not depend on scaled time, or it would never leave its first point here.
    engine::Time::SetTimeScale(0);
    input->AddSource(std::make_shared<ScriptedFinger>(2, 0.5f, [](float t) { return Vec2{t * 600, 50}; }));
    // Ten frames more than the path needs, so a finger that stayed down too long would add phases
    // to the 31.
    engine::RunHeadlessFrames(e, 40);

    Phases phases = recorder->Phases(2);
    ASSERT_EQ(phases.size(), 31u);  // down at 0, 29 moves, up at 0.5 s
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    // The function moves the finger by 600 / 60 = 10 px a frame, so no frame between the ends may
    // be Stationary.
    for (std::size_t i = 1; i + 1 < phases.size(); ++i) EXPECT_EQ(phases[i], TouchPhase::Moved) << i;
    // Frame 15 is at 0.25 s, and 0.25 x 600 = 150.
    EXPECT_NEAR(recorder->frames[15].at(0).position.x, 150, 1e-2f);
    EXPECT_NEAR(recorder->frames[30].at(0).position.x, 300, 1e-2f);
}

TEST(ScriptedFinger, RefusesPathsItCannotFollow) {
    using Points = std::vector<ScriptedFinger::Point>;
    EXPECT_THROW(ScriptedFinger(0, Points{}), std::invalid_argument);
    // Two points at the same time are refused: times have to increase along the path.
    EXPECT_THROW(ScriptedFinger(0, Points{{0, {}}, {0, {}}}), std::invalid_argument);
    EXPECT_THROW(ScriptedFinger(0, 1.f, nullptr), std::invalid_argument);
}

}  // namespace
