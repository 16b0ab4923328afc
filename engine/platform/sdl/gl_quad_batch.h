#pragma once
// Textured, coloured quads built on the CPU each frame (interface rectangles, particle
// billboards) and drawn in one call per texture.
#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/platform/sdl/gl.h"

namespace engine {

class GlQuadBatch {
public:
    GlQuadBatch();
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    // Corners counter-clockwise from the one that takes the lower-left of `uv`.
    void Add(const std::array<Vec3, 4>& corners, Rect uv, Color color);
    bool empty() const { return vertices_.empty(); }
    // Draws what was added with the program and texture in use (attributes 0 position, 1 uv,
    // 2 colour), then starts empty.
    void Flush();

private:
    struct QuadVertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };

    GLuint vao_ = 0, buffer_ = 0;
    std::vector<QuadVertex> vertices_;
};

}  // namespace engine
