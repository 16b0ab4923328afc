/*
 * Checks that Destroy, for an object or a single component, takes effect only when the frame ends.
 * Handles are the probe: they test true while their target exists and false after the Step that
 * removes it, so the tests can look on both sides of that moment without touching a removed
 * object.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/spy.h"

using engine::Engine;
using engine::GameObject;
using engine::Handle;
using testing_support::HookLog;
using testing_support::Spy;

TEST(Destruction, TakesEffectAtTheEndOfTheFrame) {
    struct Killer : engine::Component {
        Handle<GameObject> target;
        bool sawTargetAfterDestroy = false;
        void Update() override {
            // An absent handle must not be dereferenced, and the target is gone once the first
            // Step is over.
            if (!target) return;
            engine().Destroy(*target);
            // Read in the same Update as the Destroy call, so true means the removal is still
            // pending.
            sawTargetAfterDestroy = static_cast<bool>(target);
        }
    };
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& victim = scene.CreateObject("victim");
    victim.AddComponent<Spy>(log, "v");
    auto& child = victim.CreateChild("child");
    Handle<GameObject> childHandle = child.handle();
    auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
    killer.target = victim.handle();

    e.Step(1.f / 60);
    EXPECT_TRUE(killer.sawTargetAfterDestroy);  // still there within the frame
    EXPECT_FALSE(killer.target);                // absent afterwards
    EXPECT_FALSE(childHandle);                  // with its children
    // The killer is the one root left; the child hung under the victim and was never a root.
    EXPECT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(log.lines.back(), "v.OnDestroy");
}

TEST(Destruction, ComponentAloneLeavesItsObject) {
    HookLog log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& obj = scene.CreateObject("a");
    auto& spy = obj.AddComponent<Spy>(log, "a");
    auto h = spy.handle<Spy>();
    e.Destroy(spy);
    EXPECT_TRUE(h);
    e.Step(1.f / 60);
    EXPECT_FALSE(h);
    EXPECT_EQ(obj.GetComponent<Spy>(), nullptr);
    EXPECT_FALSE(obj.IsDestroyed());
}

TEST(Destruction, HandleOfAnObjectDestroyedTwiceStaysAbsent) {
    Engine e;
    auto& scene = e.CreateScene("test");
    auto& obj = scene.CreateObject("a");
    auto h = obj.handle();
    e.Destroy(obj);
    // Still a valid reference, since no Step has run between the two calls.
    e.Destroy(obj);
    e.Step(1.f / 60);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
}
