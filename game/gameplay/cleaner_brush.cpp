#include "game/gameplay/cleaner_brush.h"

#include <algorithm>

#include "game/gameplay/cleaning_rules.h"

namespace {

using engine::Color32;

using CleaningRules::PixelWord;
using CleaningRules::WordClean;
using CleaningRules::WordOutside;

constexpr int kGroup = 8;  // pixels per vector step with AVX2; spans are widened to whole steps

// The window row by row; branch-free per pixel so the compiler vectorises each span, in
// eight-pixel steps where the processor has them.
struct StampJob {
    Color32* mask;  // mask pixel under brush pixel (0, 0)
    int maskWidth;
    const Color32* clean;  // brush pixels' clean values, row-major; 0 where not lit
    int brushWidth;
};

// x86 processors get an AVX2 copy beside the plain one. Other targets (WebAssembly) and the
// sanitizer builds have one version: there the clones' resolver runs before the sanitizers'
// runtime is set up, and crashes the program.
#if defined(CARPET_NO_TARGET_CLONES) || !defined(__x86_64__)
#define CARPET_STAMP_CLONES
#else
#define CARPET_STAMP_CLONES __attribute__((target_clones("avx2", "default")))
#endif

CARPET_STAMP_CLONES int StampRows(const StampJob& job, const int* begins, const int* ends, int rows) {
    int cleaned = 0;
    for (int j = 0; j < rows; ++j) {
        auto* __restrict__ mask =
            reinterpret_cast<PixelWord*>(job.mask + static_cast<std::ptrdiff_t>(j) * job.maskWidth);
        const auto* __restrict__ clean =
            reinterpret_cast<const PixelWord*>(job.clean + static_cast<std::ptrdiff_t>(j) * job.brushWidth);
        const int begin = begins[j], end = ends[j];  // read once: the pixel words may alias anything
        for (int k = begin; k < end; ++k) {
            const std::uint32_t v = mask[k], c = clean[k];
            const std::uint32_t keep = 0u - static_cast<std::uint32_t>(WordOutside(v) | (c == 0));
            cleaned += static_cast<int>(static_cast<std::uint32_t>(!WordClean(v)) & ~keep & 1u);
            mask[k] = (v & keep) | (c & ~keep);  // keep is all ones outside the carpet or the brush
        }
    }
    return cleaned;
}

}  // namespace

CleanerBrush::CleanerBrush(const engine::Texture& brush)
    : width_(brush.width()),
      height_(brush.height()),
      spanBegins_(static_cast<std::size_t>(height_), 0),
      spanEnds_(static_cast<std::size_t>(height_), 0) {
    cleanPixels_.reserve(static_cast<std::size_t>(width_) * height_);
    for (int j = 0; j < height_; ++j) {
        const Color32* row = brush.Row(j);
        int first = width_, last = -1;
        for (int k = 0; k < width_; ++k) {
            cleanPixels_.push_back(row[k].r ? Color32{255, 255, 255, row[k].r} : Color32{0, 0, 0, 0});
            if (row[k].r != 0) first = std::min(first, k), last = k;
        }
        if (last < 0) continue;
        spanBegins_[j] = first / kGroup * kGroup;
        spanEnds_[j] = std::min(width_, (last / kGroup + 1) * kGroup);
    }
}

int CleanerBrush::Stamp(MaskCanvas mask, int c0, int r0, int maxI, int maxJ) const {
    // Once per stamp, never per pixel: the window stays inside both the mask and the brush.
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    maxJ = std::min({maxJ, mask.height, r0 + height_});
    const int columns = std::min(std::min(maxI, mask.width) - c0, width_);
    const int rows = maxJ - r0;
    if (rows <= 0 || columns <= 0) return 0;
    // Spans cut at the window's right edge; the full-width ones are kept as built.
    const int* ends = spanEnds_.data();
    std::vector<int> cut;
    if (columns < width_) {
        cut.resize(rows);
        for (int j = 0; j < rows; ++j) cut[j] = std::min(spanEnds_[j], columns);
        ends = cut.data();
    }
    const StampJob job{mask.pixels + static_cast<std::ptrdiff_t>(r0) * mask.width + c0, mask.width,
                       cleanPixels_.data(), width_};
    return StampRows(job, spanBegins_.data(), ends, rows);
}
