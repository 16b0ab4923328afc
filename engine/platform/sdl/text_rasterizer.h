#pragma once
// Text drawn by SDL2_ttf into engine textures: white glyphs whose alpha is their coverage, so
// one texture serves every colour. A text drawn in a frame is kept for the next; one not drawn
// for a whole frame is let go.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/graphics/texture.h"
#include "engine/math/vector.h"

namespace engine {

class TextRasterizer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit TextRasterizer(std::string fontPath = kDefaultFont);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // `text` (UTF-8) at `size` pixels; null for empty text. Throws std::runtime_error naming the
    // font when it cannot be opened, or with SDL_ttf's reason when the text cannot be drawn.
    TexturePtr Render(std::string_view text, int size);
    // Width and height of the line `text` would take at `size`.
    Vec2 Measure(std::string_view text, int size);
    // At the end of a frame: texts not drawn since the previous call are let go.
    void EndFrame();

private:
    TTF_Font* Font(int size);
    TexturePtr Rasterize(const std::string& text, int size);

    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, TexturePtr> thisFrame_, lastFrame_;
};

}  // namespace engine
