// The world built from the shipped tuning: the carpet, its dirt layers, the carrier's ray, the
// roller's path, the bounds and the falling breakables must agree with each other.
#include <gtest/gtest.h>

#include "content/art.h"
#include "content/game_data.h"
#include "engine/core/layers.h"
#include "engine/graphics/blob_shadow.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/gameplay/cleaning_rules.h"
#include "game/scenes/world_builder.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::Vec3;

bool InsideBounds(const engine::Rect& a, float x, float z) {
    return a.x + a.width <= x && x <= a.x && a.y <= z && z <= a.y + a.height;
}

// The roller must be pushed from its start past its finish line without leaving the shipped
// bounds first, and is set down beside the square carpet, so its first sweep cleans nothing.
TEST(WorldGeometry, ShippedBoundsHoldTheRollersPath) {
    const content::GameData d = content::GameData::LoadDefault();
    const engine::Rect& a = d.machine.bounds;
    const Vec3 roller = CleaningRules::kRollerStart;
    EXPECT_TRUE(InsideBounds(a, roller.x, roller.z));
    EXPECT_GT(roller.x, d.carpets.square.center.x + d.carpets.square.size.x / 2);
    EXPECT_TRUE(InsideBounds(a, CleaningRules::kRollerFinishX - 0.1f, roller.z));
}

// Builds the complete world anew for each test, so a test may destroy or move its parts freely.
class WorldTest : public testing_support::GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Only the image sizes are cut down, to keep the build small; the other art options still
        // come from the game data.
        content::ArtOptions small = content::ArtOptionsFor(data);
        small.patternSize = small.dirtSize = small.floorSize = 32;
        small.maskSize = 50;
        world = Scenes::BuildWorld(scene, data, content::BuildContentArt(3, small));
    }

    // The dirt-layer object under a point of the carrier's height, as the cleaning ray sees it.
    const engine::RaycastHit* RayFrom(Vec3 at) {
        // The hit is static, so each call overwrites what earlier returned pointers refer to.
        // Finish checking one result before casting the next ray. A miss returns null.
        static engine::RaycastHit hit;
        const bool found = engine::Physics::Raycast(engine, at, Vec3::Down(), hit, CleaningRules::kRayLength,
                                                    engine::Layers::GetMask({"DirtyObject"}));
        return found ? &hit : nullptr;
    }

    content::GameData data = content::GameData::LoadDefault();
    Scenes::World world;
};

TEST_F(WorldTest, TheCarriersRayFindsTheFirstDirtLayerOverTheWholeBounds) {
    for (int level : {0, 2}) {  // a square and a rounded carpet
        SCOPED_TRACE(level);
        settings().setValue("player_carpet", level);
        const CarpetPackage p = world.level.Generator->CreateNewCarpet();
        EXPECT_EQ(p.isRounded, level == 2);
        const engine::RaycastHit* hit = RayFrom(world.level.CleanMachine->transform().position());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(&hit->collider->gameObject(), p.Stage1.get());
        EXPECT_NEAR(hit->point.y, 0.115f, 1e-4f);
        EXPECT_NEAR(hit->textureCoord.x, 0.5f, 0.01f);
        // Also where the bounds reach past the oval or the carpet, or a finished stage would not end.
        const engine::Rect a = world.player->a;
        for (Vec3 corner : {Vec3{a.x, 1.31f, a.y}, Vec3{a.x + a.width, 1.31f, a.y + a.height},
                            Vec3{a.x, 1.31f, a.y + a.height}, Vec3{a.x + a.width, 1.31f, a.y}}) {
            const engine::RaycastHit* atCorner = RayFrom(corner);
            ASSERT_NE(atCorner, nullptr) << corner.x << ", " << corner.z;
            EXPECT_EQ(&atCorner->collider->gameObject(), p.Stage1.get());
        }
        for (auto* o : {p.Carpet.get(), p.Stage1.get(), p.Stage2.get(), p.Stage3.get(), p.Room.get()})
            engine.DestroyImmediate(*o);
    }
}

TEST_F(WorldTest, TheRollerCrossesTheSquareCarpetAndFinishesOverItsFarEdge) {
    const CarpetPackage p = world.level.Generator->CreateNewCarpet();
    ASSERT_FALSE(p.isRounded);
    for (auto* o : {p.Stage1.get(), p.Stage2.get()}) engine.DestroyImmediate(*o);
    p.Stage3->SetActive(true);
    p.Stage3->transform().SetPosition({-23.83f, 0.115f, 6.54f});
    // Set down beside the carpet, the roller sweeps nothing until a short push brings it on.
    const Vec3 start = CleaningRules::kRollerStart;
    EXPECT_EQ(RayFrom(start), nullptr);
    const engine::RaycastHit* pushed = RayFrom(start - Vec3{0.25f, 0, 0});
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(&pushed->collider->gameObject(), p.Stage3.get());
    EXPECT_LT(pushed->textureCoord.x, 0.05f);
    const engine::RaycastHit* atFinish = RayFrom({CleaningRules::kRollerFinishX - 0.01f, start.y, start.z});
    ASSERT_NE(atFinish, nullptr);
    EXPECT_EQ(&atFinish->collider->gameObject(), p.Stage3.get());
    EXPECT_GT(atFinish->textureCoord.x, 0.95f);
    const engine::Rect a = world.player->a;
    EXPECT_LT(a.x + a.width, CleaningRules::kRollerFinishX);
    EXPECT_GT(a.x, start.x);
}

TEST_F(WorldTest, BreakablesFallOntoTheRoomFloorAndBreakIntoDebris) {
    world.level.Generator->CreateNewCarpet();
    world.level.Garbage->FillGarbages();
    ASSERT_EQ(world.level.Garbage->max_count, 27);
    Frames(90);
    int pieces = 0, whole = 0;
    for (const auto& o : world.level.Garbage->CurrentObjects)
        whole += o && o->parent()->CompareTag("Spot_Destroyable");
    for (auto* spot : engine.FindGameObjectsWithTag("Spot_Destroyable"))
        for (const auto& child : spot->children())
            for (const auto& piece : child->children())
                pieces += piece->layer() == GameLayers::kDestroyed && piece->transform().position().y < 0.5f;
    EXPECT_EQ(whole, 0);
    EXPECT_GE(pieces, 8);  // two broken objects of four or more pieces each
}

TEST_F(WorldTest, TheCameraLooksDownOnTheCarpetWithScreenUpAlongPlusX) {
    ASSERT_TRUE(world.camera);
    EXPECT_EQ(engine::Camera::Main(engine), world.camera.get());
    EXPECT_TRUE(world.cameraAnimator->HasState("StageComplete"));
    const Vec3 carpet = data.carpets.square.center;
    // In a screen point, z is the distance in front of the camera, so the positive check below
    // proves the carpet is not behind it.
    const Vec3 centre = world.camera->WorldToScreenPoint(carpet);
    const Vec3 ahead = world.camera->WorldToScreenPoint(carpet + Vec3{1, 0, 0});
    // Screen right is -z, the same mapping the controller uses for drags, so the carrier follows
    // the finger as the player sees it.
    const Vec3 right = world.camera->WorldToScreenPoint(carpet + Vec3{0, 0, -1});
    EXPECT_GT(centre.z, 0);
    EXPECT_GT(ahead.y, centre.y);
    EXPECT_GT(right.x, centre.x);
}

TEST_F(WorldTest, MachinesTrashAndBreakablesCastBlobShadowsAndTheCarpetDoesNot) {
    for (const auto& tool : world.level.Particles)
        EXPECT_NE(tool.Machine->GetComponent<engine::BlobShadow>(), nullptr);
    for (const auto& vacuum : world.vacuums) EXPECT_NE(vacuum->GetComponent<engine::BlobShadow>(), nullptr);
    for (const auto& t : world.level.Garbage->TrashTemplates)
        EXPECT_NE(t->GetComponent<engine::BlobShadow>(), nullptr);
    for (const auto& t : world.level.Garbage->DestroyableTemplates)
        EXPECT_NE(t->GetComponent<engine::BlobShadow>(), nullptr);
    const CarpetPackage p = world.level.Generator->CreateNewCarpet();
    for (auto* o : {p.Carpet.get(), p.Stage1.get(), p.Room.get()})
        EXPECT_TRUE(o->GetComponentsInChildren<engine::BlobShadow>(true).empty()) << o->name;
}

}  // namespace
