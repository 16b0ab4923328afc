#pragma once
// The interface toolkit's drawing in the window: at the end of a frame the engine's interface
// (BuildUiDrawList) goes over what is drawn, quad by quad in order. Consecutive quads that
// share a texture share a draw call, and plain-colour quads take the glyph atlas's white texel,
// so text and rectangles between two pictures cost one call.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/sdl/gl_program.h"
#include "engine/platform/sdl/gl_quad_batch.h"
#include "engine/platform/sdl/gl_textures.h"
#include "engine/platform/sdl/glyph_atlas.h"
#include "engine/ui/ui_quad.h"

namespace engine {

class Engine;

class UiLayer {
public:
    // Throws std::runtime_error when the shader will not build.
    explicit UiLayer(std::string fontPath = GlyphAtlas::kDefaultFont,
                     int atlasSize = GlyphAtlas::kInitialSize, int maxAtlasSize = GlyphAtlas::kMaxSize);

    // Draws `engine`'s interface into the bound `width` x `height` target (origin bottom left).
    void Draw(const Engine& engine, GlTextures& textures, int width, int height);
    // Draws `quads`, in order; quads wholly off the target are left out.
    void Draw(std::span<const UiQuad> quads, GlTextures& textures, int width, int height);

    GlyphAtlas& glyphs() { return atlas_; }
    // Of the last Draw, for tests and benchmarks.
    int drawCalls() const { return drawCalls_; }
    int quadsDrawn() const { return quadsDrawn_; }

private:
    void Flush(const TexturePtr& texture, GlTextures& textures);

    GlyphAtlas atlas_;
    GlProgram program_;
    GlQuadBatch batch_;
    std::vector<UiQuad> quads_;  // this frame's, kept for its capacity
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine
