#pragma once
// The GL coverage textures of the dirt layers' masks (mask_coverage.h), made when a mask is
// first drawn and brought up to date from what was applied to it since: only the changed
// rectangle and the texels within reach of it are worked out and sent. Coverage textures of
// masks nobody holds any more are deleted by Collect.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/platform/sdl/gl.h"

namespace engine {

class GlMaskCoverage {
public:
    GlMaskCoverage();
    ~GlMaskCoverage();
    GlMaskCoverage(const GlMaskCoverage&) = delete;
    GlMaskCoverage& operator=(const GlMaskCoverage&) = delete;

    // Binds the coverage of `mask` to texture unit `unit`; with no mask, a coverage of nothing.
    void Bind(const TexturePtr& mask, int unit);
    void Collect();

private:
    struct Entry {
        std::weak_ptr<Texture> owner;  // tells a dead mask from a new one at the same address
        GLuint id = 0;
        int width = 0, height = 0;
    };

    GLuint Prepare(const TexturePtr& mask);
    void Send(const Texture& mask, PixelRect rect);

    std::unordered_map<const Texture*, Entry> entries_;
    std::vector<Color32> texels_;  // the rectangle being sent, kept for its capacity
    GLuint nothing_ = 0;
};

}  // namespace engine
