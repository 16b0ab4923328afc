#pragma once
// A static triangle mesh. Ray hits on it carry the texture coordinate interpolated from the hit
// triangle's vertex UVs. A Rigidbody on the same object can only move it kinematically.
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    explicit MeshCollider(MeshPtr mesh) : sharedMesh(std::move(mesh)) {}

    // The mesh collided with; when null, the mesh of a MeshFilter on the same object. Bump the
    // mesh's revision after editing it. Without any mesh the collider hits nothing.
    MeshPtr sharedMesh;

    ColliderShape Shape() const override;
};

}  // namespace engine
