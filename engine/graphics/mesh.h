#pragma once
// Triangle meshes: positions, normals and texture coordinates per vertex, three indices per
// triangle (counter-clockwise seen from the front).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // one per vertex, or empty
    std::vector<Vec2> uv;       // one per vertex, or empty
    std::vector<std::uint32_t> triangles;
    // Bump after changing the arrays so renderers and colliders rebuild what they made from them.
    std::uint64_t revision = 0;

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
