/*
 * Keeps a GL copy of each mask's coverage current: the cache reports what changed, and Send works
 * out and uploads that rectangle.
 */
#include "engine/platform/sdl/gl_mask_coverage.h"

#include "engine/platform/sdl/mask_coverage.h"

namespace engine {

void GlMaskCoverage::Bind(const TexturePtr& mask, int unit) {
    const GlTextureCache::Bound bound = cache_.Bind(mask, unit);
    if (bound.fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mask->width(), mask->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        Send(*mask, bound.changed);
    } else if (!bound.changed.Empty()) {
        // A changed mask texel also alters the coverage of texels around it, so the rectangle is
        // widened before it is sent.
        Send(*mask, CoverageReach(*mask, bound.changed));
    }
}

void GlMaskCoverage::Send(const Texture& mask, PixelRect rect) {
    MaskCoverage(mask, rect, texels_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x0, rect.y0, rect.Width(), rect.Height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, texels_.data());
}

}  // namespace engine
