#pragma once
// Gives its object a mesh to draw (with a MeshRenderer) or to collide with (mesh colliders).
#include "engine/core/component.h"
#include "engine/graphics/mesh.h"

namespace engine {

class MeshFilter : public Cloneable<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : mesh_(std::move(mesh)) {}

    // The mesh asset itself: template copies share it, and editing it changes every user.
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

private:
    MeshPtr mesh_;
};

}  // namespace engine
