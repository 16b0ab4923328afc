#pragma once
// A perspective view of the scene from its object's placement: it looks along the object's
// forward axis (+z) with its up axis up, and fills the whole screen. Screen points are in
// pixels with the origin at the bottom left, as touches are.
#include "engine/core/component.h"
#include "engine/graphics/ray.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace engine {

class Engine;

class Camera : public Cloneable<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first live camera, in creation order, whose object is tagged "MainCamera"; null
    // when there is none.
    static Camera* Main(const Engine& engine);

    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // what the screen is cleared to
    float fieldOfView = 60;                        // vertical, in degrees
    float nearClipPlane = 0.3f;                    // distances along the view axis
    float farClipPlane = 1000;

    // Width over height of the screen.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to view space: OpenGL's convention, the camera looking down −z.
    Mat4 ViewMatrix() const;
    // View space to clip space.
    Mat4 ProjectionMatrix() const;

    // The ray from the near plane through a screen point, pointing away from the camera.
    Ray ScreenPointToRay(Vec2 screen) const;
    // Screen pixels (x, y) of a world point; z is its distance in front of the camera along
    // the view axis (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
