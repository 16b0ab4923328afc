#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "tests/engine/core/spy.h"
#include "tests/support/frame_step.h"

using engine::Engine;
using engine::GameObject;
using testing_support::HookLog;
using Lines = std::vector<std::string>;

namespace {

using testing_support::kFrame;

// Logs its updates, and when it is freed.
struct Noted : engine::Component {
    Noted(HookLog& log, std::string name) : log(&log), name(std::move(name)) {}
    // Logged from the destructor rather than from a hook, so the line marks the moment the
    // component itself goes away.
    ~Noted() override { log->Add(name, "freed"); }
    void Update() override { log->Add(name, "Update"); }
    HookLog* log;
    std::string name;
};

struct Other : engine::Component {};

// Keeps the order in which ForEachLive visits, so comparing two lists checks order as well as
// membership.
std::vector<const Noted*> LiveNoted(const Engine& e) {
    std::vector<const Noted*> out;
    e.ForEachLive<Noted>([&](const Noted& n) { out.push_back(&n); });
    return out;
}

}  // namespace

// The frame walks its components through plain pointers: whatever a hook frees during the walk
// must stay in memory, and out of the walk, until the walk is over.
TEST(ComponentRegistry, WhatAHookFreesDuringAWalkIsFreedAfterIt) {
    struct Killer : engine::Component {
        std::function<void()> kill;
        void Update() override {
            // The member is emptied before the call, so the kill runs once, and the callable lives
            // in a temporary that stays valid even if it unloads this component's own scene.
            if (kill) std::exchange(kill, nullptr)();
        }
    };
    HookLog log;
    Engine e;
    e.RegisterScene(1, "next",
                    [&](engine::Scene& s) { s.CreateObject("new").AddComponent<Noted>(log, "new"); });
    auto& scene = e.CreateScene("test");
    auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
    GameObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Noted>(log, "victim");
    scene.CreateObject("after").AddComponent<Noted>(log, "after");

    // The killer was created first and so updates before the victim: no "victim.Update" appears,
    // "after" still gets its turn, and the free comes last.
    killer.kill = [&] { e.DestroyImmediate(victim); };
    e.Step(kFrame);
    EXPECT_EQ(log.lines, (Lines{"after.Update", "victim.freed"}));

    log.lines.clear();
    killer.kill = [&] { e.LoadScene(1); };  // unloads the scene the killer is in, mid-walk
    // "after" sits in the unloaded scene, so it is freed without another update; "new" gets its
    // first update only in the following Step.
    e.Step(kFrame);
    EXPECT_EQ(log.lines, (Lines{"after.freed"}));
    e.Step(kFrame);
    EXPECT_EQ(log.lines, (Lines{"after.freed", "new.Update"}));
}

TEST(ComponentRegistry, AKindsLiveComponentsFollowAdditionsDestructionsAndActivity) {
    HookLog log;
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& a = scene.CreateObject("a").AddComponent<Noted>(log, "a");
    scene.CreateObject("other").AddComponent<Other>();
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{&a}));

    auto& b = scene.CreateObject("b").AddComponent<Noted>(log, "b");
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{&a, &b}));

    e.Destroy(a.gameObject());
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{&a, &b})) << "until the frame ends";
    e.Step(kFrame);
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{&b}));

    auto& c = scene.CreateObject("c").AddComponent<Noted>(log, "c");
    b.gameObject().SetActive(false);
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{&c}));
    // b returns to its old place ahead of c, although c was listed while b was off: the order is
    // that of addition, not of activation.
    b.gameObject().SetActive(true);
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{&b, &c}));
}

// Components may outlive the engine that listed them (a test or a template holding one).
TEST(ComponentRegistry, AComponentFreedAfterItsEngineDoesNotCallBack) {
    HookLog log;
    std::shared_ptr<engine::Component> kept;
    {
        Engine e;
        auto& n = e.CreateScene("test").CreateObject("a").AddComponent<Noted>(log, "a");
        // Shared ownership carries the component past the engine's scope, so its destructor runs
        // at the reset below, with no engine left.
        kept = n.shared_from_this();
    }
    kept.reset();
    EXPECT_EQ(log.lines, (Lines{"a.freed"}));
}

// A walk of one kind sees the members it started with: one added inside it (by a walk of the
// same kind nested in it, or of a kind never asked for before) waits for the next walk, and
// the members stay right once the slots are closed up after a destruction.
TEST(ComponentRegistry, AKindsWalkKeepsItsMembersThroughNestedWalksAndClosingUp) {
    HookLog log;
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& a = scene.CreateObject("a").AddComponent<Noted>(log, "a");
    auto& b = scene.CreateObject("b").AddComponent<Noted>(log, "b");
    std::vector<const Noted*> outer;
    std::vector<std::vector<const Noted*>> inner;
    Noted* added = nullptr;
    e.ForEachLive<Noted>([&](const Noted& n) {
        outer.push_back(&n);
        if (added) return;
        added = &scene.CreateObject("c").AddComponent<Noted>(log, "c");
        scene.CreateObject("other").AddComponent<Other>();
        e.ForEachLive<Other>([](const Other&) {});
        inner.push_back(LiveNoted(e));
    });
    EXPECT_EQ(outer, (std::vector<const Noted*>{&a, &b}));
    EXPECT_EQ(inner, (std::vector<std::vector<const Noted*>>{{&a, &b, added}}));
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{&a, &b, added}));

    e.Destroy(a.gameObject());
    e.Step(kFrame);
    auto& d = scene.CreateObject("d").AddComponent<Noted>(log, "d");
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{&b, added, &d}));

    // Closed up twice before the kind is asked for again.
    e.Destroy(b.gameObject());
    e.Step(kFrame);
    e.Destroy(d.gameObject());
    e.Step(kFrame);
    EXPECT_EQ(LiveNoted(e), (std::vector<const Noted*>{added}));
}
