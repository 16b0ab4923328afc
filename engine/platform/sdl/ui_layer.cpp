#include "engine/platform/sdl/ui_layer.h"

#include "engine/math/matrix.h"
#include "engine/platform/sdl/shader_sources.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

namespace {

constexpr int kUnit = 0;
// A frame whose glyphs need more than the largest atlas keeps moving it; stop trying then.
constexpr int kBuilds = 3;

bool OnTarget(const Rect& r, int width, int height) {
    return r.width > 0 && r.height > 0 && r.xMax() > 0 && r.yMax() > 0 && r.xMin() < width &&
           r.yMin() < height;
}

}  // namespace

UiLayer::UiLayer(std::string fontPath, int atlasSize, int maxAtlasSize)
    : atlas_(std::move(fontPath), atlasSize, maxAtlasSize),
      program_(shaders::kQuadVertex, shaders::kQuadFragment) {}

void UiLayer::Draw(const Engine& engine, GlTextures& textures, int width, int height) {
    // The atlas's room for this frame is made before its first glyph rather than after the last
    // frame: a frame drawn on its own (a screenshot) does not make room for one that never comes.
    if (framesDrawn_++ > 0) atlas_.EndFrame();
    // A glyph atlas that moved while the list was built left stale UVs in it: build it again,
    // now that the frame's glyphs are in place.
    for (int attempt = 0; attempt < kBuilds; ++attempt) {
        const std::uint64_t generation = atlas_.generation();
        BuildUiDrawList(engine, atlas_, quads_);
        if (atlas_.generation() == generation) break;
    }
    Draw(quads_, textures, width, height);
    // Let go of the textures (old atlases among them) until the next frame.
    quads_.clear();
}

void UiLayer::Draw(std::span<const UiQuad> quads, GlTextures& textures, int width, int height) {
    drawCalls_ = quadsDrawn_ = 0;
    if (quads.empty()) return;
    atlas_.Apply();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uMvp",
                 Mat4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1));
    program_.Set("uMainTex", kUnit);
    const Rect white = atlas_.WhiteUv();
    TexturePtr run;  // the texture of the quads in the batch
    for (const UiQuad& q : quads) {
        if (!OnTarget(q.screen, width, height)) continue;
        const TexturePtr& texture = q.texture ? q.texture : atlas_.Atlas();
        if (texture != run) {
            Flush(run, textures);
            run = texture;
        }
        const Rect& r = q.screen;
        batch_.Add({Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMax(), r.yMin(), 0}, Vec3{r.xMax(), r.yMax(), 0},
                    Vec3{r.xMin(), r.yMax(), 0}},
                   q.texture ? q.uv : white, q.color);
        ++quadsDrawn_;
    }
    Flush(run, textures);
}

void UiLayer::Flush(const TexturePtr& texture, GlTextures& textures) {
    if (batch_.empty()) return;
    textures.Bind(texture, kUnit);
    batch_.Flush();
    ++drawCalls_;
}

}  // namespace engine
