#include "engine/graphics/texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/background_work.h"

namespace engine {

Texture::Texture(int width, int height, Color32 fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
    // A new texture has never been uploaded: all of it is pending.
    MarkAllDirty();
}

Texture::Texture(int width, int height, Painter paint)
    : width_(width), height_(height), painter_(std::move(paint)) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
    if (!painter_) throw std::invalid_argument("a painted texture needs a painter");
    MarkAllDirty();
}

void Texture::PaintAhead() {
    if (!pixels_.empty() || ahead_) return;
    // The copy holds no pixels yet either, and all the painter may read of the texture.
    ahead_ = std::make_shared<std::shared_future<std::vector<Color32>>>(
        std::async(kBackgroundLaunch, [copy = *this]() mutable {
            copy.Paint();
            return std::move(copy.pixels_);
        }).share());
}

void Texture::Paint() const {
    if (ahead_) {
        const std::vector<Color32>& painted = ahead_->get();
        // The last texture to hold the painting takes its pixels as they are; a copy made
        // meanwhile, which still holds it too, takes its own. (The value is no const object:
        // the future's reading is.)
        if (ahead_.use_count() == 1)
            pixels_ = std::move(const_cast<std::vector<Color32>&>(painted));
        else
            pixels_ = painted;
        ahead_.reset();
        return;
    }
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{0, 0, 0, 0});
    // The painter writes through the same accessors as everybody; the pixels exist by now.
    // Painting is not a change of the texture's content, so a const access may do it.
    painter_(const_cast<Texture&>(*this));
}

namespace {
int Wrap(int v, int size, WrapMode mode) {
    if (mode == WrapMode::Clamp) return std::clamp(v, 0, size - 1);
    // The remainder keeps the sign of v, so negatives are shifted up: with size 8, v = -1 gives -1
    // and then 7, and v = 9 gives 1.
    int m = v % size;
    return m < 0 ? m + size : m;
}
}  // namespace

Color Texture::GetPixel(int x, int y) const {
    x = Wrap(x, width_, wrapMode);
    y = Wrap(y, height_, wrapMode);
    return Color::From32(Painted()[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture::SetPixel(int x, int y, Color c) {
    x = Wrap(x, width_, wrapMode);
    y = Wrap(y, height_, wrapMode);
    Painted()[static_cast<std::size_t>(y) * width_ + x] = c.To32();
    MarkDirty({x, y, x + 1, y + 1});
}

Color Texture::GetPixelBilinear(float u, float v) const {
    // Pixel centres lie at half coordinates, hence the 0.5: with width 4, u = 0.5 gives fx = 1.5,
    // so pixels 1 and 2 are mixed half and half.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    if (filterMode == FilterMode::Point)
        return GetPixel(static_cast<int>(std::floor(u * width_)), static_cast<int>(std::floor(v * height_)));
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != static_cast<std::size_t>(width_) * height_)
        throw std::invalid_argument("SetPixels: pixel count does not match");
    // Every pixel is replaced, so there is nothing to paint first.
    pixels_.assign(pixels.begin(), pixels.end());
    MarkAllDirty();
}

void Texture::CopyFrom(const Texture& other) {
    if (other.width_ != width_ || other.height_ != height_)
        throw std::invalid_argument("CopyFrom: texture sizes differ");
    // Reading through Painted makes the other texture paint itself first if it has not yet.
    pixels_ = other.Painted();
    MarkAllDirty();
}

// Clipped to the texture, so a caller may report a rectangle that reaches over the edge.
void Texture::MarkDirty(PixelRect r) {
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, width_);
    r.y1 = std::min(r.y1, height_);
    dirty_ = dirty_.Union(r);
}

void Texture::Apply() {
    if (dirty_.Empty()) return;
    ++uploadCount_;
    // Four bytes a pixel: a dirty rectangle of 10 by 5 adds 200.
    uploadedBytes_ += static_cast<std::uint64_t>(dirty_.Width()) * dirty_.Height() * 4;
    // Joined to what is already there, since Apply may run several times before the renderer takes
    // the rectangle.
    pendingUpload_ = pendingUpload_.Union(dirty_);
    dirty_ = {};
    ++revision_;
}

PixelRect Texture::TakePendingUpload() {
    PixelRect r = pendingUpload_;
    pendingUpload_ = {};
    return r;
}

}  // namespace engine
