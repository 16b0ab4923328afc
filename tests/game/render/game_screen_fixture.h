#pragma once
// The whole game scene in an offscreen window at the reference size, as the app sets it up
// (input, the interface's pointer delivery, silent audio, the renderer drawing only the frames
// captured), with its level controller found and the built-in player at hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/ui_event_system.h"
#include "game/autoplay/autoplay.h"
#include "game/gameplay/carpet_management.h"
#include "tests/engine/platform/render_fixture.h"
#include "tests/support/game_scene_boot.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(1);
        engine.AddSystem<engine::Input>();
        engine.AddSystem<engine::UiEventSystem>(engine);
        engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
        testing_support::BootGameScene(engine);
        renderer = &engine.AddSystem<engine::GlRenderer>(engine, platform, engine::GlyphAtlas::kDefaultFont,
                                                         engine::GlRenderer::Drawing::OnlyCaptured);
        engine.ForEachLive<CarpetManagement>([&](CarpetManagement& c) { level = &c; });
        ASSERT_NE(level, nullptr);
    }

    // The built-in player plays while `going` answers true after a frame.
    void PlayWhile(const std::function<bool()>& going) {
        std::ostringstream progress;
        Autoplay(engine, platform, 1, progress, [&](long long) { return going(); });
    }
    // Plays until the first stage reads 99.5 %: the player's work is done and the two-second
    // finish has not yet brought the next layer up.
    void CleanFirstStage() {
        PlayWhile(
            [&] { return !(level->cleaner->GetStage() == 0 && level->cleaner->GetPercent() >= 0.995f); });
        ASSERT_EQ(level->cleaner->GetStage(), 0);
    }

    TempDataDir dir;
    engine::SdlPlatform platform{Offscreen()};
    engine::Engine engine;
    engine::GlRenderer* renderer = nullptr;
    CarpetManagement* level = nullptr;
};

}  // namespace testing_support
