#pragma once
// The GL copies of engine meshes (vertex array, vertex and index buffers), sent again only when
// Mesh::revision changes. Buffers of meshes nobody holds any more are deleted by Collect.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/graphics/mesh.h"
#include "engine/platform/sdl/gl.h"

namespace engine {

class GlMeshes {
public:
    GlMeshes() = default;
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    // Draws `mesh`'s triangles with the program in use (attribute 0 position, 1 uv).
    void Draw(const MeshPtr& mesh);
    void Collect();

    // Times a mesh's arrays were sent to the GPU.
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        GLuint vao = 0, vertices = 0, indices = 0;
        std::uint64_t revision = 0;
        GLsizei indexCount = 0;
    };

    Entry& Prepare(const MeshPtr& mesh);
    void Upload(const Mesh& mesh, Entry& entry);
    static void Delete(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine
