#pragma once
// The GL coverage textures of the dirt layers' masks (mask_coverage.h), kept by GlTextureCache:
// made when a mask is first drawn and brought up to date from what was applied to it since:
// only the changed rectangle and the texels within reach of it are worked out and sent.
// Coverage textures of masks nobody holds any more are deleted by Collect.
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/platform/sdl/gl_texture_cache.h"

namespace engine {

class GlMaskCoverage {
public:
    // Binds the coverage of `mask` to texture unit `unit`; with no mask, a coverage of nothing.
    void Bind(const TexturePtr& mask, int unit);
    void Collect() { cache_.Collect(); }

private:
    void Send(const Texture& mask, PixelRect rect);

    // Read texel by texel (the shader filters by hand), so nearest and clamped.
    GlTextureCache cache_{{0, 0, 0, 255}, GlTextureCache::Sampling::Texelwise};
    std::vector<Color32> texels_;  // the rectangle being sent, kept for its capacity
};

}  // namespace engine
