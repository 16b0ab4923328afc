#include "engine/graphics/mesh_renderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
}

const MaterialPtr& MeshRenderer::material() {
    // A material set since the copy was made replaces the copy; it is shared again.
    if (!instance_ || sharedMaterial() != instance_) {
        MaterialPtr shared = sharedMaterial();
        instance_ = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        if (shared) instance_->name = shared->name + " (Instance)";
        SetSharedMaterial(instance_);
    }
    return instance_;
}

}  // namespace engine
