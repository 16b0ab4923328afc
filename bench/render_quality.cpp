// One drawn frame of the game scene (bench/game_frame.h) at each render-pipeline quality. On
// llvmpipe the numbers show what each pass costs relative to the others rather than a phone's
// frame time; only the renderer runs in the timed loop, and glFinish makes each frame's drawing
// count in full.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/game_frame.h"
#include "engine/graphics/render_pipeline.h"

namespace {

using engine::RenderPipelineSettings;

void BM_GameSceneFrame(benchmark::State& state, RenderPipelineSettings settings) {
    bench::GameFrame frame;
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
