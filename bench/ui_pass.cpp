// One frame of interface work on the game's interface (bench/hud.h): layout, a hit test and the
// draw list, with a fake glyph source so only our own code is measured. Reports time per frame,
// the quads a frame draws and the interface objects shown. Each runs on the HUD (shown:0), with
// the completion popup (1) and with the settings window (2).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/hud.h"
#include "engine/core/engine.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event_system.h"

namespace {

using engine::GameObject;

class FixedGlyphs : public engine::GlyphSource {
public:
    const engine::Glyph& Find(char32_t cp, int px) override {
        const float p = static_cast<float>(px);
        glyph_ = {{static_cast<float>(cp % 64) / 64, 0, 1.f / 64, 1.f / 64},
                  {0.5f * p, 0.7f * p},
                  {0.05f * p, 0.7f * p},
                  0.6f * p};
        return glyph_;
    }
    float LineHeight(int px) override { return 1.2f * static_cast<float>(px); }
    float Ascent(int px) override { return 0.9f * static_cast<float>(px); }
    const engine::TexturePtr& Atlas() override { return atlas_; }

private:
    engine::Glyph glyph_;
    engine::TexturePtr atlas_ = std::make_shared<engine::Texture>(256, 256);
};

struct Interface {
    explicit Interface(const benchmark::State& state)
        : game(bench::BuildGameHud(engine, static_cast<bench::Shown>(state.range(0)))) {}

    engine::Engine engine;
    engine::Input& input = engine.AddSystem<engine::Input>();
    engine::UiEventSystem& events = engine.AddSystem<engine::UiEventSystem>(engine);
    std::shared_ptr<engine::FingerQueue> fingers = [this] {
        auto queue = std::make_shared<engine::FingerQueue>();
        input.AddSource(queue);
        return queue;
    }();
    bench::GameHud game;
    FixedGlyphs glyphs;
};

std::size_t CountShown(const GameObject& o) {
    if (!o.activeSelf()) return 0;
    std::size_t n = 1;
    for (const auto& c : o.children()) n += CountShown(*c);
    return n;
}

// Layout, one hit test and the draw list: the interface's share of a drawn frame.
void BM_UiPass(benchmark::State& state) {
    Interface ui(state);
    std::vector<engine::UiQuad> quads;
    const engine::Vec2 gear = ui.game.Gear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.events.RaycastGraphic(gear));
        engine::BuildUiDrawList(ui.engine, ui.glyphs, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    state.counters["shown"] = static_cast<double>(CountShown(ui.game.hud.level.CarpetUI->gameObject()));
}
BENCHMARK(BM_UiPass)->ArgName("shown")->DenseRange(0, 2);

// The same with a finger held on the gear, delivered through a whole engine frame.
void BM_UiFrameWithAHeldFinger(benchmark::State& state) {
    Interface ui(state);
    std::vector<engine::UiQuad> quads;
    ui.fingers->FingerDown(0, ui.game.Gear());
    for (auto _ : state) {
        ui.engine.Step(1.f / 60);
        engine::BuildUiDrawList(ui.engine, ui.glyphs, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_UiFrameWithAHeldFinger)->ArgName("shown")->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
