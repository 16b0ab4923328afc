#pragma once
// Where a ray met a collider.
#include "engine/math/vector.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // the collider hit; valid until it is destroyed
    Vec3 point;                    // the hit point, in world space
    Vec3 normal;                   // surface normal at the hit, facing the ray's origin
    float distance = 0;            // from the ray's origin to the hit point
    Vec2 textureCoord;             // interpolated vertex UV on a MeshCollider; (0, 0) on other colliders
    int triangleIndex =
        -1;  // the hit triangle of a MeshCollider (index / 3 into Mesh::triangles); -1 otherwise
};

}  // namespace engine
