/*
 * Describes the mesh for the physics world, searching for a MeshFilter only when the collider has
 * no mesh of its own.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_filter.h"

namespace engine {

ColliderShape MeshCollider::Shape() const {
    const MeshFilter* filter = sharedMesh ? nullptr : GetComponent<MeshFilter>();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = filter ? filter->sharedMesh() : sharedMesh;
    s.meshRevision = s.mesh ? s.mesh->revision : 0;
    return s;
}

}  // namespace engine
