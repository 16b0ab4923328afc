// One drawn frame of the game scene (bench/game_frame.h) at each render-pipeline quality,
// against the same frame at Low in the same loop: the two alternate frame by frame, so both see
// the same load on the machine's cores (llvmpipe shares them with whatever else runs). On
// llvmpipe the numbers show what each pass costs next to the plain picture rather than a
// phone's frame time; glFinish makes each frame's drawing count in full. The iteration time is
// the quality's; `quality_ms`, `low_ms` and `over_low` are the means over the run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>

#include "bench/game_frame.h"
#include "engine/graphics/render_pipeline.h"

namespace {

using engine::RenderPipelineSettings;

// Seconds one frame at `settings` takes to draw, until the GL has finished it.
double Frame(bench::GameFrame& frame, const RenderPipelineSettings& settings) {
    engine::RenderPipeline::Use(settings);
    const auto start = std::chrono::steady_clock::now();
    frame.renderer->EndFrame();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GameSceneFrame(benchmark::State& state, RenderPipelineSettings settings) {
    bench::GameFrame frame;
    double quality = 0, low = 0;
    int shadows = 0;
    for (auto _ : state) {
        const double seconds = Frame(frame, settings);
        shadows = frame.renderer->blobShadowsDrawn();
        state.SetIterationTime(seconds);
        quality += seconds;
        low += Frame(frame, RenderPipelineSettings::Low());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["quality_ms"] = quality * 1e3 / frames;
    state.counters["low_ms"] = low * 1e3 / frames;
    state.counters["over_low"] = quality / low;
    state.counters["blob_shadows"] = shadows;
    engine::RenderPipeline::Use(RenderPipelineSettings::Low());
}

BENCHMARK_CAPTURE(BM_GameSceneFrame, Low, RenderPipelineSettings::Low())
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GameSceneFrame, Medium, RenderPipelineSettings::Medium())
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GameSceneFrame, High, RenderPipelineSettings::High())
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
