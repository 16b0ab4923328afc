/*
 * Draws meshes from GPU copies looked up by the mesh's address. Each draw passes through Prepare,
 * which uploads when the mesh is new or its revision has moved, then issues one indexed call. The
 * weak owner in an entry tells whether the mesh still lives without keeping it alive; a dead
 * mesh's buffers stay until Collect, the destructor or a new mesh at the same address.
 */
#include "engine/platform/sdl/gl_meshes.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {

struct MeshVertex {
    Vec3 position;
    Vec2 uv;
};

std::vector<MeshVertex> Interleave(const Mesh& mesh) {
    std::vector<MeshVertex> out(mesh.vertices.size());
    // When a mesh has fewer uvs than vertices, the remaining vertices get a default Vec2 instead
    // of a read past the end.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {mesh.vertices[i], i < mesh.uv.size() ? mesh.uv[i] : Vec2{}};
    return out;
}

}  // namespace

GlMeshes::~GlMeshes() {
    for (auto& [mesh, entry] : entries_) Delete(entry);
}

void GlMeshes::Draw(const MeshPtr& mesh) {
    Entry& entry = Prepare(mesh);
    glBindVertexArray(entry.vao);
    glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

GlMeshes::Entry& GlMeshes::Prepare(const MeshPtr& mesh) {
    Entry& entry = entries_[mesh.get()];
    // A new mesh can be allocated at a dead one's address, where equal revisions would hide the
    // change; the expired owner reveals it. A just-created entry counts as expired too, and Delete
    // leaves it alone because its vao is 0.
    if (entry.owner.expired()) {
        Delete(entry);
        entry.owner = mesh;
        Upload(*mesh, entry);
    } else if (entry.revision != mesh->revision) {
        Upload(*mesh, entry);
    }
    return entry;
}

void GlMeshes::Upload(const Mesh& mesh, Entry& entry) {
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertices);
        glGenBuffers(1, &entry.indices);
    }
    std::vector<MeshVertex> vertices = Interleave(mesh);
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes attribute offsets as pointers
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // The vertex array records the element buffer binding, so this must happen while it is bound;
    // Draw then binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    entry.revision = mesh.revision;
    entry.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    ++uploads_;
}

void GlMeshes::Delete(Entry& entry) {
    if (!entry.vao) return;
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertices);
    glDeleteBuffers(1, &entry.indices);
    entry.vao = entry.vertices = entry.indices = 0;
}

void GlMeshes::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        Delete(it->second);
        it = entries_.erase(it);
    }
}

}  // namespace engine
