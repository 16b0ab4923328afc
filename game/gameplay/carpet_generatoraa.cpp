/*
 * Builds a grid mesh once at creation and attaches it, with its material, to the component's own
 * object. Awake starts Generate, which takes the finished mesh from BuildGrid and adds the filter
 * and the renderer.
 */
#include "game/gameplay/carpet_generatoraa.h"

#include <cstdint>

namespace Tarnwick::Ondrell::Generator {

void CarpetGeneratoraa::Awake() {
    StartSequence(Generate());
}

engine::Sequence CarpetGeneratoraa::Generate() {
    engine::MeshPtr mesh = BuildGrid();
    gameObject().AddComponent<engine::MeshFilter>(mesh);
    gameObject().AddComponent<engine::MeshRenderer>(CarpetMaterial);
    // Makes this function a coroutine; the mesh is complete before the wait, so no work is spread
    // over frames.
    co_await engine::WaitFrame{};
}

engine::MeshPtr CarpetGeneratoraa::BuildGrid() const {
    const int X = CarpetSize.x, Y = CarpetSize.y;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "carpet_grid";
    for (int row = 0; row <= Y; ++row)
        for (int column = 0; column <= X; ++column) {
            // Cells share their corners, so a row has X + 1 vertices: with X = 4, vertex 10 is row
            // 2, column 0.
            const int n = row * (X + 1) + column;
            // Every tenth vertex stands out of the plane.
            const float z = n % 10 == 0 ? 5.f : 0.f;
            mesh->vertices.emplace_back(static_cast<float>(column), static_cast<float>(row), z);
            mesh->uv.emplace_back(static_cast<float>(column) / X, static_cast<float>(row) / Y);
        }
    for (int row = 0; row < Y; ++row)
        for (int column = 0; column < X; ++column) {
            const auto v = static_cast<std::uint32_t>(row * (X + 1) + column);
            const auto w = static_cast<std::uint32_t>(X);
            // Two triangles with the same winding, so both face one way: with X = 2, cell 0 gives
            // 0, 3, 1 and 1, 3, 4.
            mesh->triangles.insert(mesh->triangles.end(), {v, v + w + 1, v + 1, v + 1, v + w + 1, v + w + 2});
        }
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace Tarnwick::Ondrell::Generator
