#include "engine/platform/sdl/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kWhite = 4;    // side of the white block in the bottom-left corner
constexpr int kPadding = 1;  // clear texels between glyphs, so a neighbour never shows at an edge

// A shelf takes glyphs up to its height that waste at most this many of its rows.
int Slack(int shelfHeight) {
    return std::max(4, shelfHeight / 3);
}

// The whole file, or nothing when it cannot be read.
std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return file.bad() ? std::vector<unsigned char>{} : bytes;
}

struct Surface {
    SDL_Surface* s = nullptr;
    ~Surface() { SDL_FreeSurface(s); }
    std::uint8_t Alpha(int x, int y) const {
        return static_cast<const std::uint8_t*>(
            s->pixels)[static_cast<std::ptrdiff_t>(y) * s->pitch + static_cast<std::ptrdiff_t>(x) * 4 + 3];
    }
};

}  // namespace

GlyphAtlas::GlyphAtlas(std::string fontPath, int initialSize, int maxSize)
    : fontPath_(std::move(fontPath)),
      fontBytes_(ReadAll(fontPath_)),
      maxSize_(std::max(maxSize, initialSize)) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    Replace(initialSize, initialSize, false);
    rebuilds_ = 0;
    generation_ = 0;
}

GlyphAtlas::~GlyphAtlas() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

const Glyph& GlyphAtlas::Find(char32_t codepoint, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    auto key = Key(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.glyph;
    Entry e = Rasterise(codepoint, pixelSize);
    return glyphs_.insert_or_assign(key, e).first->second.glyph;
}

float GlyphAtlas::LineHeight(int pixelSize) {
    return static_cast<float>(TTF_FontLineSkip(Font(std::max(pixelSize, 1))));
}

float GlyphAtlas::Ascent(int pixelSize) {
    return static_cast<float>(TTF_FontAscent(Font(std::max(pixelSize, 1))));
}

Rect GlyphAtlas::WhiteUv() const {
    return {kWhite / 2.f / texture_->width(), kWhite / 2.f / texture_->height(), 0, 0};
}

void GlyphAtlas::Apply() {
    texture_->Apply();
}

void GlyphAtlas::EndFrame() {
    retired_.clear();
    if (usedRows_ * 2 > texture_->height()) MakeRoom();
}

TTF_Font* GlyphAtlas::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // From the bytes read at the start, each glyph comes without a seek and a read in the file;
    // a file that could not be read is opened by name, which says why it cannot be.
    TTF_Font* font =
        fontBytes_.empty()
            ? TTF_OpenFont(fontPath_.c_str(), pixelSize)
            : TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1,
                             pixelSize);
    if (!font) throw std::runtime_error("cannot open font " + fontPath_ + ": " + TTF_GetError());
    fonts_[pixelSize] = font;
    return font;
}

GlyphAtlas::Entry GlyphAtlas::Rasterise(char32_t codepoint, int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    if (!TTF_GlyphIsProvided32(font, codepoint)) {
        // The stand-in's entry itself, pixels included, so growing the atlas moves both.
        char32_t standIn = codepoint == kReplacement ? U'?' : kReplacement;
        if (codepoint != U'?') {
            Find(standIn, pixelSize);
            return glyphs_.at(Key(standIn, pixelSize));
        }
    }
    Entry e;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    e.glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return e;
    Surface rgba{SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)};
    SDL_FreeSurface(rendered);
    if (!rgba.s) return e;
    // Only the inked part goes into the atlas.
    int left = rgba.s->w, right = -1, top = rgba.s->h, bottom = -1;
    for (int y = 0; y < rgba.s->h; ++y)
        for (int x = 0; x < rgba.s->w; ++x)
            if (rgba.Alpha(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return e;  // a blank
    const int w = right - left + 1, h = bottom - top + 1;
    PixelRect at = Allocate(w, h);
    if (at.Empty()) {
        MakeRoom();
        at = Allocate(w, h);
        if (at.Empty()) return e;  // larger than the largest atlas: drawn as a blank
    }
    // The surface's row 0 is the line's top (the ascent above the baseline); its pen starts
    // right of any ink that reaches left of it. Surface rows run down, texture rows up.
    const int penColumn = std::max(0, -minX);
    e.glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    e.glyph.bearing = {static_cast<float>(left - penColumn), static_cast<float>(TTF_FontAscent(font) - top)};
    e.pixels = at;
    for (int row = 0; row < h; ++row) {
        Color32* dst = texture_->Row(at.y1 - 1 - row) + at.x0;
        for (int x = 0; x < w; ++x) dst[x] = {255, 255, 255, rgba.Alpha(left + x, top + row)};
    }
    texture_->MarkDirty(at);
    SetUv(e);
    ++rasterised_;
    return e;
}

PixelRect GlyphAtlas::Allocate(int w, int h) {
    const int pw = w + kPadding, ph = h + kPadding;
    if (pw > texture_->width()) return {};
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (ph <= s.height && s.height - ph <= Slack(s.height) && s.x + pw <= texture_->width() &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        const int height = (ph + 3) / 4 * 4;
        if (usedRows_ + height > texture_->height()) return {};
        shelves_.push_back({usedRows_, height, 0});
        usedRows_ += height;
        best = &shelves_.back();
    }
    PixelRect r{best->x, best->y, best->x + w, best->y + h};
    best->x += pw;
    return r;
}

void GlyphAtlas::Replace(int width, int height, bool keep) {
    TexturePtr old = texture_;
    ++generation_;
    texture_ = std::make_shared<Texture>(width, height);
    texture_->name = "glyph atlas";
    // Glyphs are rasterised at their size on the screen and drawn on whole pixels, texel for
    // pixel: nearest sampling gives the same picture at about half the cost of bilinear in a
    // software rasteriser.
    texture_->filterMode = FilterMode::Point;
    texture_->wrapMode = WrapMode::Clamp;
    for (int y = 0; y < kWhite; ++y)
        for (int x = 0; x < kWhite; ++x) texture_->Row(y)[x] = {255, 255, 255, 255};
    if (keep && old) {
        for (int y = 0; y < old->height(); ++y)
            std::memcpy(texture_->Row(y), old->Row(y),
                        sizeof(Color32) * static_cast<std::size_t>(old->width()));
        for (auto& [key, e] : glyphs_) SetUv(e);
        return;
    }
    retired_.push_back(std::move(glyphs_));
    glyphs_.clear();
    shelves_.clear();
    usedRows_ = kWhite + kPadding;
    ++rebuilds_;
}

void GlyphAtlas::MakeRoom() {
    const int w = texture_->width(), h = texture_->height();
    if (h <= w && h < maxSize_)
        Replace(w, std::min(h * 2, maxSize_), true);
    else if (w < maxSize_)
        Replace(std::min(w * 2, maxSize_), h, true);
    else
        Replace(w, h, false);
}

void GlyphAtlas::SetUv(Entry& e) const {
    if (e.pixels.Empty()) return;
    const auto w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    e.glyph.uv = {e.pixels.x0 / w, e.pixels.y0 / h, e.pixels.Width() / w, e.pixels.Height() / h};
}

}  // namespace engine
