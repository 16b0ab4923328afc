#pragma once
// Draws its object's MeshFilter mesh with a list of materials (one per submesh; this engine's
// meshes have one, so the first material is the one that counts).
//
// Materials are shared assets: template copies of a renderer draw the same material objects.
// material() gives this renderer its own copy on first use and draws that from then on, so
// changing it leaves every other user of the shared material alone. sharedMaterial() always
// returns what this renderer draws.
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/material.h"

namespace engine {

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
    // A copy draws the same materials but makes its own instance when it needs one.
    MeshRenderer(const MeshRenderer& o) : Cloneable(o), materials_(o.materials_) {}

    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(MaterialPtr material);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own copy of its first material, made on first use (a blank material
    // when it had none).
    const MaterialPtr& material();

private:
    std::vector<MaterialPtr> materials_;
    MaterialPtr instance_;  // the copy material() made, while it is still the one drawn
};

}  // namespace engine
