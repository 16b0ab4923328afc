#pragma once
// Texture coordinates of points on mesh triangles.
#include "engine/graphics/mesh.h"
#include "engine/math/matrix.h"

namespace engine {

// The UV at a world point on triangle `triangle` of a mesh placed by localToWorld, blended from
// the triangle's vertex UVs by the point's barycentric coordinates. (0, 0) when the mesh has no
// UVs or no such triangle.
Vec2 TextureCoordAt(const Mesh& mesh, int triangle, const Mat4& localToWorld, Vec3 worldPoint);

}  // namespace engine
