/*
 * Checks the flat grid mesh that the component builds as soon as its object becomes active: vertex
 * order, texture coordinates, triangle order and the raised vertices. Grid makes the object, and
 * the tests read the mesh back from its filter or count the running sequences.
 */
#include "game/gameplay/carpet_generatoraa.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using Tarnwick::Ondrell::Generator::CarpetGeneratoraa;
using GridBuilder = testing_support::GameplayTest;

// The size must be set before activation, because the mesh is built then. The material may be
// null.
CarpetGeneratoraa& Grid(engine::Scene& scene, int x, int y, engine::MaterialPtr material) {
    auto& o = scene.CreateObject("grid");
    o.SetActive(false);
    auto& g = o.AddComponent<CarpetGeneratoraa>();
    g.CarpetSize = {x, y};
    g.CarpetMaterial = std::move(material);
    o.SetActive(true);
    return g;
}

TEST_F(GridBuilder, TwoByOneCellsMakeSixVerticesWithTheFirstRaised) {
    auto material = std::make_shared<engine::Material>();
    CarpetGeneratoraa& g = Grid(scene, 2, 1, material);
    // Built at once when created, drawn with the given material on the component's own object.
    auto* filter = g.gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(g.gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
    const engine::Mesh& m = *filter->sharedMesh();
    EXPECT_EQ(m.vertices,
              (std::vector<engine::Vec3>{{0, 0, 5}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}));
    EXPECT_EQ(m.uv, (std::vector<engine::Vec2>{{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}, {0.5f, 1}, {1, 1}}));
    // With three vertices a row, the cell starting at n gives n, n+3, n+1 and n+1, n+3, n+4: for n
    // = 1 that is 1, 4, 2 and 2, 4, 5.
    EXPECT_EQ(m.triangles, (std::vector<std::uint32_t>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
    EXPECT_EQ(m.normals.size(), 6u);
}

TEST_F(GridBuilder, EveryVertexWhoseIndexIsAMultipleOfTenIsRaised) {
    const auto& m = *Grid(scene, 4, 4, nullptr).gameObject().GetComponent<engine::MeshFilter>()->sharedMesh();
    // 4 cells a side need 5 vertices a side, so indices 0, 10 and 20 are raised.
    ASSERT_EQ(m.vertices.size(), 25u);
    EXPECT_EQ(m.triangles.size(), 6u * 4 * 4);
    for (std::size_t n = 0; n < m.vertices.size(); ++n)
        EXPECT_EQ(m.vertices[n].z, n % 10 == 0 ? 5.f : 0.f) << n;
    EXPECT_EQ(m.vertices[12], (engine::Vec3{2, 2, 0}));  // row 2, column 2
}

TEST_F(GridBuilder, TheBuildingSequenceEndsAfterOneFrame) {
    Grid(scene, 1, 1, nullptr);
    // The mesh is already complete here, yet the sequence counts as running until a frame passes.
    EXPECT_EQ(engine.RunningSequenceCount(), 1u);
    Frames(1);
    EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

}  // namespace
