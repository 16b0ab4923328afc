#pragma once
// Copies the finished frame onto the window's buffer, into the letterbox viewport, the rest of
// which is cleared black. A textured triangle rather than glBlitFramebuffer: on llvmpipe a blit
// between the frame's RGBA and the window's format goes through Mesa's blitter, whose shaders
// take longer to build than everything else the first frame draws.
#include "engine/math/rect.h"
#include "engine/platform/sdl/gl.h"
#include "engine/platform/sdl/gl_program.h"
#include "engine/platform/sdl/gl_render_target.h"

namespace engine {

class GlPresent {
public:
    GlPresent();
    ~GlPresent();
    GlPresent(const GlPresent&) = delete;
    GlPresent& operator=(const GlPresent&) = delete;

    // Texel for texel when the viewport is the frame's size, filtered bilinearly otherwise.
    void Draw(const GlRenderTarget& frame, const PixelRect& viewport, int drawableWidth, int drawableHeight);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint nearest_ = 0, linear_ = 0;  // sampler objects, so the frame's texture keeps its own
};

}  // namespace engine
