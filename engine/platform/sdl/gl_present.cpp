/*
 * Puts a finished frame on the window: clears the default framebuffer to black, then covers the
 * given viewport with the frame's colour texture in a three-vertex draw. Draw leaves the window's
 * framebuffer bound, blending on and depth testing off.
 */
#include "engine/platform/sdl/gl_present.h"

#include <string_view>

#include "engine/platform/sdl/shader_sources.h"

namespace engine {

namespace {

constexpr int kUnit = 0;

constexpr std::string_view kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uFrame, vUv);
}
)";

GLuint Sampler(GLint filter) {
    GLuint id = 0;
    glGenSamplers(1, &id);
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(id, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

GlPresent::GlPresent()
    : program_(shaders::kFullScreenVertex, kCopyFragment),
      nearest_(Sampler(GL_NEAREST)),
      linear_(Sampler(GL_LINEAR)) {
    glGenVertexArrays(1, &vao_);
}

GlPresent::~GlPresent() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteSamplers(1, &nearest_);
    glDeleteSamplers(1, &linear_);
}

void GlPresent::Draw(const GlRenderTarget& frame, const PixelRect& v, int drawableWidth, int drawableHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    // glClear is not confined to the viewport, so the bars around the picture turn black too.
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(v.x0, v.y0, v.Width(), v.Height());
    // A 640x480 frame in a 640x480 viewport gives one texel per pixel, so nearest copies it
    // exactly; at 1000x750 the linear sampler blends neighbours.
    const bool exact = v.Width() == frame.width() && v.Height() == frame.height();
    program_.Use();
    program_.Set("uFrame", kUnit);
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glBindTexture(GL_TEXTURE_2D, frame.colorTexture());
    glBindSampler(kUnit, exact ? nearest_ : linear_);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_BLEND);
    // A bound sampler overrides a texture's own settings, so leaving it would change how later
    // textures on this unit are filtered.
    glBindSampler(kUnit, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
