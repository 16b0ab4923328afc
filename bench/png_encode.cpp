// The screenshot encoder (engine/platform/sdl/png_file.h) on a frame of the game's size: the
// whole PNG, and its deflate alone on the rows as the filters leave them. The picture is the
// loading rug tiled over the frame, woven and dusty as the carpets a screenshot shows; its
// run of the encoder is serial, so the wall time is what a run ending on a screenshot waits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "content/loading_art.h"
#include "engine/core/reference_screen.h"
#include "engine/platform/sdl/png_file.h"

namespace {

constexpr int kWidth = engine::kReferenceScreenWidth, kHeight = engine::kReferenceScreenHeight;

std::vector<std::uint8_t> Frame() {
    const engine::Texture& rug = *content::BuildLoadingArt().rug->texture;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color32 c = rug.Row(y % rug.height())[x % rug.width()];
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;  // a frame is opaque
        }
    return rgba;
}

void BM_PngOfAFrame(benchmark::State& state) {
    const std::vector<std::uint8_t> frame = Frame();
    for (auto _ : state) {
        std::vector<std::uint8_t> png = engine::PngAsStb(frame.data(), kWidth * 4, kWidth, kHeight);
        benchmark::DoNotOptimize(png.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(BM_PngOfAFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes through the deflate alone: each row as its filter byte and its pixels.
void BM_DeflateOfAFrame(benchmark::State& state) {
    const std::vector<std::uint8_t> frame = Frame();
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < kHeight; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), frame.begin() + static_cast<std::ptrdiff_t>(y) * kWidth * 4,
                    frame.begin() + static_cast<std::ptrdiff_t>(y + 1) * kWidth * 4);
    }
    for (auto _ : state) {
        std::vector<std::uint8_t> z = engine::DeflateAsStb(rows, engine::kStbPngQuality);
        benchmark::DoNotOptimize(z.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}
BENCHMARK(BM_DeflateOfAFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
