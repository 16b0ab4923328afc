// The game's interface (bench/hud.h) drawn by the window renderer, offscreen (Mesa llvmpipe here),
// with real glyphs from the atlas. Every iteration ends with glFinish, so the real time includes
// the software rasterising, not only the queueing; the CPU time is the calling thread's: our
// layout, hit test, draw list and batching plus the driver's submission. Reports the
// interface's GL draw calls and quads per frame.
//   BM_InterfacePass — the interface pass alone: layout, a hit test, the draw list, drawing; the
//                      HUD (shown:0), with the completion popup (1), with the settings window (2);
//   BM_Frame         — whole renderer frames, engine step included, with no interface (ui:0) as
//                      the baseline, then the same three (1, 2, 3).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "bench/hud.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/gl_render_target.h"
#include "engine/platform/sdl/gl_renderer.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/ui_layer.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event_system.h"

namespace {

engine::SdlWindowSettings Offscreen() {
    engine::SdlWindowSettings s;
    s.offscreen = true;
    return s;
}

// CPU time of the whole process from its creation to Report, per iteration.
class ProcessCpu {
public:
    void Report(benchmark::State& state) const {
        const double ms = 1e3 * static_cast<double>(std::clock() - start_) / CLOCKS_PER_SEC;
        state.counters["process_cpu_ms"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    }

private:
    std::clock_t start_ = std::clock();
};

// The pixels of a `width` x `height` target the quads cover, overlaps counted each time.
double PixelsCovered(const std::vector<engine::UiQuad>& quads, int width, int height) {
    double pixels = 0;
    for (const engine::UiQuad& q : quads) {
        const float w = std::min(q.screen.xMax(), static_cast<float>(width)) - std::max(q.screen.xMin(), 0.f);
        const float h =
            std::min(q.screen.yMax(), static_cast<float>(height)) - std::max(q.screen.yMin(), 0.f);
        if (w > 0 && h > 0) pixels += static_cast<double>(w) * h;
    }
    return pixels;
}

struct Window {
    engine::SdlPlatform platform{Offscreen()};
    engine::Engine engine;
    engine::Input& input = engine.AddSystem<engine::Input>();
    engine::UiEventSystem& events = engine.AddSystem<engine::UiEventSystem>(engine);
};

void BM_InterfacePass(benchmark::State& state) {
    Window w;
    const bench::GameHud hud = bench::BuildGameHud(w.engine, static_cast<bench::Shown>(state.range(0)));
    engine::UiLayer layer;
    engine::GlTextures textures;
    engine::GlRenderTarget target;
    const engine::PixelRect& v = w.platform.window()->viewport();
    target.Bind(v.Width(), v.Height());
    layer.Draw(w.engine, textures, target.width(), target.height());  // glyphs rasterised once
    const engine::Vec2 gear = hud.Gear();
    const ProcessCpu cpu;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.events.RaycastGraphic(gear));
        layer.Draw(w.engine, textures, target.width(), target.height());
        glFinish();
    }
    cpu.Report(state);
    state.counters["draw_calls"] = layer.drawCalls();
    state.counters["quads"] = layer.quadsDrawn();
    std::vector<engine::UiQuad> quads;
    engine::BuildUiDrawList(w.engine, layer.glyphs(), quads);
    state.counters["pixels"] = PixelsCovered(quads, target.width(), target.height());
}
BENCHMARK(BM_InterfacePass)->ArgName("shown")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Frame(benchmark::State& state) {
    Window w;
    auto& renderer = w.engine.AddSystem<engine::GlRenderer>(w.engine, w.platform);
    if (state.range(0) > 0) bench::BuildGameHud(w.engine, static_cast<bench::Shown>(state.range(0) - 1));
    engine::RunFrameLoop(w.engine, w.platform, 2);
    const ProcessCpu cpu;
    for (auto _ : state) {
        engine::RunFrameLoop(w.engine, w.platform, 1);
        glFinish();
    }
    cpu.Report(state);
    state.counters["ui_draw_calls"] = renderer.uiDrawCalls();
    state.counters["quads"] = renderer.ui().quadsDrawn();
}
BENCHMARK(BM_Frame)->ArgName("ui")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
