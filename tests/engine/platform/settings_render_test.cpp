// What a person sees of the settings screen over the game, drawn offscreen: a tap on the gear
// dims the game behind a panel with its switches and buttons in their colours, and Back gives
// the picture back as it was.
#include <gtest/gtest.h>

#include <cmath>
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

namespace {

using engine::Color32;
using engine::Vec2;

constexpr Vec2 kGear{680, 60};
constexpr Vec2 kBack{375, 1212};
constexpr Vec2 kFloor{25, 1300};  // the room below the carpet, outside the panel

class SettingsRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(1);
        engine.AddSystem<engine::Input>().AddSource(fingers);
        engine.AddSystem<engine::UiEventSystem>(engine);
        engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
        testing_support::BootGameScene(engine);
        renderer = &engine.AddSystem<engine::GlRenderer>(engine, platform);
        Frames(60);  // the camera's stage-start bounce is over
        // The game holds still, so that only the interface changes between the pictures.
        engine::Time::SetTimeScale(0);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    void Frames(int n) { engine::RunFrameLoop(engine, platform, n); }
    void Tap(Vec2 reference) {
        fingers->FingerDown(0, engine::ReferenceToScreen(reference));
        Frames(1);
        fingers->FingerUp(0, engine::ReferenceToScreen(reference));
        Frames(10);
    }
    static Color32 At(const engine::Screenshot& image, Vec2 reference) {
        const Vec2 s = engine::ReferenceToScreen(reference);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static ::testing::AssertionResult RegionAt(const engine::Screenshot& image, Vec2 reference, Color32 want,
                                               int tolerance) {
        const Vec2 s = engine::ReferenceToScreen(reference);
        return testing_support::RegionNear(image, static_cast<int>(s.x), static_cast<int>(s.y), want,
                                           tolerance);
    }
    // Every pixel of a small square round `reference` in `image` is `scale` times its colour in
    // `before`, within `tolerance`.
    static ::testing::AssertionResult ScaledRegion(const engine::Screenshot& image,
                                                   const engine::Screenshot& before, Vec2 reference,
                                                   float scale, int tolerance) {
        const Vec2 s = engine::ReferenceToScreen(reference);
        for (int y = static_cast<int>(s.y) - 3; y <= static_cast<int>(s.y) + 3; ++y)
            for (int x = static_cast<int>(s.x) - 3; x <= static_cast<int>(s.x) + 3; ++x) {
                const Color32 b = before.At(x, y);
                auto times = [&](std::uint8_t c) {
                    return static_cast<std::uint8_t>(std::lround(c * scale));
                };
                if (auto r = testing_support::Near(image.At(x, y), {times(b.r), times(b.g), times(b.b), 255},
                                                   tolerance);
                    !r)
                    return r << " at " << x << "," << y;
            }
        return ::testing::AssertionSuccess();
    }
    static void Keep(const engine::Screenshot& image, const std::string& name) {
        if (const char* keep = std::getenv("CARPET_KEEP_SHOTS"))
            engine::WritePng(image, std::string(keep) + "/" + name);
    }

    testing_support::TempDataDir dir;
    engine::SdlPlatform platform{testing_support::Offscreen()};
    engine::Engine engine;
    std::shared_ptr<engine::FingerQueue> fingers = std::make_shared<engine::FingerQueue>();
    engine::GlRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(SettingsRenderTest, TheGearOpensThePanelOverTheDimmedGameAndBackRemovesIt) {
    const engine::Screenshot closed = renderer->Capture();
    Tap(kGear);
    const engine::Screenshot open = renderer->Capture();
    Keep(closed, "closed.png");
    Keep(open, "open.png");

    // The panel's face, between the title and the first row.
    EXPECT_TRUE(RegionAt(open, {120, 265}, {33, 46, 77, 255}, 4));
    // The music switch is on: its green track, the white knob at its right end.
    EXPECT_TRUE(RegionAt(open, {530, 432}, {84, 214, 120, 255}, 3));
    EXPECT_TRUE(RegionAt(open, {630, 432}, {255, 255, 255, 255}, 3));
    // The Back button's face, beside its caption.
    EXPECT_TRUE(RegionAt(open, {250, 1212}, {255, 140, 41, 255}, 3));
    // The title's white letters are there, over the face.
    int white = 0;
    for (int y = 170; y < 250; ++y)
        for (int x = 240; x < 510; ++x)
            white += testing_support::Near(At(open, {float(x), float(y)}), {255, 255, 255, 255}, 8);
    EXPECT_GT(white, 500);
    // The game goes on behind the dim at 40 % of its brightness.
    EXPECT_TRUE(ScaledRegion(open, closed, kFloor, 0.4f, 3));

    Tap(kBack);
    const engine::Screenshot back = renderer->Capture();
    Keep(back, "back.png");
    EXPECT_TRUE(ScaledRegion(back, closed, kFloor, 1, 2));
    EXPECT_TRUE(ScaledRegion(back, closed, {250, 1212}, 1, 6)) << "the Back button is gone";
}
