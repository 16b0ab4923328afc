#pragma once
// The GL copies of engine textures. A texture is sent whole the first time it is drawn; after
// that only the rectangle applied since (Texture::TakePendingUpload) goes, with
// glTexSubImage2D. GL textures of engine textures nobody holds any more are deleted by Collect.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/graphics/texture.h"
#include "engine/platform/sdl/gl.h"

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
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Binds `texture` (a white texel when null) to texture unit `unit`, first sending what changed.
    void Bind(const TexturePtr& texture, int unit);
    // Deletes the GL textures of textures that no longer exist.
    void Collect();

    const TextureUploadStats& stats() const { return stats_; }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;  // tells a dead texture from a new one at the same address
        GLuint id = 0;
        int width = 0, height = 0;
    };

    GLuint Prepare(const TexturePtr& texture);
    void UploadWhole(Texture& texture, Entry& entry);
    void UploadPart(Texture& texture, const Entry& entry, PixelRect r);

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    TextureUploadStats stats_;
};

}  // namespace engine
