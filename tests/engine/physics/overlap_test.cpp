/*
 * Queries Physics::OverlapSphere and compares the names of the colliders found with the expected
 * set. The first test varies the layer mask over a fixed arrangement of boxes and a sphere; the
 * second asks the same question before and after stepping the engine, so that a falling body
 * enters the queried region.
 */
#include <algorithm>

#include "engine/core/layers.h"
#include "tests/engine/physics/physics_fixture.h"

using engine::Physics;
using engine::Vec3;
using testing_support::PhysicsTest;

using OverlapSphere = PhysicsTest;

namespace {
std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> names;
    for (auto* c : colliders) names.push_back(c->gameObject().name);
    // Sorted so that the comparisons don't depend on the order in which the query returns
    // colliders; expected lists must be alphabetical too.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST_F(OverlapSphere, FindsWhatTouchesTheSphereOnTheMasksLayers) {
    const int pieces = 10, other = 11;
    Box("piece inside", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f}, pieces);
    Box("piece at the rim", {1.05f, 0, 0}, {0.2f, 0.2f, 0.2f}, pieces);  // reaches in by 0.05
    // Its nearest face is at z = 1.3 - 0.1 = 1.2, beyond the radius of 1.
    Box("piece outside", {0, 0, 1.3f}, {0.2f, 0.2f, 0.2f}, pieces);
    auto& ball = scene.CreateObject("ball on another layer");
    ball.SetLayer(other);
    // The ball's surface comes within 0.8 - 0.3 = 0.5 of the centre, well inside.
    ball.transform().SetPosition({0, 0.8f, 0});
    ball.AddComponent<engine::SphereCollider>(Vec3{}, 0.3f);

    struct Case {
        engine::LayerMask mask;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {engine::Layers::Bit(pieces), {"piece at the rim", "piece inside"}},
        {engine::Layers::Bit(other), {"ball on another layer"}},
        {engine::kAllLayers, {"ball on another layer", "piece at the rim", "piece inside"}},
        {engine::Layers::Bit(0), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Physics::OverlapSphere(engine, {0, 0, 0}, 1, c.mask)), c.expected)
            << "mask " << c.mask;
}

TEST_F(OverlapSphere, FindsDynamicBodiesAndAMeshWhereTheyAreNow) {
    auto& piece = Box("piece", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
    Falling(piece);
    scene.CreateObject("sheet").AddComponent<engine::MeshCollider>(Quad());
    // The sphere spans y from -0.3 to 0.7. The sheet lies at 0, while the piece's underside is
    // still at 2.9.
    EXPECT_EQ(Names(Physics::OverlapSphere(engine, {0, 0.2f, 0}, 0.5f)), (std::vector<std::string>{"sheet"}));
    Frames(60);  // the piece falls onto the sheet
    // At rest on the sheet the piece is centred near y = 0.1, inside the same sphere.
    EXPECT_EQ(Names(Physics::OverlapSphere(engine, {0, 0.2f, 0}, 0.5f)),
              (std::vector<std::string>{"piece", "sheet"}));
}
