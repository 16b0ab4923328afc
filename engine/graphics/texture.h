#pragma once
// RGBA8 textures kept as CPU arrays. Writes go straight into the array; Apply() hands what
// changed since the last Apply to the GPU side and counts it, so tests and benchmarks can see
// how often and how much was uploaded. Row 0 is the bottom row (texture coordinate v = 0).
//
// A texture made with a painter holds no pixels until something first reads or writes them;
// the painter then fills them. Generated art nobody looks at (a headless run never draws a
// carpet pattern) so costs neither the time to paint it nor its memory.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

enum class WrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture {
public:
    // Fills `texture`, whose pixels are all {0, 0, 0, 0} when it is called.
    using Painter = std::function<void(Texture& texture)>;

    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
    // Painted when its pixels are first needed; `paint` must give the same pixels every time.
    Texture(int width, int height, Painter paint);

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    WrapMode wrapMode = WrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;

    // Bulk access for hot paths. Callers that write here report the rectangle they touched
    // with MarkDirty before Apply.
    std::span<Color32> Pixels() { return Painted(); }
    std::span<const Color32> Pixels() const { return Painted(); }
    Color32* Row(int y) { return Painted().data() + static_cast<std::size_t>(y) * width_; }
    const Color32* Row(int y) const { return Painted().data() + static_cast<std::size_t>(y) * width_; }

    // The general pixel accessor: coordinates wrap or clamp by wrapMode, colours are floats,
    // and every write marks its pixel dirty. Convenient, and slow in loops.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Colour at a texture coordinate, bilinear or nearest by filterMode.
    Color GetPixelBilinear(float u, float v) const;

    // Replaces every pixel (same size required) and marks the whole texture dirty.
    void SetPixels(std::span<const Color32> pixels);
    void CopyFrom(const Texture& other);

    // Whether the pixels are held: always for a texture made from a fill; for a painted one,
    // once they have been needed.
    bool HoldsPixels() const { return !pixels_.empty(); }
    // Starts painting beside the main thread, for a texture about to be shown: the first access
    // to its pixels then waits for that painting instead of painting itself. The painter works
    // on a copy of the texture then, so it must touch nothing the main thread may change.
    // Nothing happens for a texture that holds its pixels or is already being painted.
    void PaintAhead();

    void MarkDirty(PixelRect r);
    void MarkAllDirty() { MarkDirty({0, 0, width_, height_}); }
    const PixelRect& Dirty() const { return dirty_; }

    // Sends the dirty rectangle to the GPU side (it accumulates until the renderer takes it)
    // and counts the upload. Nothing dirty: nothing is counted.
    void Apply();
    std::uint64_t UploadCount() const { return uploadCount_; }
    std::uint64_t UploadedBytes() const { return uploadedBytes_; }

    // For the renderer: the rectangle applied since it last took it, and the GPU object's id.
    PixelRect TakePendingUpload();
    std::uint32_t gpuId = 0;
    // Bumped on every Apply, so a renderer can tell a texture has new content.
    std::uint64_t Revision() const { return revision_; }

private:
    std::vector<Color32>& Painted() const {
        if (pixels_.empty()) [[unlikely]]
            Paint();
        return pixels_;
    }
    void Paint() const;

    int width_, height_;
    // Empty until painted (a texture is never zero-sized).
    mutable std::vector<Color32> pixels_;
    Painter painter_;
    // What PaintAhead paints, until taken; shared by the copies made meanwhile.
    mutable std::shared_ptr<std::shared_future<std::vector<Color32>>> ahead_;
    PixelRect dirty_{};
    PixelRect pendingUpload_{};
    std::uint64_t uploadCount_ = 0;
    std::uint64_t uploadedBytes_ = 0;
    std::uint64_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
