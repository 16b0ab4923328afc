#pragma once
// The whole game scene in an offscreen window at the reference size, with a finger that taps
// through the input queue, for pictures of windows over the game: after the camera's
// stage-start bounce the game holds still (time scale 0), so that only the interface changes
// between two pictures. Regions are compared with a tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/ui_event_system.h"
#include "tests/engine/platform/render_fixture.h"
#include "tests/support/game_scene_boot.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// A panel's Back button, and the room below the carpet outside any panel.
inline constexpr engine::Vec2 kBack{375, 1221};
inline constexpr engine::Vec2 kFloor{25, 1300};

class WindowRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(1);
        engine.AddSystem<engine::Input>().AddSource(fingers);
        engine.AddSystem<engine::UiEventSystem>(engine);
        engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
        BootGameScene(engine);
        // As the app draws offscreen.
        renderer = &engine.AddSystem<engine::GlRenderer>(engine, platform, engine::GlyphAtlas::kDefaultFont,
                                                         engine::GlRenderer::Drawing::OnlyCapturedMadeAside);
        Frames(60);  // the camera's stage-start bounce is over
        // The game holds still, so that only the interface changes between the pictures.
        engine::Time::SetTimeScale(0);
    }

    void Frames(int n) { engine::RunFrameLoop(engine, platform, n); }
    void Tap(engine::Vec2 reference) {
        fingers->FingerDown(0, engine::ReferenceToScreen(reference));
        Frames(1);
        fingers->FingerUp(0, engine::ReferenceToScreen(reference));
        Frames(10);
    }
    static engine::Color32 At(const engine::Screenshot& image, engine::Vec2 reference) {
        const engine::Vec2 s = engine::ReferenceToScreen(reference);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static ::testing::AssertionResult RegionAt(const engine::Screenshot& image, engine::Vec2 reference,
                                               engine::Color32 want, int tolerance) {
        const engine::Vec2 s = engine::ReferenceToScreen(reference);
        return RegionNear(image, static_cast<int>(s.x), static_cast<int>(s.y), want, tolerance);
    }
    // Every pixel of a small square round `reference` in `image` is `scale` times its colour in
    // `before`, within `tolerance`.
    static ::testing::AssertionResult ScaledRegion(const engine::Screenshot& image,
                                                   const engine::Screenshot& before, engine::Vec2 reference,
                                                   float scale, int tolerance) {
        const engine::Vec2 s = engine::ReferenceToScreen(reference);
        for (int y = static_cast<int>(s.y) - 3; y <= static_cast<int>(s.y) + 3; ++y)
            for (int x = static_cast<int>(s.x) - 3; x <= static_cast<int>(s.x) + 3; ++x) {
                const engine::Color32 b = before.At(x, y);
                auto times = [&](std::uint8_t c) {
                    return static_cast<std::uint8_t>(std::lround(c * scale));
                };
                if (auto r = Near(image.At(x, y), {times(b.r), times(b.g), times(b.b), 255}, tolerance); !r)
                    return r << " at " << x << "," << y;
            }
        return ::testing::AssertionSuccess();
    }
    static void Keep(const engine::Screenshot& image, const std::string& name) {
        if (const char* keep = std::getenv("CARPET_KEEP_SHOTS"))
            engine::WritePng(image, std::string(keep) + "/" + name);
    }

    TempDataDir dir;
    engine::SdlPlatform platform{Offscreen()};
    engine::Engine engine;
    std::shared_ptr<engine::FingerQueue> fingers = std::make_shared<engine::FingerQueue>();
    engine::GlRenderer* renderer = nullptr;
};

}  // namespace testing_support
