/*
 * Converts between world space and screen pixels. Both directions combine the same view and
 * projection matrices, so a point projected to the screen and a ray cast back through that pixel
 * agree. Matrices are rebuilt on every call from the transform, the lens fields and the screen
 * size.
 */
#include "engine/graphics/camera.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Camera* Camera::Main(const Engine& engine) {
    Camera* main = nullptr;
    engine.ForEachLive<Camera>([&](Camera& c) {
        // The walk does not stop at a match, so the null test is what keeps the first one.
        if (!main && c.gameObject().CompareTag(kMainCameraTag)) main = &c;
    });
    return main;
}

int Camera::pixelWidth() const {
    return Application::ScreenWidth();
}
int Camera::pixelHeight() const {
    return Application::ScreenHeight();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Mat4 Camera::ViewMatrix() const {
    // The engine's forward is +z; OpenGL's view space looks down −z, hence the flip.
    const Transform& t = transform();
    Mat4 flipZ = Mat4::TRS({}, Quat::Identity(), {1, 1, -1});
    // Built with unit scale so the object's own scale cannot distort the view. A point 5 units
    // ahead is at local z 5 and ends at view z -5.
    return flipZ * Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Mat4 clipToWorld = (ProjectionMatrix() * ViewMatrix()).Inverse();
    // Pixels map to -1 to 1: on a screen 1000 wide, x = 250 gives -0.5.
    float nx = 2 * screen.x / pixelWidth() - 1;
    float ny = 2 * screen.y / pixelHeight() - 1;
    Vec3 nearPoint = clipToWorld.MultiplyPoint({nx, ny, -1});
    Vec3 farPoint = clipToWorld.MultiplyPoint({nx, ny, 1});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Mat4 view = ViewMatrix();
    Vec4 clip = (ProjectionMatrix() * view).Multiply({world.x, world.y, world.z, 1});
    // Behind the camera w is negative and the divide mirrors x and y, so check the sign of z
    // before using them.
    float sx = (clip.x / clip.w + 1) * 0.5f * pixelWidth();
    float sy = (clip.y / clip.w + 1) * 0.5f * pixelHeight();
    return {sx, sy, -view.MultiplyPoint(world).z};
}

}  // namespace engine
