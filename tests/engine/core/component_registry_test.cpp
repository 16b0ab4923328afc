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
    ~Noted() override { log->Add(name, "freed"); }
    void Update() override { log->Add(name, "Update"); }
    HookLog* log;
    std::string name;
};

struct Other : engine::Component {};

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

    killer.kill = [&] { e.DestroyImmediate(victim); };
    e.Step(kFrame);
    EXPECT_EQ(log.lines, (Lines{"after.Update", "victim.freed"}));

    log.lines.clear();
    killer.kill = [&] { e.LoadScene(1); };  // unloads the scene the killer is in, mid-walk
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
        kept = n.shared_from_this();
    }
    kept.reset();
    EXPECT_EQ(log.lines, (Lines{"a.freed"}));
}
