/*
 * Turns a hit point on a mesh triangle into a texture coordinate by weighting the UVs of its three
 * corners.
 */
#include "engine/physics/mesh_hit.h"

#include <algorithm>

namespace engine {

Vec2 TextureCoordAt(const Mesh& mesh, int triangle, const Mat4& localToWorld, Vec3 worldPoint) {
    const std::size_t first = std::size_t(triangle) * 3;
    if (triangle < 0 || first + 2 >= mesh.triangles.size() || mesh.uv.size() != mesh.vertices.size())
        return {};
    const std::uint32_t i0 = mesh.triangles[first], i1 = mesh.triangles[first + 1],
                        i2 = mesh.triangles[first + 2];
    if (std::max({i0, i1, i2}) >= mesh.vertices.size()) return {};
    const Vec3 a = localToWorld.MultiplyPoint(mesh.vertices[i0]);
    const Vec3 e1 = localToWorld.MultiplyPoint(mesh.vertices[i1]) - a;
    const Vec3 e2 = localToWorld.MultiplyPoint(mesh.vertices[i2]) - a;
    const Vec3 p = worldPoint - a;
    // Barycentric weights by least squares on the triangle's plane.
    const float d11 = Vec3::Dot(e1, e1), d12 = Vec3::Dot(e1, e2), d22 = Vec3::Dot(e2, e2);
    const float dp1 = Vec3::Dot(p, e1), dp2 = Vec3::Dot(p, e2);
    // With e1 = (2, 0, 0), e2 = (0, 2, 0) and p = (1, 0.5, 0) this is 16, giving w1 = 0.5, w2 =
    // 0.25 and 0.25 left for the first corner.
    const float denominator = d11 * d22 - d12 * d12;
    // Edges that are parallel or of no length span no plane to solve on, so the first corner's UV
    // stands in.
    if (denominator == 0) return mesh.uv[i0];
    const float w1 = (d22 * dp1 - d12 * dp2) / denominator;
    const float w2 = (d11 * dp2 - d12 * dp1) / denominator;
    return mesh.uv[i0] * (1 - w1 - w2) + mesh.uv[i1] * w1 + mesh.uv[i2] * w2;
}

}  // namespace engine
