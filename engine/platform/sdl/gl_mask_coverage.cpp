/*
 * Keeps one RGBA texture per mask and refreshes it whenever the mask is bound. Bind selects the
 * texture unit, Prepare finds or remakes the entry and takes the mask's pending rectangle, and
 * Send computes those texels and uploads them into the texture bound at that moment. Entries hold
 * their masks weakly, so the cache keeps no mask alive.
 */
#include "engine/platform/sdl/gl_mask_coverage.h"

#include "engine/platform/sdl/mask_coverage.h"

namespace engine {

namespace {

// Read texel by texel (the shader filters by hand), so nearest and clamped.
GLuint NewCoverageTexture() {
    // The new texture stays bound on return, and callers allocate its storage straight away.
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

GlMaskCoverage::GlMaskCoverage() {
    nothing_ = NewCoverageTexture();
    const Color32 none{0, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &none);
}

GlMaskCoverage::~GlMaskCoverage() {
    for (auto& [mask, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &nothing_);
}

void GlMaskCoverage::Bind(const TexturePtr& mask, int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, mask ? Prepare(mask) : nothing_);
}

GLuint GlMaskCoverage::Prepare(const TexturePtr& mask) {
    Entry& entry = entries_[mask.get()];
    // A fresh entry has no owner and counts as expired, so first use, a reused address and a
    // changed size all remake the texture.
    if (entry.owner.expired() || entry.width != mask->width() || entry.height != mask->height()) {
        if (entry.id) glDeleteTextures(1, &entry.id);
        entry = {mask, NewCoverageTexture(), mask->width(), mask->height()};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // Everything goes now, so whatever was pending is covered.
        mask->TakePendingUpload();
        Send(*mask, {0, 0, entry.width, entry.height});
        return entry.id;
    }
    const PixelRect pending = mask->TakePendingUpload();
    // Send writes to the bound texture, so this has to come first.
    glBindTexture(GL_TEXTURE_2D, entry.id);
    if (!pending.Empty()) Send(*mask, CoverageReach(*mask, pending));
    return entry.id;
}

void GlMaskCoverage::Send(const Texture& mask, PixelRect rect) {
    MaskCoverage(mask, rect, texels_);
    // A row of four-byte texels is a multiple of 4 bytes, for example 12 for a width of 3, so rows
    // are read without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x0, rect.y0, rect.Width(), rect.Height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, texels_.data());
}

void GlMaskCoverage::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        // Erasing returns the next entry, so the loop must not advance by itself.
        it = entries_.erase(it);
    }
}

}  // namespace engine
