/*
 * Casts rays at boxes and quads and checks which collider is hit, where, and with what surface
 * data. Most tests build objects with the fixture, change a transform, layer, mesh or flag, and
 * query again without stepping the engine, so they pin down that queries see the present state of
 * the scene. Frames() is called just where a step matters, such as deferred destruction or a body
 * under gravity. Many rays start at y = 5 and point down, so the expected distance is 5 minus the
 * height of the surface.
 */
#include "engine/core/layers.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

using engine::MeshCollider;
using engine::Physics;
using engine::Quat;
using engine::RaycastHit;
using engine::Vec2;
using engine::Vec3;
using testing_support::PhysicsTest;

using Raycast = PhysicsTest;

TEST_F(Raycast, TextureCoordinateOfAMeshHitFollowsTheObjectsPlacement) {
    struct Case {
        const char* name;
        Vec3 position, euler, scale;
        Vec3 localPoint;  // where on the quad the ray lands
        Vec2 uv;
    };
    // The quad spans -1..1, so u = (x + 1) / 2 and v = (z + 1) / 2 in local space: (0.9, 0.2)
    // gives (0.95, 0.6). Placement must not alter this. The quad's diagonal runs along x = z, so
    // the first two points lie in different triangles.
    const Case cases[] = {
        {"quarter point", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-0.5f, 0, 0.5f}, {0.25f, 0.75f}},
        {"other triangle", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0.5f, 0, -0.8f}, {0.75f, 0.1f}},
        {"moved and scaled", {10, 1, -3}, {0, 0, 0}, {3, 1, 2}, {-0.5f, 0, 0.5f}, {0.25f, 0.75f}},
        {"turned and tilted", {-4, 2, 7}, {30, 90, 0}, {2, 1, 0.5f}, {0.9f, 0, 0.2f}, {0.95f, 0.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& o = scene.CreateObject(c.name);
        o.transform().SetPosition(c.position);
        o.transform().SetRotation(Quat::Euler(c.euler));
        o.transform().SetLocalScale(c.scale);
        auto& collider = o.AddComponent<MeshCollider>(Quad());
        const Vec3 target = o.transform().TransformPoint(c.localPoint);
        const Vec3 up = o.transform().up();

        RaycastHit hit;
        // Cast against the object's own up axis, not with RayDown, because a tilted quad doesn't
        // face the world's up. Starting 5 along the unit normal makes the distance 5 whatever the
        // scale.
        ASSERT_TRUE(Physics::Raycast(engine, target + up * 5, -up, hit, 10));
        EXPECT_EQ(hit.collider, &collider);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        EXPECT_NEAR(hit.distance, 5, 1e-3f);
        EXPECT_NEAR(Vec3::Distance(hit.point, target), 0, 1e-3f);
        EXPECT_GT(Vec3::Dot(hit.normal, up), 0.999f);
        EXPECT_TRUE(hit.triangleIndex == 0 || hit.triangleIndex == 1);
        // Removed before the next case; the first two quads occupy the same place and would hide
        // each other.
        engine.DestroyImmediate(o);
    }
}

TEST_F(Raycast, OtherCollidersHaveNoTextureCoordinateOrTriangle) {
    Box("box", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(RayDown({0.3f, 5, 0.2f}, hit));
    EXPECT_EQ(hit.textureCoord, (Vec2{0, 0}));
    // -1 marks a hit without a triangle, since 0 is a valid index.
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
}

TEST_F(Raycast, StopsAtMaxDistanceAndLeavesTheHitUntouchedOnAMiss) {
    scene.CreateObject("sheet").AddComponent<MeshCollider>(Quad());
    RaycastHit hit;
    // The sheet is 5 below the origin of the ray, so 4.9 stops just short and 5.1 just reaches it.
    EXPECT_FALSE(RayDown({0, 5, 0}, hit, 4.9f));
    // `hit` is still as constructed, which shows that the miss wrote nothing into it.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(RayDown({3, 5, 0}, hit, 10));  // beside the quad
    EXPECT_TRUE(RayDown({0, 5, 0}, hit, 5.1f));
    EXPECT_FALSE(Physics::Raycast(engine, {0, 5, 0}, Vec3::Up(), hit, 100));
}

TEST_F(Raycast, FiltersByTheLayerOfTheObjectAsItIsNow) {
    auto& upper = Box("upper", {0, 2, 0}, {1, 1, 1}, 8);
    auto& lower = Box("lower", {0, 0, 0}, {1, 1, 1}, 9);
    struct Case {
        engine::LayerMask mask;
        engine::GameObject* expected;
    };
    // The upper box hides the lower one, so whenever a mask admits both, the upper is expected.
    // The lower is reached only when the mask leaves the upper out.
    const Case cases[] = {
        {engine::kAllLayers, &upper},      {engine::Layers::Bit(8), &upper},
        {engine::Layers::Bit(9), &lower},  {engine::Layers::Bit(8) | engine::Layers::Bit(9), &upper},
        {engine::Layers::Bit(0), nullptr},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool found = RayDown({0, 5, 0}, hit, 10, c.mask);
        // `found` guards the dereference: after a miss hit.collider is null.
        EXPECT_EQ(found ? &hit.collider->gameObject() : nullptr, c.expected) << "mask " << c.mask;
    }
    // Moving an object to another layer takes it out of a mask at once.
    upper.SetLayer(0);
    RaycastHit hit;
    EXPECT_FALSE(RayDown({0, 5, 0}, hit, 10, engine::Layers::Bit(8)));
}

TEST_F(Raycast, AllHitsComeNearestFirstOncePerCollider) {
    // Created first although it is hit last, so creation order can't pass for distance order.
    Box("far", {0, -2, 0});
    Box("near", {0, 2, 0});
    scene.CreateObject("quad").AddComponent<MeshCollider>(Quad());
    // The point (0.1, 0.1) lies on the diagonal shared by the quad's two triangles, where a mesh
    // could be reported twice. The surfaces are met at distances 2.5, 5 and 6.5.
    auto hits = Physics::RaycastAll(engine, {0.1f, 5, 0.1f}, Vec3::Down(), 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "near");
    EXPECT_EQ(hits[1].collider->gameObject().name, "quad");
    EXPECT_EQ(hits[2].collider->gameObject().name, "far");
}

TEST_F(Raycast, SeesObjectsWhereGameCodePutThemWithoutWaitingForAStep) {
    auto& kinematic = Box("kinematic", {0, 0, 0});
    Falling(kinematic).isKinematic = true;
    auto& fixed = Box("static", {0, 0, 20});
    // One step puts both bodies into the simulation at their old places, so the moves below have
    // to override a state that already exists.
    Frames(1);

    kinematic.transform().SetPosition({5, 0, 0});
    fixed.transform().SetPosition({0, 0, -20});
    RaycastHit hit;
    // The kinematic box has left this spot; a hit would mean that the query used its old position.
    EXPECT_FALSE(RayDown({0, 5, 0}, hit));
    ASSERT_TRUE(RayDown({5, 5, 0}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &kinematic);
    ASSERT_TRUE(RayDown({0, 5, -20}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &fixed);

    // Gravity does not move a kinematic body.
    Frames(10);
    EXPECT_EQ(kinematic.transform().position(), (Vec3{5, 0, 0}));
    EXPECT_TRUE(RayDown({5, 5, 0}, hit));
}

TEST_F(Raycast, FollowsScaleAndColliderSettings) {
    auto& o = Box("box", {0, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(RayDown({1.5f, 5, 0}, hit));
    // The half width grows from 0.5 to 2, which brings x = 1.5 under the box; the height stays the
    // same.
    o.transform().SetLocalScale({4, 1, 1});
    ASSERT_TRUE(RayDown({1.5f, 5, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // The width is still 1 * 4 after scaling; the height of 3 raises the top from 0.5 to 1.5.
    o.GetComponent<engine::BoxCollider>()->size = {1, 3, 1};
    ASSERT_TRUE(RayDown({1.5f, 5, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(Raycast, DisabledDeactivatedAndDestroyedCollidersLeaveTheWorld) {
    auto& o = Box("box", {0, 0, 0});
    auto& collider = *o.GetComponent<engine::BoxCollider>();
    RaycastHit hit;
    // Switching the component and switching its object are separate ways out of the world. Both
    // take effect, and are undone, without a frame in between.
    collider.SetEnabled(false);
    EXPECT_FALSE(RayDown({0, 5, 0}, hit));
    collider.SetEnabled(true);
    EXPECT_TRUE(RayDown({0, 5, 0}, hit));
    o.SetActive(false);
    EXPECT_FALSE(RayDown({0, 5, 0}, hit));
    o.SetActive(true);
    EXPECT_TRUE(RayDown({0, 5, 0}, hit));

    engine.Destroy(o);
    EXPECT_TRUE(RayDown({0, 5, 0}, hit));  // destruction waits for the end of the frame
    Frames(1);
    EXPECT_FALSE(RayDown({0, 5, 0}, hit));
}

TEST_F(Raycast, AMeshColliderWithoutAMeshHitsNothingUntilItGetsOne) {
    auto& collider = scene.CreateObject("sheet").AddComponent<MeshCollider>();
    RaycastHit hit;
    EXPECT_FALSE(RayDown({0, 5, 0}, hit));
    collider.sharedMesh = Quad();
    EXPECT_TRUE(RayDown({0, 5, 0}, hit));
    // An edited mesh is rebuilt once its revision says so.
    for (auto& v : collider.sharedMesh->vertices) v.y = 1;
    // The vertices were edited in place behind the same mesh pointer, so the counter is what tells
    // the collider that its geometry is out of date.
    ++collider.sharedMesh->revision;
    ASSERT_TRUE(RayDown({0, 5, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

TEST_F(Raycast, AMeshColliderWithoutItsOwnMeshUsesTheObjectsMeshFilter) {
    auto& o = scene.CreateObject("sheet");
    auto& filter = o.AddComponent<engine::MeshFilter>();
    o.AddComponent<MeshCollider>();
    RaycastHit hit;
    // Neither the collider nor the filter has a mesh yet, which counts as a miss and not as an
    // error.
    EXPECT_FALSE(RayDown({0, 5, 0}, hit));
    filter.SetSharedMesh(Quad());
    ASSERT_TRUE(RayDown({0.5f, 5, 0.5f}, hit));
    // Local x = 0.5 gives u = (0.5 + 1) / 2 = 0.75, so the UVs come from the filter's mesh as
    // well.
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
}

TEST(RaycastWithoutColliders, FindsNothing) {
    engine::Engine e;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(e, {0, 5, 0}, Vec3::Down(), hit));
    EXPECT_TRUE(Physics::OverlapSphere(e, {}, 10).empty());
    // Queries on an engine without colliders answer empty and don't create the physics system as a
    // side effect.
    EXPECT_EQ(e.GetSystem<engine::PhysicsWorld>(), nullptr);
}
