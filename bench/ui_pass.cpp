// One frame of interface work on the HUD-sized tree of bench/hud.h: layout, a hit test and the draw list,
// with a fake glyph source so only our own code is measured. Reports time per frame and the quads a frame
// draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/hud.h"
#include "engine/core/engine.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/ui/reference_space.h"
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

struct Hud {
    Hud() {
        input.AddSource(fingers);
        bench::BuildHud(scene);
        engine.Step(1.f / 60);
    }

    engine::Engine engine;
    engine::Input& input = engine.AddSystem<engine::Input>();
    engine::UiEventSystem& events = engine.AddSystem<engine::UiEventSystem>(engine);
    std::shared_ptr<engine::FingerQueue> fingers = std::make_shared<engine::FingerQueue>();
    engine::Scene& scene = engine.CreateScene("Game");
    FixedGlyphs glyphs;
};

std::size_t CountElements(const GameObject& o) {
    std::size_t n = 1;
    for (const auto& c : o.children()) n += CountElements(*c);
    return n;
}

// Layout, one hit test and the draw list: the interface's share of a drawn frame.
void BM_UiPass(benchmark::State& state) {
    Hud hud;
    std::vector<engine::UiQuad> quads;
    const engine::Vec2 button = engine::ReferenceToScreen({380, 1280});
    for (auto _ : state) {
        benchmark::DoNotOptimize(hud.events.RaycastGraphic(button));
        engine::BuildUiDrawList(hud.engine, hud.glyphs, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    state.counters["elements"] = static_cast<double>(CountElements(*hud.scene.roots().front()) - 1);
}
BENCHMARK(BM_UiPass);

// The same with a finger held on a button, delivered through a whole engine frame.
void BM_UiFrameWithAHeldFinger(benchmark::State& state) {
    Hud hud;
    std::vector<engine::UiQuad> quads;
    hud.fingers->FingerDown(0, engine::ReferenceToScreen({380, 1280}));
    for (auto _ : state) {
        hud.engine.Step(1.f / 60);
        engine::BuildUiDrawList(hud.engine, hud.glyphs, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_UiFrameWithAHeldFinger);

}  // namespace

BENCHMARK_MAIN();
