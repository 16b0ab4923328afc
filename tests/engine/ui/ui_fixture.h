#pragma once
// A scene with Input, the UiEventSystem and a finger to press with, plus helpers that build
// interface objects at given reference rects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_source.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/ui_event_system.h"
#include "tests/support/frame_step.h"

namespace ui_test {

using testing_support::kFrame;

// Every glyph is px/2 wide, its bitmap 0.4 px by 0.6 px sitting on the baseline one tenth of
// px in; lines are 1.2 px apart with the baseline px below the line's top.
class FakeGlyphs : public engine::GlyphSource {
public:
    const engine::Glyph& Find(char32_t cp, int px) override {
        requestedSizes.push_back(px);
        const float p = static_cast<float>(px);
        glyph_ = cp == U' ' ? engine::Glyph{{}, {}, {}, p / 2}
                            : engine::Glyph{{static_cast<float>(cp) / 1000.f, 0, 0.01f, 0.01f},
                                            {0.4f * p, 0.6f * p},
                                            {0.1f * p, 0.6f * p},
                                            p / 2};
        return glyph_;
    }
    float LineHeight(int px) override { return 1.2f * static_cast<float>(px); }
    float Ascent(int px) override { return static_cast<float>(px); }
    const engine::TexturePtr& Atlas() override { return atlas; }

    engine::TexturePtr atlas = std::make_shared<engine::Texture>(4, 4);
    std::vector<int> requestedSizes;

private:
    engine::Glyph glyph_;  // overwritten by every call, as a source that moves its glyphs would
};

class UiScene {
public:
    UiScene() { input.AddSource(fingers); }

    engine::GameObject& MakeCanvas(std::string name, int sortOrder = 0) {
        auto& o = scene.CreateObject(std::move(name));
        o.AddComponent<engine::Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A child placed at `r` (reference pixels, top left) inside its parent's rect.
    static engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Rect r) {
        auto& o = parent.CreateChild(std::move(name));
        o.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        return o;
    }
    static engine::GameObject& ImageChild(engine::GameObject& parent, std::string name, engine::Rect r) {
        auto& o = Child(parent, std::move(name), r);
        o.AddComponent<engine::Image>();
        return o;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    static engine::Vec2 Screen(engine::Vec2 reference) { return engine::ReferenceToScreen(reference); }
    void Down(engine::Vec2 at, int finger = 0) {
        fingers->FingerDown(finger, Screen(at));
        Frames();
    }
    void Move(engine::Vec2 to, int finger = 0) {
        fingers->FingerMove(finger, Screen(to));
        Frames();
    }
    void Up(engine::Vec2 at, int finger = 0) {
        fingers->FingerUp(finger, Screen(at));
        Frames();
    }
    void Tap(engine::Vec2 at) {
        Down(at);
        Up(at);
    }

    engine::Engine engine;
    engine::Input& input = engine.AddSystem<engine::Input>();
    engine::UiEventSystem& events = engine.AddSystem<engine::UiEventSystem>(engine);
    std::shared_ptr<engine::FingerQueue> fingers = std::make_shared<engine::FingerQueue>();
    engine::Scene& scene = engine.CreateScene("ui");
    FakeGlyphs glyphs;
};

class UiFixture : public ::testing::Test, public UiScene {};

}  // namespace ui_test
