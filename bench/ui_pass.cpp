// One frame of interface work on a HUD-sized tree (about 30 elements, a few texts of about 20
// glyphs): layout, a hit test and the draw list, with a fake glyph source so only our own code
// is measured. Reports time per frame and the quads a frame draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event_system.h"

namespace {

using engine::GameObject;
using engine::Rect;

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

GameObject& Element(GameObject& parent, const char* name, Rect r) {
    auto& o = parent.CreateChild(name);
    o.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    return o;
}

engine::Image& Picture(GameObject& parent, const char* name, Rect r) {
    return Element(parent, name, r).AddComponent<engine::Image>();
}

engine::Text& Label(GameObject& parent, const char* name, Rect r, std::string text, float size = 36) {
    auto& t = Element(parent, name, r).AddComponent<engine::Text>(std::move(text));
    t.fontSize = size;
    t.alignment = engine::HorizontalAlignment::Center;
    t.verticalAlignment = engine::VerticalAlignment::Middle;
    return t;
}

void ButtonWithLabel(GameObject& parent, const char* name, Rect r, const char* text) {
    auto& b = Picture(parent, name, r).gameObject();
    b.AddComponent<engine::Button>();
    Label(b, "Label", {0, 0, r.width, r.height}, text).raycastTarget = false;
}

struct Hud {
    Hud() {
        input.AddSource(fingers);
        auto coin = engine::Sprite::Create(std::make_shared<engine::Texture>(32, 32));
        engine::Text::SetDefaultSpriteSheet({coin});
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();

        GameObject& top = Picture(canvas, "TopBar", {0, 0, 750, 140}).gameObject();
        Label(top, "Level", {20, 20, 300, 60}, "LEVEL 12");
        Label(top, "Cash", {400, 20, 330, 60}, "<sprite=0> 1,250,000");
        ButtonWithLabel(top, "Button_Settings", {660, 80, 70, 50}, "...");
        ButtonWithLabel(top, "Button_Shop", {20, 80, 120, 50}, "SHOP");

        GameObject& bottom = Picture(canvas, "Hud", {0, 1144, 750, 190}).gameObject();
        Picture(bottom, "BarBack", {40, 26, 600, 56});
        auto& fill = Picture(bottom, "Fillbar", {45, 31, 590, 46});
        fill.filled = true;
        fill.fillAmount = 0.6f;
        auto& fill2 = Picture(bottom, "Fillbar2", {45, 31, 590, 46});
        fill2.filled = true;
        fill2.fillAmount = 0.6f;
        Picture(bottom, "StarImage", {650, 18, 72, 72});
        Label(bottom, "ProgressText", {560, 100, 150, 60}, "2/3");
        ButtonWithLabel(bottom, "Button_Skip", {275, 100, 200, 80}, "Next Stage");

        GameObject& popup = Picture(canvas, "Popup_Complete", {75, 300, 600, 700}).gameObject();
        Label(popup, "Title", {0, 30, 600, 80}, "Carpet complete! Well done", 44);
        for (int i = 0; i < 3; ++i) Picture(popup, "Star", {120.f + i * 130, 140, 100, 100});
        Label(popup, "Reward", {0, 280, 600, 70}, "<sprite=0> 12,500 earned today", 40).wrap = true;
        ButtonWithLabel(popup, "Button_Collect", {50, 560, 230, 90}, "Collect");
        ButtonWithLabel(popup, "Button_Collect5", {320, 560, 230, 90}, "Collect x5");
        ButtonWithLabel(popup, "Button_Close", {530, 10, 60, 60}, "X");
        Picture(canvas, "Banner", {0, 1234, 750, 100}).raycastTarget = false;
        auto& sound = Picture(popup, "Sound", {50, 420, 80, 80}).gameObject();
        auto& check = Picture(sound, "Check", {10, 10, 60, 60}).gameObject();
        sound.AddComponent<engine::Toggle>().graphic = check.handle();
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
