/*
 * Builds small physics scenes from boxes, runs them a fixed number of frames and compares
 * velocities and positions with values worked out by hand. Box makes the object and its collider;
 * Falling or Floating then adds a rigidbody, Floating with gravity off. One frame is one physics
 * step of kStep, so expected values are counted in steps, and forces and settings are given before
 * Frames and read back after it.
 */
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

using engine::ForceMode;
using engine::Quat;
using engine::Vec3;
using testing_support::PhysicsTest;

using RigidbodyTest = PhysicsTest;

namespace {
// The tolerance bounds each axis by itself, not the distance between the two points.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST_F(RigidbodyTest, TheWorldPullsDownwardsAtEarthGravity) {
    Box("floor", {0, 0, 0}, {10, 1, 10});
    ExpectNear(engine::PhysicsWorld::Of(engine).gravity(), {0, -9.81f, 0}, 1e-6f);
}

TEST_F(RigidbodyTest, ADynamicBodyWritesItsSimulatedPoseBackAfterEachStep) {
    auto& box = Box("box", {1, 5, 2});
    auto& rb = Falling(box);
    Frames(1);
    // One semi-implicit Euler step of gravity.
    ExpectNear(rb.velocity(), {0, -9.81f * kStep, 0}, 1e-4f);
    // Velocity is updated before position, so the first step already moves the box by the full
    // 9.81 * kStep * kStep, not half of it.
    ExpectNear(box.transform().position(), {1, 5 - 9.81f * kStep * kStep, 2}, 1e-5f);
    Frames(9);
    // Ten steps make 0.2 s. The exact formula drops the box 0.196, while velocity-first stepping
    // drops it 9.81 * 0.02 * 0.02 * 55 = 0.216, so the tolerance just covers the stepping error.
    EXPECT_NEAR(box.transform().position().y, 5 - 0.5f * 9.81f * 0.2f * 0.2f, 0.02f);
}

TEST_F(RigidbodyTest, AFallingBodyComesToRestOnAStaticBox) {
    Box("floor", {0, 0, 0}, {10, 1, 10});
    auto& box = Box("box", {0, 4, 0});
    auto& rb = Falling(box);
    // The fall of three units takes about 0.8 s; the remaining frames let the box settle.
    Frames(150);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);  // floor top 0.5 + half a box
    EXPECT_NEAR(rb.velocity().Length(), 0, 0.05f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnMeasure) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step of a 2 kg body pushed with 10 along x
    };
    // Mass divides only Force and Impulse, and the step length scales only Force and Acceleration.
    // With a step of 0.02 the speeds are 0.1, 0.2, 5 and 10, so no mode can pass for another.
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2 * kStep},
        {ForceMode::Acceleration, 10.f * kStep},
        {ForceMode::Impulse, 10.f / 2},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const auto& c : cases) {
        auto& rb = Floating(Box("body", {0, 0, 0}));
        rb.mass = 2;
        rb.AddForce({10, 0, 0}, c.mode);
        Frames(1);
        ExpectNear(rb.velocity(), {c.expectedSpeed, 0, 0}, 1e-4f);
        Frames(1);  // a force acts for one step only
        ExpectNear(rb.velocity(), {c.expectedSpeed, 0, 0}, 1e-4f);
        // The next case puts its body at the same spot, so this one must be gone at once or the
        // two would overlap and push each other. rb must not be used after this.
        engine.DestroyImmediate(rb.gameObject());
    }
}

TEST_F(RigidbodyTest, RelativeForceTurnsWithTheBody) {
    auto& body = Box("body", {0, 0, 0});
    body.transform().SetRotation(Quat::Euler(0, 90, 0));  // forward now points along +x
    auto& rb = Floating(body);
    rb.AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
    Frames(1);
    ExpectNear(rb.velocity(), {4, 0, 0}, 1e-4f);
    // AddForce works along world axes, so the turned body gains speed along z and keeps its
    // earlier speed along x.
    rb.AddForce({0, 0, 4}, ForceMode::VelocityChange);
    Frames(1);
    ExpectNear(rb.velocity(), {4, 0, 4}, 1e-4f);
    EXPECT_NEAR(body.transform().position().x, 4 * 2 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, SettingsTakeEffectAtTheNextStep) {
    auto& body = Box("body", {0, 10, 0});
    auto& rb = Falling(body);
    rb.useGravity = false;
    rb.SetVelocity({0, 0, 1});
    Frames(5);
    ExpectNear(rb.velocity(), {0, 0, 1}, 1e-4f);
    // The body already moves at 1 along z, so the freeze has to cancel existing motion as well as
    // block new motion.
    rb.constraints = engine::RigidbodyConstraints::FreezePositionZ;
    rb.useGravity = true;
    Frames(5);
    EXPECT_LT(rb.velocity().y, -0.4f);
    EXPECT_NEAR(rb.velocity().z, 0, 1e-4f);
    const float z = body.transform().position().z;
    Frames(5);
    EXPECT_NEAR(body.transform().position().z, z, 1e-5f);
    // Terminal speed is about 9.81 / 50 = 0.2; without drag, 30 more steps would add nearly 5.9.
    rb.drag = 50;
    Frames(30);
    EXPECT_GT(rb.velocity().y, -0.3f);  // heavy drag holds the fall near its terminal speed
}

TEST_F(RigidbodyTest, GameCodeCanPlaceADynamicBody) {
    auto& body = Box("body", {0, 10, 0});
    Falling(body);
    Frames(5);
    body.transform().SetPosition({3, 20, 0});
    Frames(1);
    EXPECT_NEAR(body.transform().position().x, 3, 1e-4f);
    // Six steps of falling give a speed near 1.18, or 0.024 in the last step. Had the simulated
    // pose overwritten the new position, y would still be near 10.
    EXPECT_NEAR(body.transform().position().y, 20, 0.05f);
}

TEST_F(RigidbodyTest, ATemplateCopyKeepsSettingsButNotMotion) {
    auto& original = Floating(Box("body", {0, 0, 0}));
    original.mass = 3;
    original.SetVelocity({1, 2, 3});
    original.AddForce({5, 0, 0});
    auto copy = std::static_pointer_cast<engine::Rigidbody>(original.Clone());
    EXPECT_EQ(copy->mass, 3);
    EXPECT_FALSE(copy->useGravity);
    EXPECT_EQ(copy->velocity(), (Vec3{}));
}

// The collider remembers which rigidbody moves it; adding, destroying or copying must still be seen.
TEST_F(RigidbodyTest, AColliderFollowsTheRigidbodiesJoiningAndLeavingItsObject) {
    auto& body = Box("body", {0, 10, 0});
    auto* collider = body.GetComponent<engine::Collider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    Frames(2);
    EXPECT_NEAR(body.transform().position().y, 10, 1e-6f) << "static until a rigidbody joins";

    auto& rb = Falling(body);
    // The collider has already answered null, so that answer must be dropped as soon as the
    // rigidbody is added, before a frame runs.
    EXPECT_EQ(collider->attachedRigidbody(), &rb);
    Frames(10);
    EXPECT_LT(body.transform().position().y, 9.99f);

    engine.Destroy(rb);
    Frames(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "a destroyed rigidbody moves nothing";
    const float y = body.transform().position().y;
    Frames(5);
    EXPECT_EQ(body.transform().position().y, y);

    auto& again = Falling(body);
    EXPECT_EQ(collider->attachedRigidbody(), &again);

    auto original = engine::GameObject::CreateTemplate("crate");
    original->AddComponent<engine::BoxCollider>(Vec3{}, Vec3{1, 1, 1});
    const auto& templateBody = original->AddComponent<engine::Rigidbody>();
    // Asking here gives the template's collider an answer to remember, which the copy below must
    // not inherit.
    EXPECT_EQ(original->GetComponent<engine::Collider>()->attachedRigidbody(), &templateBody);
    auto& copy = engine::Instantiate(*original, scene);
    EXPECT_EQ(copy.GetComponent<engine::Collider>()->attachedRigidbody(),
              copy.GetComponent<engine::Rigidbody>())
        << "a copy finds its own rigidbody, not the template's";
}
