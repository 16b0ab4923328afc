#pragma once
// The geometry a collider asks the physics world for, in its object's local space before scaling.
#include <cstdint>

#include "engine/graphics/mesh.h"
#include "engine/math/vector.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Mesh };
    Kind kind = Kind::Box;
    Vec3 center;                     // offset from the object's origin (box and sphere)
    Vec3 size{1, 1, 1};              // box edge lengths
    float radius = 0.5f;             // sphere radius
    MeshPtr mesh;                    // static triangle mesh; null or empty collides with nothing
    std::uint64_t meshRevision = 0;  // the mesh's revision when asked, so edits rebuild the body
    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
