/*
 * Checks how a camera maps between world points and screen pixels in both directions, and which
 * camera counts as the main one. The mapping tests share a fixture whose camera looks straight
 * down from a height of 10, so a point's depth is simply 10 minus its y. The main camera test
 * builds its own scene and switches cameras off one after another.
 */
#include "engine/graphics/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/engine.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A camera 10 units above the origin looking straight down; the top of the screen faces +z.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is set by a static call rather than on the engine. Its centre is (375, 667),
        // which the expected values below rely on.
        engine::Application::SetScreenSize(750, 1334);
        auto& obj = e.CreateScene("test").CreateObject("camera");
        obj.transform().SetPosition({0, 10, 0});
        obj.transform().SetLocalEulerAngles({90, 0, 0});
        cam = &obj.AddComponent<Camera>();
    }
    engine::Engine e;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, ScreenCentreLooksAlongForward) {
    engine::Ray ray = cam->ScreenPointToRay({375, 667});
    ExpectNear(ray.direction, {0, -1, 0}, 1e-5f);
    // Rays start on the near plane, not at the camera itself.
    ExpectNear(ray.origin, {0, 10 - cam->nearClipPlane, 0}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {375, 667, 10}, 1e-3f);
}

TEST_F(CameraTest, EdgesOfTheViewMeetTheScreenEdges) {
    // At distance 10 a vertical field of view of 60° spans ±10·tan 30° around the centre.
    float half = 10 * std::tan(30.f * 3.14159265f / 180.f);
    // half is about 5.77. World +z maps to y = 1334, so screen y grows upwards from 0 at the
    // bottom edge.
    ExpectNear(cam->WorldToScreenPoint({0, 0, half}), {375, 1334, 10}, 0.05f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, -half}), {375, 0, 10}, 0.05f);
    ExpectNear(cam->WorldToScreenPoint({half * cam->aspect(), 0, 0}), {750, 667, 10}, 0.05f);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    const Vec3 points[] = {{0, 0, 0}, {2, 0, 3}, {-4, 1, -1}, {1.5f, 7, 0.5f}, {-3, -20, 8}};
    for (Vec3 p : points) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
        Vec3 s = cam->WorldToScreenPoint(p);
        // The z of a screen point is depth along the view axis, not straight distance: (2, 0, 3)
        // has depth 10 although it is about 10.6 away.
        EXPECT_NEAR(s.z, 10 - p.y, 1e-3f);
        engine::Ray ray = cam->ScreenPointToRay({s.x, s.y});
        // The ray through the point's screen position passes through the point.
        float along = Vec3::Dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 2e-3f);
    }
}

TEST(CameraMain, FirstLiveTaggedCameraInCreationOrder) {
    engine::Engine e;
    auto& scene = e.CreateScene("test");
    EXPECT_EQ(Camera::Main(e), nullptr);

    auto& untagged = scene.CreateObject("untagged").AddComponent<Camera>();
    auto& disabled = scene.CreateObject("disabled").AddComponent<Camera>();
    auto& first = scene.CreateObject("first").AddComponent<Camera>();
    auto& second = scene.CreateObject("second").AddComponent<Camera>();
    // The untagged camera was created before the others, so it would win if the tag were ignored;
    // the disabled one would win if only the tag counted.
    for (Camera* c : {&disabled, &first, &second}) c->gameObject().SetTag(Camera::kMainCameraTag);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::Main(e), &first);

    // Switching off the whole object rules its camera out just as disabling the component does.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(e), &second);
    (void)untagged;
}

}  // namespace
