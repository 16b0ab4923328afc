#include "game/gameplay/destroy_it.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A broken version of three pieces round its centre, each with its own body.
std::shared_ptr<GameObject> Broken() {
    auto broken = GameObject::CreateTemplate("vase_broken");
    broken->SetLayer(GameLayers::kDestroyed);
    const Vec3 offsets[] = {{0.2f, 0.1f, 0}, {-0.2f, 0.1f, 0}, {0, 0.1f, 0.2f}};
    for (int i = 0; i < 3; ++i) {
        GameObject& piece = broken->CreateChild("piece" + std::to_string(i));
        piece.SetLayer(GameLayers::kDestroyed);
        piece.transform().SetLocalPosition(offsets[i]);
        piece.AddComponent<engine::BoxCollider>(Vec3{}, Vec3{0.1f, 0.1f, 0.1f});
        piece.AddComponent<engine::Rigidbody>().mass = 0.1f;
    }
    return broken;
}

float Horizontal(Vec3 v) {
    return std::hypot(v.x, v.z);
}

using DestroyItTest = testing_support::GameplayTest;

TEST_F(DestroyItTest, ABreakableBreaksOnTheFloorAndNowhereElse) {
    for (const char* groundTag : {"Floor", "Shelf"}) {
        SCOPED_TRACE(groundTag);
        auto& ground = scene.CreateObject("ground");
        ground.SetTag(groundTag);
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>(Vec3{}, Vec3{10, 1, 10});
        auto& spot = scene.CreateObject("spot");
        spot.transform().SetPosition({1, 1.5f, 2});
        auto& vase = spot.CreateChild("vase");
        vase.transform().SetLocalEulerAngles({0, 30, 0});
        vase.AddComponent<engine::BoxCollider>(Vec3{0, 0.2f, 0}, Vec3{0.3f, 0.4f, 0.3f});
        vase.AddComponent<engine::Rigidbody>();
        vase.AddComponent<DestroyIt>().DestroyedTemplate = Broken();
        auto whole = vase.handle();

        Frames(60);
        const bool breaks = std::string(groundTag) == "Floor";
        EXPECT_EQ(static_cast<bool>(whole), !breaks);
        GameObject* broken = spot.Find("vase_broken");
        ASSERT_EQ(broken != nullptr, breaks);
        if (breaks) {
            EXPECT_NEAR(broken->transform().position().x, 1, 0.01f);
            EXPECT_NEAR(broken->transform().position().z, 2, 0.01f);
            EXPECT_NEAR(broken->transform().eulerAngles().y, 30, 0.5f);
            ASSERT_EQ(broken->children().size(), 3u);
            for (const auto& piece : broken->children()) {
                EXPECT_EQ(piece->layer(), engine::Layers::NameToLayer("Destroyed"));
                // Pushed outwards along its offset, over the floor.
                EXPECT_GT(Horizontal(piece->transform().position() - Vec3{1, 0, 2}), 0.25f) << piece->name;
            }
        }
        engine.DestroyImmediate(ground);
        engine.DestroyImmediate(spot);
    }
}

}  // namespace
