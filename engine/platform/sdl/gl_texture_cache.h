#pragma once
// One GL texture for each engine texture drawn: made the first time it is bound, made again when
// the engine texture at that address is a new one or has a new size, and deleted by Collect once
// nobody holds the engine texture. The picture textures (gl_textures.h) and the masks' coverage
// (gl_mask_coverage.h) are both kept this way; what goes into the GL texture is theirs to say.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/graphics/texture.h"
#include "engine/platform/sdl/gl.h"

namespace engine {

class GlTextureCache {
public:
    // How the GL textures are sampled: as each engine texture says, or texel by texel (nearest,
    // clamped) for data a shader reads by hand.
    enum class Sampling { AsTexture, Texelwise };

    // `blank`: the one texel bound where there is no texture.
    GlTextureCache(Color32 blank, Sampling sampling);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // What a bind found; the GL texture is bound on the unit.
    struct Bound {
        GLuint id = 0;
        bool fresh = false;   // made just now, with no storage yet: the whole texture is to be sent
        PixelRect changed{};  // to send: the whole texture when fresh, else what was applied since
    };
    // Binds the GL texture of `texture` to texture unit `unit` and takes what was applied to
    // `texture` since the last bind; with no texture, binds the blank texel and asks for nothing.
    Bound Bind(const TexturePtr& texture, int unit);
    // Deletes the GL textures of engine textures that no longer exist.
    void Collect();

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;  // tells a dead texture from a new one at the same address
        GLuint id = 0;
        int width = 0, height = 0;
    };

    std::unordered_map<const Texture*, Entry> entries_;
    Sampling sampling_;
    GLuint blank_ = 0;
};

}  // namespace engine
