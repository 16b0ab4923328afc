#pragma once
// A game scene for gameplay tests: the settings registry with its defaults, the game's layers,
// an engine and one scene, stepped at 60 frames a second.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/gameplay/game_layers.h"
#include "tests/support/settings_fixture.h"

namespace testing_support {

class GameplayTest : public SettingsTest {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        SettingsTest::SetUp();
        settings().LoadDefaults();
        GameLayers::Define();
        engine::Random::Seed(7);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    // A template object drawn with a material of its own name.
    static std::shared_ptr<engine::GameObject> Drawn(const std::string& name) {
        auto t = engine::GameObject::CreateTemplate(name);
        auto material = std::make_shared<engine::Material>();
        material->name = name;
        t->AddComponent<engine::MeshRenderer>(material);
        return t;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("game");
};

}  // namespace testing_support
