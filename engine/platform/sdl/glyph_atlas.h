#pragma once
// The window's glyph source: SDL2_ttf rasterises each (codepoint, pixel size) once, as white
// pixels whose alpha is the coverage, into one atlas texture packed in shelves (rows of glyphs
// of similar height). The atlas also holds a block of opaque white, so plain-colour quads can
// share a draw call with text.
//
// Room: when a frame's glyphs do not fit, the atlas moves to a new texture on the spot — twice
// as large up to kMaxSize (old glyphs keep their pixels, their UVs change), or, at that size, a
// fresh one that rasterises again what is asked for. UVs handed out before the move are stale,
// so generation() counts the moves and a caller that saw it change lays the frame out again.
// Between frames (EndFrame) an atlas more than half full moves ahead of need, so that a frame
// rarely has to.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/glyph_source.h"

namespace engine {

class GlyphAtlas : public GlyphSource {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kInitialSize = 512;
    static constexpr int kMaxSize = 4096;
    // Drawn for codepoints the font lacks (U+FFFD, else "?").
    static constexpr char32_t kReplacement = 0xFFFD;

    // Fonts open on first use; Find, LineHeight and Ascent throw std::runtime_error naming the
    // font when it cannot be opened.
    explicit GlyphAtlas(std::string fontPath = kDefaultFont, int initialSize = kInitialSize,
                        int maxSize = kMaxSize);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& Find(char32_t codepoint, int pixelSize) override;
    float LineHeight(int pixelSize) override;
    float Ascent(int pixelSize) override;
    const TexturePtr& Atlas() override { return texture_; }

    // A point of opaque white in the atlas, for plain-colour quads.
    Rect WhiteUv() const;
    // Applies the glyph pixels written since the last call, so the renderer sends them.
    void Apply();
    // After a frame is drawn: makes room ahead of the next frame when over half full.
    void EndFrame();

    // For tests and benchmarks.
    // The share of the atlas's rows taken by shelves (the white block's included).
    float fill() const { return static_cast<float>(usedRows_) / static_cast<float>(texture_->height()); }
    // Moves to a new texture so far; the UVs of an older generation are stale.
    std::uint64_t generation() const { return generation_; }
    std::uint64_t glyphsRasterised() const { return rasterised_; }
    int rebuilds() const { return rebuilds_; }

private:
    struct Entry {
        Glyph glyph;
        PixelRect pixels;  // in the atlas; empty for blanks
    };
    struct Shelf {
        int y, height, x;  // bottom row, rows, next free column
    };

    TTF_Font* Font(int pixelSize);
    Entry Rasterise(char32_t codepoint, int pixelSize);
    // Room for a w x h bitmap (plus padding); empty when the atlas is full.
    PixelRect Allocate(int w, int h);
    // A new texture of the given size; glyphs kept when `keep` (same pixels, new UVs).
    void Replace(int width, int height, bool keep);
    void MakeRoom();
    void SetUv(Entry& e) const;
    static std::uint64_t Key(char32_t codepoint, int pixelSize) {
        return (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
    }

    std::string fontPath_;
    std::vector<unsigned char> fontBytes_;  // the font file, which every size's face reads
    int maxSize_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Entry> glyphs_;
    // Dropped by rebuilds this frame, kept so that glyphs handed out stay readable.
    std::vector<std::unordered_map<std::uint64_t, Entry>> retired_;
    TexturePtr texture_;
    std::vector<Shelf> shelves_;
    int usedRows_ = 0;  // rows below the free space above the top shelf
    std::uint64_t rasterised_ = 0;
    std::uint64_t generation_ = 0;
    int rebuilds_ = 0;
};

}  // namespace engine
