#pragma once
// An interface scene on top of the settings registry with its defaults: an engine with Input,
// the interface's event system and sound, one canvas, and a finger that presses through the
// same input queue a mouse feeds. The engine goes before the registry does, so components that
// follow a variable let go of it while it still exists.
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/input/finger_queue.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/reference_space.h"
#include "engine/ui/ui_event_system.h"
#include "tests/support/settings_fixture.h"

namespace testing_support {

class InterfaceTest : public SettingsTest {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        SettingsTest::SetUp();
        settings().LoadDefaults();
    }
    void TearDown() override {
        engine_.reset();
        SettingsTest::TearDown();
    }

    // An object with an image at `r` (reference pixels, top left) under `parent` (the canvas).
    engine::GameObject& ImageAt(const std::string& name, engine::Rect r,
                                engine::GameObject* parent = nullptr) {
        auto& o = (parent ? *parent : canvas).CreateChild(name);
        o.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        o.AddComponent<engine::Image>();
        return o;
    }
    // The same with a Button on it.
    engine::GameObject& ButtonAt(const std::string& name, engine::Rect r) {
        auto& o = ImageAt(name, r);
        o.AddComponent<engine::Button>();
        return o;
    }
    static engine::Vec2 Centre(const engine::GameObject& o) {
        const engine::Rect r = o.GetComponent<engine::RectTransform>()->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Each finger event is followed by one frame; positions in reference pixels.
    void Down(engine::Vec2 at) {
        fingers->FingerDown(0, engine::ReferenceToScreen(at));
        Frames();
    }
    void Move(engine::Vec2 to) {
        fingers->FingerMove(0, engine::ReferenceToScreen(to));
        Frames();
    }
    void Up(engine::Vec2 at) {
        fingers->FingerUp(0, engine::ReferenceToScreen(at));
        Frames();
    }
    void Tap(engine::Vec2 at) {
        Down(at);
        Up(at);
    }
    void Tap(const engine::GameObject& o) { Tap(Centre(o)); }

private:
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();

protected:
    engine::Engine& engine = *engine_;
    engine::Input& input = engine.AddSystem<engine::Input>();
    engine::UiEventSystem& events = engine.AddSystem<engine::UiEventSystem>(engine);
    engine::AudioSystem& audio =
        engine.AddSystem<engine::AudioSystem>(engine, std::make_unique<engine::NullAudioDevice>());
    std::shared_ptr<engine::FingerQueue> fingers = [this] {
        auto queue = std::make_shared<engine::FingerQueue>();
        input.AddSource(queue);
        return queue;
    }();
    engine::Scene& scene = engine.CreateScene("ui");
    engine::GameObject& canvas = [this]() -> engine::GameObject& {
        auto& o = scene.CreateObject("Canvas");
        o.AddComponent<engine::Canvas>();
        return o;
    }();
};

}  // namespace testing_support
