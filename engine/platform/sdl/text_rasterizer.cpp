/*
 * Turns lines of text into white textures through SDL_ttf and caches them across two frames.
 * Render looks in this frame's map, then the last frame's, and rasterises only when both miss;
 * EndFrame shifts one map into the other. Fonts are opened on first use for each size and stay
 * open until destruction.
 */
#include "engine/platform/sdl/text_rasterizer.h"

#include <stdexcept>

namespace engine {

namespace {

// The size comes first because its digits can't hold a newline: size 1 with "23" gives "1\n23",
// size 12 with "3" gives "12\n3".
std::string Key(std::string_view text, int size) {
    return std::to_string(size) + '\n' + std::string(text);
}

// Surface rows run top-down; texture row 0 is the bottom.
void CopyFlipped(const SDL_Surface& rgba, Texture& out) {
    for (int y = 0; y < rgba.h; ++y) {
        // Rows are stepped by pitch, which may exceed 4 * w.
        const auto* src =
            static_cast<const Uint8*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        Color32* dst = out.Row(rgba.h - 1 - y);
        // RGBA32 names a byte order, so alpha is byte 3 of each pixel on either endianness.
        for (int x = 0; x < rgba.w; ++x) dst[x] = {255, 255, 255, src[x * 4 + 3]};
    }
}

}  // namespace

TextRasterizer::TextRasterizer(std::string fontPath) : fontPath_(std::move(fontPath)) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

TexturePtr TextRasterizer::Render(std::string_view text, int size) {
    if (text.empty()) return nullptr;
    std::string key = Key(text, size);
    if (auto it = thisFrame_.find(key); it != thisFrame_.end()) return it->second;
    TexturePtr texture;
    if (auto it = lastFrame_.find(key); it != lastFrame_.end())
        texture = it->second;
    else
        texture = Rasterize(std::string(text), size);
    // Entering a hit from last frame here too carries it past the next EndFrame.
    thisFrame_[key] = texture;
    return texture;
}

Vec2 TextRasterizer::Measure(std::string_view text, int size) {
    TTF_Font* font = Font(size);
    int w = 0, h = TTF_FontHeight(font);
    if (!text.empty()) TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void TextRasterizer::EndFrame() {
    lastFrame_ = std::move(thisFrame_);
    // A moved-from map has unspecified contents, so it is cleared before reuse.
    thisFrame_.clear();
}

TTF_Font* TextRasterizer::Font(int size) {
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), size);
    if (!font) throw std::runtime_error("cannot open font " + fontPath_ + ": " + TTF_GetError());
    fonts_[size] = font;
    return font;
}

TexturePtr TextRasterizer::Rasterize(const std::string& text, int size) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(Font(size), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) throw std::runtime_error(std::string("cannot convert text: ") + SDL_GetError());
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    texture->name = text;
    CopyFlipped(*rgba, *texture);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace engine
