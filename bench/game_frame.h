#pragma once
// The game scene as the renderer benchmarks draw it: offscreen on this machine's GL (Mesa
// llvmpipe here: the CPU does the GPU's work), the first carpet a second after start, the
// machine on it among the trash, in a data folder of its own that is removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/ui_event_system.h"
#include "game/config/settings.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"

namespace bench {

class DataDir {
public:
    DataDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("carpet-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(path_ / "services");
        engine::Application::SetPersistentDataPath(path_.string());
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

private:
    std::filesystem::path path_;
};

struct GameFrame {
    // With `window`, in a window of the display DISPLAY names, each frame copied onto it (or
    // drawn into it) as a player's is; throws std::runtime_error when none can be opened.
    explicit GameFrame(bool window = false) : platform(Settings(window)) {
        engine::Random::Seed(3);
        engine.AddSystem<engine::Input>();
        engine.AddSystem<engine::UiEventSystem>(engine);
        engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
        Scenes::RegisterGame(engine);
        engine.Boot(Scenes::kGame);
        // A returning player's frame: the privacy popup was accepted on an earlier start.
        Tarnwick::Utils::Config::Settings::Instance().setValue("accepted_privacy", true);
        renderer = &engine.AddSystem<engine::GlRenderer>(engine, platform);
        engine::RunFrameLoop(engine, platform, 60);
    }

    static engine::SdlWindowSettings Settings(bool window) {
        if (window)
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return {.offscreen = !window};
    }

    DataDir dir;
    engine::SdlPlatform platform;
    engine::Engine engine;
    engine::GlRenderer* renderer = nullptr;
};

}  // namespace bench
