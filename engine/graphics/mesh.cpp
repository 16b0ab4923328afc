/*
 * Derives normals and a local bounding box from the vertex arrays, scanning them afresh on each
 * call.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>

namespace engine {

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    // Leftover indices that do not complete a triangle are ignored.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        auto a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // The cross product is twice as long as the triangle's area, so summing before normalizing
        // gives larger triangles more weight.
        Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = n.Normalized();
    ++revision;
}

Vec3 Mesh::BoundsMin() const {
    // An empty mesh yields the zero vector, which looks like a real point, so callers test for
    // vertices first.
    if (vertices.empty()) return {};
    Vec3 m = vertices.front();
    for (const auto& v : vertices) m = {std::min(m.x, v.x), std::min(m.y, v.y), std::min(m.z, v.z)};
    return m;
}

Vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return {};
    Vec3 m = vertices.front();
    for (const auto& v : vertices) m = {std::max(m.x, v.x), std::max(m.y, v.y), std::max(m.z, v.z)};
    return m;
}

}  // namespace engine
