/*
 * Collects quads as plain triangles on the CPU and draws them together. The constructor records
 * the vertex layout in the vertex array once, Add appends to a vector, and Flush uploads and draws
 * it with whatever program and texture are bound, so a change of either needs a Flush first.
 */
#include "engine/platform/sdl/gl_quad_batch.h"

#include <cstddef>

namespace engine {

GlQuadBatch::GlQuadBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes attribute offsets as pointers
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes attribute offsets as pointers
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
}

GlQuadBatch::~GlQuadBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GlQuadBatch::Add(const std::array<Vec3, 4>& c, Rect uv, Color color) {
    // Texture corners pair with c by index: for uv from (0, 0) to (1, 1), corner 0 takes (0, 0)
    // and corner 2 takes (1, 1). A quad adds six vertices, with corners 0 and 2 repeated.
    const Vec2 t[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    // Two triangles, no index buffer: quads are few and rebuilt every frame anyway.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], t[i], color});
}

void GlQuadBatch::Flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the buffer's whole store, so each flush may differ in size and an earlier draw
    // keeps the data it was given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace engine
