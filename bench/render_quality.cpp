// One drawn frame of the game scene at each render-pipeline quality, offscreen on this
// machine's GL (Mesa llvmpipe here: the CPU does the GPU's work, so the numbers show what each
// pass costs relative to the others rather than a phone's frame time). The scene is the first
// carpet a second after start, the machine on it among the trash; only the renderer runs in
// the timed loop, and glFinish makes each frame's drawing count in full.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/graphics/render_pipeline.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/ui/ui_event_system.h"
#include "game/config/settings.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_index.h"

namespace {

using engine::RenderPipelineSettings;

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

private:
    std::filesystem::path path_;
};

struct GameFrame {
    GameFrame() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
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

    DataDir dir;
    engine::SdlPlatform platform{engine::SdlWindowSettings{.offscreen = true}};
    engine::Engine engine;
    engine::GlRenderer* renderer = nullptr;
};

void BM_GameSceneFrame(benchmark::State& state, RenderPipelineSettings settings) {
    GameFrame frame;
    engine::RenderPipeline::Use(settings);
    for (auto _ : state) {
        frame.renderer->EndFrame();
        glFinish();
    }
    state.counters["blob_shadows"] = frame.renderer->blobShadowsDrawn();
    engine::RenderPipeline::Use(RenderPipelineSettings::Low());
}

BENCHMARK_CAPTURE(BM_GameSceneFrame, Low, RenderPipelineSettings::Low())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, Medium, RenderPipelineSettings::Medium())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, High, RenderPipelineSettings::High())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
