/*
 * Drops breakable objects onto a ground box and checks what has taken their place after sixty
 * frames. Each object hangs under its own `spot`, and its replacement is looked up under that same
 * parent, so destroying the spot clears away whichever of the two is left. One test uses a
 * hand-made vase to tell the floor from other ground, the other runs each kind of shipped model
 * and measures how its pieces spread.
 */
#include "game/gameplay/destroy_it.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/models.h"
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
    // Each offset lies 0.2 from the centre horizontally, below the 0.25 the test asks for, so
    // pieces that appear but are never pushed outwards fail it.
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

// Leaves height out, so that a piece which only falls does not count as having spread.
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
        // Away from the origin, and with the yaw below set on the vase rather than on its parent,
        // so a replacement that ignores the vase's own pose shows up in the position and angle
        // checks.
        spot.transform().SetPosition({1, 1.5f, 2});
        auto& vase = spot.CreateChild("vase");
        vase.transform().SetLocalEulerAngles({0, 30, 0});
        vase.AddComponent<engine::BoxCollider>(Vec3{0, 0.2f, 0}, Vec3{0.3f, 0.4f, 0.3f});
        vase.AddComponent<engine::Rigidbody>();
        vase.AddComponent<DestroyIt>().DestroyedTemplate = Broken();
        // The handle turns false once the object is destroyed, whereas the reference `vase` must
        // not be used after a break.
        auto whole = vase.handle();

        Frames(60);
        const bool breaks = std::string(groundTag) == "Floor";
        EXPECT_EQ(static_cast<bool>(whole), !breaks);
        GameObject* broken = spot.Find("vase_broken");
        // Fatal on a mismatch, because the block below dereferences `broken`.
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
        // Both must go before the next pass: a leftover "Floor" box would lie exactly where the
        // "Shelf" one is put.
        engine.DestroyImmediate(ground);
        engine.DestroyImmediate(spot);
    }
}

// The shipped broken versions turn each piece to face outwards; the push must still follow the
// piece's offset from the centre, so the pieces spread all round rather than slide off together.
TEST_F(DestroyItTest, ShippedPiecesScatterAllRoundTheBreakPoint) {
    auto& ground = scene.CreateObject("ground");
    ground.SetTag("Floor");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(Vec3{}, Vec3{40, 1, 40});
    for (int k = 0; k < content::kBreakableKinds; ++k) {
        const auto kind = static_cast<content::BreakableKind>(k);
        SCOPED_TRACE(k);
        auto& spot = scene.CreateObject("spot");
        spot.transform().SetPosition({0, 1.6f, 0});
        GameObject& whole = engine::Instantiate(*content::MakeBreakable(kind), spot);
        // A different yaw for each kind, 40, 105, 170 and so on, so the result does not hang on
        // one heading.
        whole.transform().SetLocalEulerAngles({0, 40.f + 65.f * static_cast<float>(k), 0});
        whole.AddComponent<DestroyIt>().DestroyedTemplate = content::MakeBroken(kind, GameLayers::kDestroyed);

        Frames(60);
        // An unbroken object would also be a single child; the name check two lines down tells the
        // two apart.
        ASSERT_EQ(spot.children().size(), 1u);
        GameObject& broken = *spot.children().front();
        ASSERT_NE(broken.name.find("_broken"), std::string::npos);
        const Vec3 centre = broken.transform().position();
        std::vector<float> angles;
        for (const auto& piece : broken.children()) {
            const Vec3 d = piece->transform().position() - centre;
            EXPECT_GT(Horizontal(d), 0.25f) << piece->name;
            angles.push_back(std::atan2(d.z, d.x) * 180.f / std::numbers::pi_v<float>);
        }
        // Must come before the gap search, since `front()` and `back()` need a non-empty list.
        ASSERT_GE(angles.size(), 4u);
        std::sort(angles.begin(), angles.end());
        // The gap across the ±180 degree seam, which the loop over sorted neighbours cannot see.
        // Angles of -135, -45, 45 and 135 give -135 + 360 - 135 = 90 here and 90 between
        // neighbours, under the limit of 360 / 4 + 40 = 130. Four pieces all within 60 degrees
        // would leave a gap of at least 300 and fail.
        float gap = angles.front() + 360.f - angles.back();
        for (std::size_t i = 1; i < angles.size(); ++i) gap = std::max(gap, angles[i] - angles[i - 1]);
        const float even = 360.f / static_cast<float>(angles.size());
        EXPECT_LT(gap, even + 40.f) << "the pieces leave in one direction rather than all round";
        engine.DestroyImmediate(spot);
    }
}

}  // namespace
