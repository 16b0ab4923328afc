#pragma once
// The camera's colour grading: the finished scene of one target drawn graded into whatever
// target is bound, texel for texel (kColorGradingFragment).
#include "engine/graphics/render_pipeline.h"
#include "engine/platform/sdl/gl.h"
#include "engine/platform/sdl/gl_program.h"
#include "engine/platform/sdl/gl_render_target.h"

namespace engine {

class GlColorGrading {
public:
    GlColorGrading();
    ~GlColorGrading();
    GlColorGrading(const GlColorGrading&) = delete;
    GlColorGrading& operator=(const GlColorGrading&) = delete;

    // Covers the bound target, of `scene`'s size, with `scene`'s colour graded by `grading`,
    // reading it on texture unit `unit`.
    void Draw(const GlRenderTarget& scene, const ColorGrading& grading, int unit);

private:
    GlProgram program_;
    GLuint vao_ = 0;  // none of its attributes is used, but core GL draws nothing without one
};

}  // namespace engine
