#pragma once
// An offscreen window at the reference size with the renderer, and a camera 10 units in front
// of the origin looking at it along +z, so a quad in the z = 0 plane faces it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace testing_support {

inline engine::SdlWindowSettings Offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return {};
}

// A square of side 2 round the origin in the z = 0 plane, uv (0,0) at its lower left.
inline engine::MeshPtr Quad() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

inline engine::TexturePtr Solid(engine::Color32 c, int w = 4, int h = 4) {
    return std::make_shared<engine::Texture>(w, h, c);
}

// Channels within `tolerance` of each other (alpha ignored: screenshots are opaque). Within is
// for counting pixels: Near writes its message for every pixel that is not near.
inline bool Within(engine::Color32 got, engine::Color32 want, int tolerance = 3) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

inline ::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want, int tolerance = 3) {
    if (Within(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << +got.r << "," << +got.g << "," << +got.b << ") want ("
                                         << +want.r << "," << +want.g << "," << +want.b << ")";
}

// Every pixel of a small square round (x, y) is near `want`.
inline ::testing::AssertionResult RegionNear(const engine::Screenshot& image, int x, int y,
                                             engine::Color32 want, int tolerance = 3, int radius = 3) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (auto r = Near(image.At(x + dx, y + dy), want, tolerance); !r)
                return r << " at " << x + dx << "," << y + dy;
    return ::testing::AssertionSuccess();
}

class RenderTest : public ::testing::Test {
protected:
    engine::SdlPlatform platform{Offscreen()};
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("render");
    engine::GlRenderer& renderer = engine.AddSystem<engine::GlRenderer>(engine, platform);
    engine::Camera& camera = MakeCamera();

    static constexpr engine::Color32 kBackground{48, 77, 120, 255};

    engine::Camera& MakeCamera() {
        auto& obj = scene.CreateObject("camera");
        obj.SetTag(engine::Camera::kMainCameraTag);
        obj.transform().SetPosition({0, 0, -10});
        auto& cam = obj.AddComponent<engine::Camera>();
        cam.backgroundColor = engine::Color::From32(kBackground);
        return cam;
    }

    engine::GameObject& AddQuad(engine::MaterialPtr material, engine::Vec3 position = {}) {
        auto& obj = scene.CreateObject("quad");
        obj.transform().SetPosition(position);
        obj.AddComponent<engine::MeshFilter>(Quad());
        obj.AddComponent<engine::MeshRenderer>(std::move(material));
        return obj;
    }

    static engine::MaterialPtr Unlit(engine::TexturePtr texture) {
        auto m = std::make_shared<engine::Material>();
        m->SetMainTexture(std::move(texture));
        return m;
    }

    // Screen pixel of a world point, through the camera.
    engine::Vec2 Screen(engine::Vec3 world) const {
        engine::Vec3 s = camera.WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Color32 PixelAt(const engine::Screenshot& image, engine::Vec3 world) const {
        engine::Vec2 s = Screen(world);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    engine::Screenshot Frame() {
        engine::RunFrameLoop(engine, platform, 1);
        return renderer.Capture();
    }
};

}  // namespace testing_support
