/*
 * Computes the ground shadow of a small object made of parts and checks the ellipse's center, axes
 * and radii. The fixture builds a root with two child meshes whose bounds are known, and each test
 * turns the root or switches parts off before it asks for the shape. No frame is stepped: Shape
 * reads the transforms and renderers as they are at the call.
 */
#include "engine/graphics/blob_shadow.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

using engine::BlobShadow;
using engine::Vec3;

namespace {

void ExpectSamePoint(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A machine-like object: a root with no mesh of its own at (5, 1, 2), a body 1 wide, 1 high
// and 2 long standing on the root, and a small foot hanging 0.5 under it to the right.
class BlobShadowShapeTest : public ::testing::Test {
protected:
    // The order of these members matters: each initializer uses the ones above it, and Part needs
    // `root`.
    engine::Engine engine;
    engine::GameObject& root = engine.CreateScene("test").CreateObject("machine");
    BlobShadow& shadow = root.AddComponent<BlobShadow>();
    engine::GameObject& body = Part("body", {}, {-0.5f, 0, -1}, {0.5f, 1, 1});
    engine::GameObject& foot = Part("foot", {1, -0.5f, 0}, {-0.1f, 0, -0.1f}, {0.1f, 0.2f, 0.1f});

    // Runs after the parts are attached; they are placed relative to the root and so move with it.
    BlobShadowShapeTest() { root.transform().SetPosition({5, 1, 2}); }

    engine::GameObject& Part(const char* name, Vec3 at, Vec3 lo, Vec3 hi) {
        auto mesh = std::make_shared<engine::Mesh>();
        // Two opposite corners are enough, since these tests depend only on the mesh's extent.
        mesh->vertices = {lo, hi};
        auto& part = root.CreateChild(name);
        part.transform().SetLocalPosition(at);
        part.AddComponent<engine::MeshFilter>(mesh);
        part.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>());
        return part;
    }

    // The radius expected for a half size: widened by the spread factor, then by a default
    // shadow's margin.
    static float Radius(float halfSize) { return halfSize * BlobShadow::kSpread + BlobShadow{}.margin; }
};

TEST_F(BlobShadowShapeTest, CoversTheFootprintOfEveryPartAtTheLowestBase) {
    const auto shape = shadow.Shape();
    ASSERT_TRUE(shape);
    // x spans the body's -0.5 to the foot's 1.1; z the body's -1 to 1; the foot is lowest.
    ExpectSamePoint(shape->center, {5 + 0.3f, 0.5f, 2});
    ExpectSamePoint(shape->axisX, {1, 0, 0});
    ExpectSamePoint(shape->axisZ, {0, 0, 1});
    // Across, the parts span -0.5 to 1.1, so the middle is 0.3 and the half size 0.8. Lengthwise
    // they span -1 to 1.
    EXPECT_NEAR(shape->radii.x, Radius(0.8f), 1e-4f);
    EXPECT_NEAR(shape->radii.y, Radius(1), 1e-4f);
}

TEST_F(BlobShadowShapeTest, TurnsWithTheHeadingAndKeepsTheObjectsOwnProportions) {
    // A quarter turn takes the object's z axis to world x and its x axis to world -z.
    root.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    const auto shape = shadow.Shape();
    ASSERT_TRUE(shape);
    ExpectSamePoint(shape->axisZ, {1, 0, 0});
    ExpectSamePoint(shape->axisX, {0, 0, -1});
    ExpectSamePoint(shape->center, Vec3{5, 0.5f, 2} + shape->axisX * 0.3f);
    // The same radii as before the turn: the extent is measured along the object's own axes, not
    // the world's.
    EXPECT_NEAR(shape->radii.x, Radius(0.8f), 1e-4f);
    EXPECT_NEAR(shape->radii.y, Radius(1), 1e-4f);
}

TEST_F(BlobShadowShapeTest, AnObjectPointingStraightDownStillHasAHeading) {
    // Pointing straight down, the forward direction has no horizontal part to take a heading from.
    // The test accepts any heading that is level, of length 1 and square to the other axis.
    root.transform().SetRotation(engine::Quat::Euler(90, 0, 0));
    const auto shape = shadow.Shape();
    ASSERT_TRUE(shape);
    EXPECT_NEAR(shape->axisZ.Length(), 1, 1e-4f);
    EXPECT_NEAR(shape->axisZ.y, 0, 1e-4f);
    EXPECT_NEAR(Vec3::Dot(shape->axisX, shape->axisZ), 0, 1e-4f);
}

TEST_F(BlobShadowShapeTest, PartsThatDrawNothingDoNotCount) {
    foot.SetActive(false);
    auto shape = shadow.Shape();
    ASSERT_TRUE(shape);
    // Without the foot, the lowest base is the body's, at the root's height of 1, and the half
    // width is the body's 0.5.
    EXPECT_NEAR(shape->center.y, 1, 1e-4f);
    EXPECT_NEAR(shape->radii.x, Radius(0.5f), 1e-4f);

    body.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    // With the renderer off as well nothing is drawn, and the shape is empty rather than of zero
    // size.
    EXPECT_FALSE(shadow.Shape());
}

}  // namespace
