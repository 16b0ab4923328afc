/*
 * Draws the scene's colour texture over the bound target as one triangle through the grading
 * shader, with blending off during the draw and on afterwards.
 */
#include "engine/platform/sdl/gl_color_grading.h"

#include "engine/platform/sdl/shader_sources.h"

namespace engine {

GlColorGrading::GlColorGrading() : program_(shaders::kFullScreenVertex, shaders::kColorGradingFragment) {
    glGenVertexArrays(1, &vao_);
}

GlColorGrading::~GlColorGrading() {
    glDeleteVertexArrays(1, &vao_);
}

void GlColorGrading::Draw(const GlRenderTarget& scene, const ColorGrading& grading, int unit) {
    program_.Use();
    program_.Set("uScene", unit);
    program_.Set("uContrast", grading.contrast);
    program_.Set("uSaturation", grading.saturation);
    program_.Set("uWarmth", grading.warmth);
    program_.Set("uVignette", grading.vignette);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    // No vertex buffer feeds these three vertices, so the vertex shader must derive their
    // positions itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
