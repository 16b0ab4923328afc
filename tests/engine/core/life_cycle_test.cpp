#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/engine/core/spy.h"
#include "tests/support/frame_step.h"

using engine::Engine;
using testing_support::HookLog;
using testing_support::Spy;
using Lines = std::vector<std::string>;

namespace {
using testing_support::kFrame;
}

TEST(LifeCycle, HooksRunInFrameOrder) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& obj = scene.CreateObject("a");
    obj.AddComponent<Spy>(log, "a");
    EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable"}));

    log.lines.clear();
    e.Step(0.02f);  // exactly one physics step
    EXPECT_EQ(log.lines, (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.OnEndOfFrame"}));

    log.lines.clear();
    e.SetApplicationPaused(true);
    e.SetApplicationFocus(false);
    e.Destroy(obj);
    EXPECT_EQ(log.lines, (Lines{"a.Pause", "a.FocusLost"}));  // destruction waits for the frame's end
    e.Step(kFrame);
    EXPECT_EQ(log.lines.back(), "a.OnDestroy");
    EXPECT_EQ(log.lines[log.lines.size() - 2], "a.OnDisable");
}

TEST(LifeCycle, InactiveObjectWakesWhenActivated) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    auto& child = parent.CreateChild("child");
    child.AddComponent<Spy>(log, "c");
    EXPECT_TRUE(log.lines.empty());
    e.Step(kFrame);
    EXPECT_TRUE(log.lines.empty());

    parent.SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"c.Awake", "c.OnEnable"}));
    log.lines.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"c.OnDisable", "c.OnEnable"}));  // Awake only once
}

namespace {
// Hides its own object as soon as it wakes, as a component that waits for something does.
class HidesAtAwake : public engine::Cloneable<HidesAtAwake> {
public:
    void Awake() override { gameObject().SetActive(false); }
};
}  // namespace

TEST(LifeCycle, AnObjectHiddenWhileWakingStopsWakingUntilShown) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& parent = scene.CreateObject("parent");
    parent.SetActive(false);  // built switched off, so the whole object wakes at once
    auto& obj = parent.CreateChild("a");
    obj.AddComponent<Spy>(log, "before");
    obj.AddComponent<HidesAtAwake>();
    obj.AddComponent<Spy>(log, "after");
    parent.SetActive(true);
    e.Step(kFrame);
    // The spy woken before the hiding is disabled with its object; the one after it never wakes.
    EXPECT_EQ(log.lines, (Lines{"before.Awake", "before.OnEnable", "before.OnDisable"}));

    log.lines.clear();
    obj.SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"before.OnEnable", "after.Awake", "after.OnEnable"}));
}

TEST(LifeCycle, DisabledComponentSkipsUpdatesButWakes) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& spy = scene.CreateObject("a").AddComponent<Spy>(log, "a");
    spy.SetEnabled(false);
    log.lines.clear();
    e.Step(kFrame);
    EXPECT_TRUE(log.lines.empty());
    spy.SetEnabled(true);
    e.Step(0.02f);
    EXPECT_EQ(log.lines, (Lines{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.OnEndOfFrame"}));
}

// What an earlier component's Update shows or hides joins or leaves the rest of that frame's
// passes at once, frame after frame.
TEST(LifeCycle, WhatAnUpdateShowsOrHidesJoinsOrLeavesTheRestOfTheFrame) {
    struct Toggler : engine::Component {
        engine::GameObject* target = nullptr;
        void Update() override { target->SetActive(!target->activeSelf()); }
    };
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& toggler = scene.CreateObject("toggler").AddComponent<Toggler>();
    toggler.target = &scene.CreateObject("b");
    toggler.target->AddComponent<Spy>(log, "b");
    log.lines.clear();
    const Lines hidden = {"b.FixedUpdate", "b.OnDisable"};
    const Lines shown = {"b.OnEnable", "b.Update", "b.OnEndOfFrame"};
    for (int frame = 0; frame < 4; ++frame) {
        e.Step(0.02f);  // one physics step each
        Lines expected = frame % 2 ? shown : hidden;
        if (frame == 0) expected.insert(expected.begin(), "b.Start");
        EXPECT_EQ(log.lines, expected) << "frame " << frame;
        log.lines.clear();
    }
}

TEST(LifeCycle, PhysicsStepsFollowScaledTime) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    scene.CreateObject("a").AddComponent<Spy>(log, "a");
    auto fixedSteps = [&] { return std::count(log.lines.begin(), log.lines.end(), "a.FixedUpdate"); };

    for (int i = 0; i < 60; ++i) e.Step(kFrame);  // one second of play
    EXPECT_EQ(fixedSteps(), 50);

    log.lines.clear();
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) e.Step(kFrame);
    EXPECT_EQ(fixedSteps(), 0);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "a.Update"), 60);  // frames still run
}

TEST(LifeCycle, HookErrorsAreLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    scene.CreateObject("t").AddComponent<Thrower>();
    scene.CreateObject("a").AddComponent<Spy>(log, "a");
    engine::Log::Capture capture;
    e.Step(kFrame);
    EXPECT_EQ(capture.Lines(), (Lines{"boom"}));
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "a.Update"), log.lines.end());
}
