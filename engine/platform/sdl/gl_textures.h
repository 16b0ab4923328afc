#pragma once
// The GL copies of engine textures, kept by GlTextureCache. A texture is sent whole the first
// time it is drawn; after that only the rectangle applied since (Texture::TakePendingUpload)
// goes, with glTexSubImage2D. GL textures of engine textures nobody holds any more are deleted
// by Collect.
#include <cstdint>

#include "engine/graphics/texture.h"
#include "engine/platform/sdl/gl.h"
#include "engine/platform/sdl/gl_texture_cache.h"

namespace engine {

// What the renderer sent to the GPU, for tests and benchmarks.
struct TextureUploadStats {
    std::uint64_t wholeUploads = 0;    // first uses (and textures whose size changed)
    std::uint64_t partialUploads = 0;  // rectangles of applied changes
    std::uint64_t texelsUploaded = 0;  // by both kinds
    PixelRect lastPartial{};           // the last rectangle sent by a partial upload
};

class GlTextures {
public:
    // Binds `texture` (a white texel when null) to texture unit `unit`, first sending what changed.
    void Bind(const TexturePtr& texture, int unit);
    // Deletes the GL textures of textures that no longer exist.
    void Collect() { cache_.Collect(); }

    const TextureUploadStats& stats() const { return stats_; }

private:
    void UploadWhole(Texture& texture, GLuint id);
    void UploadPart(const Texture& texture, PixelRect r);

    GlTextureCache cache_{{255, 255, 255, 255}, GlTextureCache::Sampling::AsTexture};
    TextureUploadStats stats_;
};

}  // namespace engine
