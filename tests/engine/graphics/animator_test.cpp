/*
 * Plays animation clips through a small controller and checks the pose, the state and the events
 * that result. The fixture builds the clips and the controller, gives them to an Animator on one
 * object, and steps the engine in frames of 1/60 s. Play poses the object at once; later frames
 * advance the state's time, sample the tracks, fire the events passed and move on to the next
 * state. Expected values are worked out from the keys and the number of frames.
 */
#include "engine/graphics/animator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/support/frame_step.h"

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Vec3;

namespace {

using testing_support::kFrame;

// The tolerance takes up the rounding that adds up when many frame times are summed.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// A popup-like controller: an idle state, a one-second "Open" that grows and rises and then
// returns to idle, and a looping "Spin". Clip events write into `fired`.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto open = std::make_shared<AnimationClip>();
        open->scale = {{0, {0, 0, 0}}, {1, {2, 2, 2}}};
        // This track ends at half of the clip, whose length of one second comes from the scale
        // track.
        open->position = {{0, {0, 0, 0}}, {0.5f, {0, 4, 0}}};
        open->events = {{0, Record("open start")}, {0.5f, Record("open half")}};
        auto spin = std::make_shared<AnimationClip>();
        spin->loop = true;
        spin->eulerAngles = {{0, {0, 0, 0}}, {1, {0, 90, 0}}};
        spin->events = {{0.5f, Record("spin half")}};

        auto c = std::make_shared<AnimatorController>();
        c->name = "popup";
        // The first state added is the one an animator starts in. The last argument of "Open"
        // names the state that follows when its clip ends.
        c->AddState("Idle").AddState("Open", open, "Idle").AddState("Spin", spin);
        controller = c;
        auto& obj = e.CreateScene("test").CreateObject("popup");
        // The object in the engine's scene owns the component; the fixture keeps only a plain
        // pointer to it.
        animator = &obj.AddComponent<Animator>(controller);
    }
    // The text is captured by value because the handler outlives this call, and `this` is captured
    // so that it can reach `fired`. The object's name in each line tells which object the event
    // ran on.
    std::function<void(engine::GameObject&)> Record(std::string what) {
        return [this, what](engine::GameObject& obj) { fired.push_back(obj.name + ": " + what); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(kFrame);
    }
    engine::Transform& t() { return animator->transform(); }

    engine::Engine e;
    std::shared_ptr<const AnimatorController> controller;
    Animator* animator = nullptr;
    std::vector<std::string> fired;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndPlaysByName) {
    EXPECT_EQ(animator->currentState(), "Idle");
    Frames(3);
    EXPECT_EQ(t().localScale(), Vec3::One());  // a state without a clip poses nothing

    animator->Play("Open");
    EXPECT_TRUE(animator->IsInState("Open"));
    ExpectNear(t().localScale(), {0, 0, 0});  // posed at once
    // The event at time 0 fires within Play, before any frame.
    EXPECT_EQ(fired, (std::vector<std::string>{"popup: open start"}));
    EXPECT_THROW(animator->Play("Missing"), std::invalid_argument);
    // The failed Play left the running state alone.
    EXPECT_TRUE(animator->IsInState("Open"));
}

TEST_F(AnimatorTest, ClipPosesItsOwnTransformThenFollowsOnToItsNextState) {
    animator->Play("Open");
    Frames(15);  // 0.25 s
    // At 0.25 s the scale is a quarter of the way to 2, so 0.5. The position is halfway through
    // its shorter track, so 4 × 0.5 = 2.
    ExpectNear(t().localScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(t().localPosition(), {0, 2, 0});
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-3f);

    Frames(30);  // 0.75 s: the position track has ended and holds its last key
    ExpectNear(t().localPosition(), {0, 4, 0});
    ExpectNear(t().localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_EQ(fired, (std::vector<std::string>{"popup: open start", "popup: open half"}));

    // 61 frames in all, one past the clip's end, so that rounding can't leave it unfinished.
    Frames(16);
    EXPECT_EQ(animator->currentState(), "Idle");
    ExpectNear(t().localScale(), {2, 2, 2});  // the end pose stays
}

TEST_F(AnimatorTest, LoopingClipStartsOverAndFiresEachCycle) {
    animator->Play("Spin");
    Frames(100);  // 1⅔ s: the second cycle is two thirds through
    EXPECT_TRUE(animator->IsInState("Spin"));
    EXPECT_NEAR(animator->stateTime(), 2.f / 3.f, 1e-3f);
    // Two thirds of the 90 degrees. The event at 0.5 s has been passed twice by now, at 0.5 s and
    // at 1.5 s.
    EXPECT_NEAR(t().localRotation().EulerAngles().y, 60, 0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"popup: spin half", "popup: spin half"}));
}

TEST_F(AnimatorTest, PlayingAgainRestartsAndStoppedTimeHolds) {
    animator->Play("Open");
    Frames(30);
    animator->Play("Open");
    EXPECT_EQ(animator->stateTime(), 0);
    ExpectNear(t().localScale(), {0, 0, 0});

    // Set after the restart, so the time must stay at exactly 0 through the frames that follow.
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorTest, TemplateCopiesShareTheControllerAndStartOver) {
    // The first animator is busy in another state, so a copy that shared its state would not
    // report "Idle".
    animator->Play("Spin");
    auto tmpl = engine::GameObject::CreateTemplate("copy");
    tmpl->AddComponent<Animator>(controller);
    auto& copy = engine::Instantiate(*tmpl, *animator->gameObject().scene());
    auto* other = copy.GetComponent<Animator>();
    ASSERT_NE(other, nullptr);
    // The same controller object, not an equal copy of it.
    EXPECT_EQ(other->controller(), controller);
    EXPECT_EQ(other->currentState(), "Idle");

    other->Play("Open");
    EXPECT_TRUE(animator->IsInState("Spin"));  // each animator keeps its own state
}

}  // namespace
