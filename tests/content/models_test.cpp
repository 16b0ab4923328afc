/*
 * Builds carpet meshes, a room, trash, breakables and machines through the content makers and
 * inspects the returned objects directly, without a scene or an engine step. Carpet meshes go
 * through one shared check that ties texture coordinates to vertex positions. The other tests walk
 * the objects' children and components for what physics and placement rely on: colliders, rigid
 * bodies, layers and heights.
 */
#include "content/models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/rooms.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Handed to the makers and then expected on the results, so the tests show that the argument is
// carried through.
constexpr int kPieceLayer = 9;

// Every vertex's texture coordinate lies in 0..1 and follows its place: u falls along x, v along z.
void ExpectCarpetSurface(const engine::Mesh& m, Vec2 size) {
    // Stops the helper before the loop indexes uv by vertex number. A failed ASSERT returns only
    // from this helper, so the calling test goes on.
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const Vec3 p = m.vertices[i];
        EXPECT_EQ(p.y, 0);
        // With size.x 12.5, a vertex at x = -6.25 gives u = 1 and one at x = 6.25 gives u = 0.
        // Note that size.y is the depth along z.
        EXPECT_NEAR(m.uv[i].x, 0.5f - p.x / size.x, 1e-5f);
        EXPECT_NEAR(m.uv[i].y, 0.5f - p.z / size.y, 1e-5f);
        EXPECT_GT(m.normals[i].y, 0.999f);
    }
    // The coordinate formula would also hold for a mesh smaller than asked for, so the full extent
    // is checked separately.
    EXPECT_NEAR(m.BoundsMax().x - m.BoundsMin().x, size.x, 1e-4f);
    EXPECT_NEAR(m.BoundsMax().z - m.BoundsMin().z, size.y, 1e-4f);
}

TEST(CarpetSurfaces, QuadAndOvalFaceUpWithCoordinatesOverTheirBounds) {
    const Vec2 size{12.5f, 8};
    ExpectCarpetSurface(*content::MakeCarpetQuad(size), size);
    const auto oval = content::MakeCarpetOval(size, 36);
    ExpectCarpetSurface(*oval, size);
    EXPECT_EQ(oval->triangles.size(), 3u * 36);
}

TEST(RoomModel, HasAFloorTaggedFloorWhoseColliderTopIsWhereThingsRest) {
    // The tile size of 2 over a floor 20 wide gives the 10 repeats expected at the first vertex.
    content::RoomArt art{"oak", std::make_shared<engine::Texture>(4, 4), 2, {0.8f, 0.8f, 0.7f, 1}};
    const auto room = content::MakeRoom(art, {.floorSize = {20, 10}, .floorTop = 0.1f});
    GameObject* floor = room->Find("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->CompareTag("Floor"));
    const auto* box = floor->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The top is the centre plus half the height, in the floor object's own space.
    EXPECT_NEAR(box->center.y + box->size.y / 2, 0.1f, 1e-6f);
    EXPECT_EQ(box->size.x, 20);
    // The floor texture repeats once per tile size.
    EXPECT_NEAR(floor->GetComponent<engine::MeshFilter>()->sharedMesh()->uv[0].x, 10, 1e-5f);
    EXPECT_EQ(room->GetComponentsInChildren<engine::MeshRenderer>().size(), 5u);
}

TEST(DebrisModels, TrashAndBrokenPiecesAreBodiesOnTheDebrisLayer) {
    // Casting the index covers every kind only while the enum's values run from 0 to kTrashKinds -
    // 1 without gaps.
    for (int k = 0; k < content::kTrashKinds; ++k) {
        SCOPED_TRACE(k);
        const auto trash = content::MakeTrash(static_cast<content::TrashKind>(k), kPieceLayer);
        EXPECT_EQ(trash->layer(), kPieceLayer);
        EXPECT_NE(trash->GetComponent<engine::Collider>(), nullptr);
        EXPECT_NE(trash->GetComponent<engine::Rigidbody>(), nullptr);
    }
    for (int k = 0; k < content::kBreakableKinds; ++k) {
        SCOPED_TRACE(k);
        const auto kind = static_cast<content::BreakableKind>(k);
        const auto whole = content::MakeBreakable(kind);
        EXPECT_NE(whole->GetComponent<engine::Collider>(), nullptr);
        EXPECT_TRUE(whole->GetComponent<engine::Rigidbody>()->useGravity);
        const auto broken = content::MakeBroken(kind, kPieceLayer);
        ASSERT_GE(broken->children().size(), 3u);
        // Each direct child needs its own body and collider, because the pieces move apart
        // separately once broken.
        for (const auto& piece : broken->children()) {
            EXPECT_EQ(piece->layer(), kPieceLayer);
            EXPECT_NE(piece->GetComponent<engine::Collider>(), nullptr);
            EXPECT_NE(piece->GetComponent<engine::Rigidbody>(), nullptr);
            // Off the centre (the scatter pushes along the offset) and above the ground.
            EXPECT_GT(std::hypot(piece->transform().localPosition().x, piece->transform().localPosition().z),
                      0.05f);
            EXPECT_GT(piece->transform().localPosition().y, 0);
        }
    }
}

TEST(MachineModels, StandOnTheGroundUpToTheGripWithoutColliders) {
    for (auto kind : {content::MachineKind::Vacuum, content::MachineKind::Scrubber,
                      content::MachineKind::Steamer, content::MachineKind::Roller}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto machine = content::MakeMachine(kind, {1, 0, 0, 1}, 1.2f);
        EXPECT_TRUE(machine->GetComponentsInChildren<engine::Collider>(true).empty());
        // The starting values lie far outside any model, so the first vertex replaces both.
        float low = 1e9f, high = -1e9f;
        for (const auto& part : machine->children()) {
            const auto& mesh = *part->GetComponent<engine::MeshFilter>()->sharedMesh();
            for (Vec3 v : mesh.vertices) {
                // Vertices are stored in their part's own space; transforming them makes the
                // extremes those of the assembled machine.
                const Vec3 p = part->transform().TransformPoint(v);
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
        }
        EXPECT_NEAR(low, 0, 0.01f);
        EXPECT_NEAR(high, 1.2f, 0.06f);
    }
}

}  // namespace
