// One drawn frame of the game scene (bench/game_frame.h) at each render-pipeline quality,
// against the same frame at Low in the same loop: the two alternate frame by frame, so both see
// the same load on the machine's cores (llvmpipe shares them with whatever else runs). On
// llvmpipe the numbers show what each pass costs next to the plain picture rather than a
// phone's frame time; glFinish makes each frame's drawing count in full. The iteration time is
// the quality's; `quality_ms`, `low_ms` and `over_low` are the means over the run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "bench/game_frame.h"
#include "engine/graphics/render_pipeline.h"

namespace {

using engine::RenderPipelineSettings;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Took {
    double wall, cpu;  // seconds
};

// What one frame at `settings` takes to draw, until the GL has finished it.
Took Frame(bench::GameFrame& frame, const RenderPipelineSettings& settings) {
    engine::RenderPipeline::Use(settings);
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds();
    frame.renderer->EndFrame();
    glFinish();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            CpuSeconds() - cpu};
}

void Alternate(benchmark::State& state, bench::GameFrame& frame, const RenderPipelineSettings& settings) {
    Took quality{0, 0}, low{0, 0};
    int shadows = 0;
    for (auto _ : state) {
        const Took q = Frame(frame, settings);
        shadows = frame.renderer->blobShadowsDrawn();
        state.SetIterationTime(q.wall);
        const Took l = Frame(frame, RenderPipelineSettings::Low());
        quality = {quality.wall + q.wall, quality.cpu + q.cpu};
        low = {low.wall + l.wall, low.cpu + l.cpu};
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["quality_ms"] = quality.wall * 1e3 / frames;
    state.counters["low_ms"] = low.wall * 1e3 / frames;
    state.counters["over_low"] = quality.wall / low.wall;
    state.counters["cpu_over_low"] = quality.cpu / low.cpu;
    state.counters["blob_shadows"] = shadows;
    engine::RenderPipeline::Use(RenderPipelineSettings::Low());
}

void BM_GameSceneFrame(benchmark::State& state, RenderPipelineSettings settings) {
    bench::GameFrame frame;
    Alternate(state, frame, settings);
}

void BM_WindowFrame(benchmark::State& state, RenderPipelineSettings settings) {
    std::unique_ptr<bench::GameFrame> frame;
    try {
        frame = std::make_unique<bench::GameFrame>(true);
    } catch (const std::runtime_error& e) {
        state.SkipWithError(e.what());
        return;
    }
    Alternate(state, *frame, settings);
}

// Every row alike: milliseconds by the loop's own clock, three repetitions, their aggregates.
void Timed(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_GameSceneFrame, Low, RenderPipelineSettings::Low())->Apply(Timed);
BENCHMARK_CAPTURE(BM_GameSceneFrame, Medium, RenderPipelineSettings::Medium())->Apply(Timed);
BENCHMARK_CAPTURE(BM_GameSceneFrame, High, RenderPipelineSettings::High())->Apply(Timed);
BENCHMARK_CAPTURE(BM_WindowFrame, Medium, RenderPipelineSettings::Medium())->Apply(Timed);
BENCHMARK_CAPTURE(BM_WindowFrame, High, RenderPipelineSettings::High())->Apply(Timed);

}  // namespace

BENCHMARK_MAIN();
